// Small pieces that every client module shares: transport, constructor, commands, logging.
#pragma once

#include "runtime/function.hpp"

namespace rt {

// `params` when it is truthy, else a new empty dict.
py::object query_or_empty(py::handle params);

// A str body as its UTF-8 bytes, whatever characters it holds; other bodies as they are.
py::object utf8_body(py::handle data);

// setattr(target, name, value) for every item of `attributes` when it is truthy.
void set_attributes(py::handle target, py::handle attributes);

// An implementation that stores every parameter after self as the attribute of its name.
py::object store_arguments(const Call& c);

// The decoded JSON body of the response a command holds: command.response.json().
py::object held_json(py::handle command);

// logger.<level>(*args) on the module's logger, looked up now.
void log(const Call& c, PyObject* level, std::initializer_list<py::handle> args);

}  // namespace rt
