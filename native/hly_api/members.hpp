// The member groups of the management-server module's classes, one function per file.
#pragma once

#include "runtime/endpoint.hpp"
#include "runtime/commands.hpp"
#include "runtime/module.hpp"

namespace hly {

namespace py = pybind11;

// The fixed module name that every class and member reports, whatever the import name.
inline constexpr const char* kModuleName = "sdk.hly_api";

rt::Members client_members();     // __init__, login
rt::Members transport_members();  // _delete, _get, _post, _put, _handle_http_error,
                                  // disable_connection_pool
rt::Members wait_members();       // job and deployment waits and the reads they poll
rt::Members server_members();     // server information, service descriptions, translations
rt::Members job_members();         // the job catalogue: list, create, import, export, delete
rt::Members job_run_members();     // start, stop, sync, balance, acknowledge; status history
rt::Members job_offset_members();  // offset resets and uploads, job policies
rt::Members executor_members();    // registered engines and the balancing across them
rt::Members job_metrics_members(); // engine statistics, job metrics, problematic jobs, audits
rt::Members time_series_members(); // job and engine metrics of the time-series app
rt::Members pipeline_commit_members();   // pipeline commits, drafts and publishing
rt::Members pipeline_listing_members();  // pipeline, fragment and template listings, counts
rt::Members pipeline_members();          // labels, tags, removal, duplication, import, export
rt::Members topology_members();          // topologies and their commits
rt::Members component_members();     // current user, components, roles, directory status
rt::Members organization_members();  // organisations and their configurations
rt::Members user_members();          // the users of an organisation
rt::Members group_members();         // groups and the user reports by group
rt::Members audit_members();         // login and action audits, user actions, sessions
rt::Members access_control_members();     // ACLs and subject permissions of every kind
rt::Members connection_members();         // connections, their audits, tags and usage
rt::Members classification_members();     // the data-classification catalogue, rules, classifiers
rt::Members protection_policy_members();  // protection policies and procedures
rt::Members deployment_members();         // provisioning agents and deployments
rt::Members report_members();             // report definitions and reports
rt::Members scheduled_task_members();     // the scheduler's tasks and job kinds
rt::Members event_subscription_members(); // event subscriptions and their audits
rt::Members alert_members();              // alerts
rt::Members data_sla_members();           // data SLAs

rt::Members admin_tool_members();  // AdminToolApiClient

// The app of the job runner's endpoints.
inline constexpr rt::App kJobRunner{"jobrunner"};
// The app of event subscriptions and alerts.
inline constexpr rt::App kNotification{"notification"};
// The apps of the pipeline store, the topology service and the security service.
inline constexpr rt::App kPipelineStore{"pipelinestore"};
inline constexpr rt::App kTopology{"topology"};
inline constexpr rt::App kSecurity{"security"};
// The data-protection apps have a version of their own.
inline const auto kXmv = rt::row::version("xmv_api_version");

// The descriptions of the parameters that many members share.
const rt::Glossary& glossary();
// The documentation of a job or deployment wait: its wanted statuses and timeout described.
rt::Doc wait_doc(const char* summary, const char* note);

rt::Members command_members();                  // Command
rt::Members create_components_command_members();
rt::Members start_jobs_command_members();
rt::Members job_start_stop_command_members();
rt::Members deployment_start_stop_command_members();

// What both clients' transports share, for a call (self, app, endpoint, rest, ...): the URL
// joined from base_url, app, "/<rest>" and endpoint, and the POST and PUT bodies.
py::object request_url(const rt::Call& c);
py::object post_body(const rt::Call& c, py::handle data);  // None for an empty one
py::object put_body(const rt::Call& c, py::handle data);   // "{}" for an empty one
// Raises `error` with `context` as its implicit context, as a raise inside an except block.
[[noreturn]] void raise_in_context(py::object error, py::handle context);
// The same error set pending without a throw; returns an empty object for the frame to return.
py::object error_in_context(py::object error, py::handle context);
// A new requests.Session with the module's REQUIRED_HEADERS merged into its headers.
py::object new_session(const rt::Call& c);

// logger.debug(format, args...), with the logger looked up now.
inline void debug(const rt::Call& c, std::initializer_list<py::handle> args) {
    rt::log(c, RT_NAME("debug"), args);
}

// An inner function of a member, named "<member qualname>.<locals>.<name>".
py::object inner_function(const rt::Call& c, const char* name, const char* qualname,
                          const char* signature, rt::Impl impl, py::tuple captured);

}  // namespace hly
