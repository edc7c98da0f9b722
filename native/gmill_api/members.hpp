// The member groups of the engine module's classes, one function per file.
#pragma once

#include "runtime/module.hpp"
#include "runtime/path.hpp"

namespace gmill {

namespace py = pybind11;

// The descriptions of the parameters that many members share.
const rt::Glossary& glossary();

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

rt::Members read_members();  // the status, metrics, snapshot and preview reads

rt::Members pipeline_command_members();             // PipelineCommand
rt::Members start_pipeline_command_members();       // StartPipelineCommand
rt::Members stop_pipeline_command_members();        // StopPipelineCommand
rt::Members snapshot_command_members();             // SnapshotCommand
rt::Members preview_command_members();              // PreviewCommand
rt::Members validate_command_members();             // ValidateCommand
rt::Members connection_validate_command_members();  // ConnectionValidateCommand

}  // namespace gmill
