// The member groups of the engine module's classes, one function per file.
#pragma once

#include "runtime/module.hpp"
#include "runtime/path.hpp"

namespace gmill {

namespace py = pybind11;

rt::Members client_members();     // construction, login exchange, set_user, info read
rt::Members transport_members();  // _delete, _get, _post, _put, _handle_http_error

// The endpoint catalogue, one group per file under endpoints/.
rt::Members system_members();         // directories, configuration, statistics, users, logs
rt::Members pipeline_members();       // create, update, list, delete, start, stop
rt::Members import_export_members();  // pipeline and fragment import and export
rt::Members configuration_members();  // configuration, rules, history, errors, offsets
rt::Members preview_members();        // validation, previews, snapshots
rt::Members definition_members();     // definitions, stage libraries, health, bundles
rt::Members acl_members();            // pipeline access control

// The endpoint of a hand-written method: `path` filled with the client's API version and ids.
inline py::str endpoint_of(const rt::Call& c, const rt::PathTemplate& path,
                           std::initializer_list<py::handle> ids = {}) {
    return path.fill(rt::attr(c.self(), RT_NAME("api_version")), ids);
}

rt::Members command_members();       // Command
rt::Members status_error_members();  // StatusError

}  // namespace gmill
