// What the command classes and members of every module share: stored arguments, the held
// response's JSON, the module's logger.
#pragma once

#include "runtime/function.hpp"

namespace rt {

// An implementation that stores every parameter after self as the attribute of its name.
py::object store_arguments(const Call& c);

// The decoded JSON body of the response a command holds: command.response.json().
py::object held_json(py::handle command);

// logger.<level>(*args) on the module's logger, looked up now.
void log(const Call& c, PyObject* level, std::initializer_list<py::handle> args);

}  // namespace rt
