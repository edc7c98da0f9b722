// Setting up a client's HTTP session: its headers and the attributes the caller gives.
#pragma once

#include "runtime/function.hpp"

namespace rt {

// setattr(target, name, value) for every item of `attributes` when it is truthy.
void set_attributes(py::handle target, py::handle attributes);

// A new client session's defaults, in this order: the module's REQUIRED_HEADERS, the caller's
// `headers` when truthy, the `attributes` set by name; then, when the session does not verify
// certificates, urllib3's insecure-request warning is silenced.
void configure_session(const Call& c, py::handle session, py::handle headers,
                       py::handle attributes);

}  // namespace rt
