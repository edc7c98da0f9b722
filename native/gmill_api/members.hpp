// The member groups of the engine module's classes, one function per file.
#pragma once

#include "runtime/module.hpp"

namespace gmill {

namespace py = pybind11;

rt::Members client_members();     // construction, login exchange, set_user, info read
rt::Members transport_members();  // _delete, _get, _post, _put, _handle_http_error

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
