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

// A new client session's defaults, in this order: the module's REQUIRED_HEADERS, the caller's
// `headers` when truthy, the `attributes` set by name; then, when the session does not verify
// certificates, urllib3's insecure-request warning is silenced.
void configure_session(const Call& c, py::handle session, py::handle headers,
                       py::handle attributes);

// The kit's error mapping: InternalServerError for 500, BadRequestError for 400, then
// response.raise_for_status() for any other failure.
void raise_for_error_status(const Call& c, py::handle response);

// An implementation that stores every parameter after self as the attribute of its name.
py::object store_arguments(const Call& c);

// The decoded JSON body of the response a command holds: command.response.json().
py::object held_json(py::handle command);

// logger.<level>(*args) on the module's logger, looked up now.
void log(const Call& c, PyObject* level, std::initializer_list<py::handle> args);

}  // namespace rt
