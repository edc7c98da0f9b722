// The member groups of the engine module's classes, one function per file.
#pragma once

#include "runtime/module.hpp"

namespace gmill {

namespace py = pybind11;

rt::Members client_members();     // construction, login exchange, set_user, info read
rt::Members transport_members();  // _delete, _get, _post, _put, _handle_http_error

rt::Members command_members();       // Command
rt::Members status_error_members();  // StatusError

}  // namespace gmill
