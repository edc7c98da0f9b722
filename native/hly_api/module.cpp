// The management-server client module: its namespace, in the order the set-up binds it.
#include "hly_api/members.hpp"
#include "runtime/kit.hpp"
#include "runtime/members.hpp"

namespace hly {
namespace {

// Builds the Python module's namespace: imports first, then the logger and constants, then the
// classes. RT_MODULE at the end names setup as the function that fills the namespace. The members
// come from functions in other files, and setup joins them to class names, bases and the
// documentation texts below. Methods later read module globals such as requests, logger and the
// exception classes by name, so the names bound here are part of how the methods work.
// inner_function serves those other files, giving a member's nested function the same globals.
const char* const kApiClientDoc = R"(API client to communicate with a HLY instance.

    Args:
        server_url (:obj:`str`): Complete URL to HLY server.
        username (:obj:`str`): HLY username.
        password (:obj:`str`): HLY password.
        api_version (:obj:`int`, optional): The API version.
            Default: :py:const:`hly_api.DEFAULT_HLY_API_VERSION`.
        session_attributes (:obj:`dict`, optional): A dictionary of attributes to set on the
            underlying :py:class:`requests.Session` instance at initialization.
            Default: ``None``.
    )";

// In a raw string the line breaks and the leading spaces of later lines are part of the text.
// Python's inspect.getdoc strips the common indent of all lines after the first, so keep that
// indent even when editing.
const char* const kCommandDoc = R"(Command to allow users to interact with commands submitted through QRN REST API.

    Args:
        api_client (:py:class:`hly_api.ApiClient`): HLY API client.
        response (:py:class:`requests.Response`): Command response.
    )";

// Unlike the ApiClient text, this one names the address base_url and lists no session_attributes.
// The parameter names are written by hand, so they have to be kept in step with the signature of
// __init__ among the admin tool members.
const char* const kAdminToolApiClientDoc = R"(API client to communicate with a HLY admin tool.

    Args:
        base_url (:obj:`str`): HLY admin tool base url.
        username (:obj:`str`): HLY admin tool username.
        password (:obj:`str`): HLY admin tool password.
        api_version (:obj:`int`, optional): The API version.
            Default: :py:const:`hly_api.DEFAULT_HLY_API_VERSION`.
    )";

// Makes a new dict on each call. setup calls it once and binds the result as REQUIRED_HEADERS,
// which new_session merges into the headers of every session it creates.
py::object required_headers() {
    py::dict headers;
    headers["X-Requested-By"] = py::str("qrn");
    // The value is the text "true" and not a Python bool, because requests accepts only str or
    // bytes as header values and raises an error for others.
    headers["X-KQ-REST-CALL"] = py::str("true");
    // As a session header this is the default for requests of every kind. requests adds a content
    // type of its own only where none is set, so a multipart upload keeps this value unless the
    // headers of that single request replace or remove it.
    headers["content-type"] = py::str("application/json");
    // The function returns py::object while the local is a py::dict. The explicit move hands over
    // the reference the local holds, so no second one has to be counted.
    return std::move(headers);
}

// Runs from top to bottom like the body of a Python module, and the order matters. The logger
// needs logging to be bound, the command classes need Command as their base, and the documentation
// style is set before any class is made. A new global that a later step reads must be bound above
// that step.
void setup(rt::Namespace& ns) {
    // The style keeps a pointer to the shared glossary and not to a temporary: glossary() returns
    // a reference to an object that is never freed. Tables with terms of their own, such as the
    // one for users, pass those separately to rt::members.
    ns.set_doc_style({"hly_api", &glossary()});
    ns.import("base64");
    ns.import("json");
    // Needed further down in this function, where getLogger is fetched from the bound module.
    ns.import("logging");
    ns.import("re");
    // Binds the two functions, not the module. In this namespace time is therefore the callable
    // time.time, and an expression such as time.sleep would fail on it.
    ns.import_from("time", {"sleep", "time"});
    // The transport methods look requests up in the module globals at the moment they need it, for
    // its exceptions and its adapters. The name must stay bound to the whole module: without it,
    // an HTTP error or a dropped connection would end in a failed lookup instead of the mapping or
    // the resend.
    ns.import("requests");
    // The empty module name with level 1 is the relative form "from . import hly_models", so the
    // module is taken from the package that contains this one.
    ns.import_from("", {"hly_models"}, 1);
    // ConnectionError from this package hides Python's built-in class of the same name in the
    // module. handle_http_error picks its class here by name: an issue code that starts with
    // JOBRUNNER gives JobRunnerError, and one that starts with CONNECTION gives this
    // ConnectionError. The resend after a dropped connection tests for another class,
    // requests.exceptions.ConnectionError. Removing either of the two names breaks the error
    // mapping only when such an answer arrives, not at import.
    ns.import_from("exceptions",
                   {"ConnectionError", "DeploymentInactiveError", "InternalServerError",
                    "InvalidCredentialsError", "JobInactiveError", "JobRunnerError"},
                   1);
    // ConnectError is a different name from the ConnectionError bound just above, so neither
    // import replaces the other.
    ns.import_from("gmill_api", {"ConnectError", "RunError", "RunningError", "StartError"}, 1);
    // Also relative to the package, through the closing 1. An absolute import of a name as common
    // as utils could find an unrelated top-level module.
    ns.import_from("utils",
                   {"GMILL_DEFAULT_EXECUTION_MODE", "get_params", "join_url_parts",
                    "wait_for_condition"},
                   1);
    // At this point the namespace holds all the imported names, the utils helpers among them, but
    // not yet the logger, the constants or any class.
    rt::note_kit_helpers(ns);
    // Equivalent to logging.getLogger(__name__) in a Python module. The name comes from the
    // namespace and not from kModuleName, so the logger does not depend on the fixed name that the
    // classes report. The debug helper looks logger up again for every message, so a logger bound
    // later under this name is the one that gets used.
    ns.set("logger", rt::call(rt::attr(ns.get("logging"), RT_NAME("getLogger")), {ns.module_name()}));
    // The class documentation refers to this constant by name as the default of api_version, so
    // renaming it leaves those references without a target.
    ns.set("DEFAULT_HLY_API_VERSION", py::int_(1));
    // Separate from the general version because the data-protection apps count their versions on
    // their own: 2 here against 1 above.
    ns.set("DEFAULT_XMV_API_VERSION", py::int_(2));
    // One mutable dict for the whole module. A change to it at run time reaches every session that
    // new_session creates afterwards, whichever client asks for it.
    ns.set("REQUIRED_HEADERS", required_headers());

    // The long list gives the order of the members in the class, and the groups after it supply
    // their definitions. The two are needed because groups do not follow that order: wait_members
    // holds both job and deployment waits, yet wait_for_job_status comes before return_all_jobs
    // and wait_for_deployment_statuses much later, after scale_deployment. A new method needs its
    // name in the list as well as a row or rt::method entry in a group, and a new group must be
    // added to the second list.
    ns.make_class("ApiClient", {"object"}, kApiClientDoc,
                  rt::in_order({"__init__",
                                "login",
                                "get_available_add_ons",
                                "get_current_user",
                                "get_component_types",
                                "get_components",
                                "create_components",
                                "activate_components",
                                "deactivate_components",
                                "delete_components",
                                "get_all_login_audits",
                                "get_all_action_audits",
                                "create_organization",
                                "update_organization",
                                "get_all_organizations",
                                "get_organization_configuration",
                                "update_organization_configuration",
                                "get_organization_global_configurations",
                                "update_organization_global_configurations",
                                "create_user",
                                "update_user_password",
                                "get_all_users",
                                "get_user",
                                "update_user",
                                "deactivate_users",
                                "delete_user",
                                "delete_users",
                                "create_group",
                                "get_all_groups",
                                "get_group",
                                "update_group",
                                "delete_group",
                                "delete_groups",
                                "create_connection",
                                "get_all_connections",
                                "get_connection",
                                "update_connection",
                                "delete_connection",
                                "get_pipeline_commits_using_connection",
                                "get_pipeline_commit_counts_using_connection",
                                "get_all_connection_audits",
                                "get_all_connection_audits_last_30_days",
                                "get_audits_for_connection",
                                "get_all_connection_tags",
                                "get_classification_catalog_list",
                                "commit_classification_rules",
                                "get_new_classification_rule",
                                "get_protection_policy_list",
                                "get_new_protection_policy",
                                "create_protection_policy",
                                "set_default_write_protection_policy",
                                "set_default_read_protection_policy",
                                "export_protection_policies",
                                "import_protection_policies",
                                "get_new_policy_procedure",
                                "create_policy_procedure",
                                "create_classification_rule",
                                "get_new_classification_classifier",
                                "create_classification_classifier",
                                "get_classification_classifier_list",
                                "delete_classification_classifier",
                                "commit_pipeline",
                                "get_pipeline_commit",
                                "get_pipeline_commits",
                                "get_pipelines_commit",
                                "get_latest_pipeline_commit",
                                "save_pipeline_commit",
                                "publish_pipeline_commit",
                                "get_all_pipeline_labels",
                                "delete_pipeline_labels",
                                "get_pipelines_count",
                                "get_pipeline_tags",
                                "create_pipeline_draft",
                                "delete_pipeline",
                                "delete_pipeline_commit",
                                "duplicate_pipeline",
                                "export_pipelines",
                                "return_all_pipelines",
                                "return_all_pipeline_fragments",
                                "import_pipelines",
                                "get_pipeline_acl",
                                "set_pipeline_acl",
                                "get_topology_acl",
                                "set_topology_acl",
                                "update_topology_permissions",
                                "get_subscription_acl",
                                "set_subscription_acl",
                                "update_subscription_permissions",
                                "get_provisioning_agent_acl",
                                "set_provisioning_agent_acl",
                                "update_provisioning_agent_permissions",
                                "get_deployment_acl",
                                "set_deployment_acl",
                                "update_deployment_permissions",
                                "get_scheduled_task_acl",
                                "set_scheduled_task_acl",
                                "update_scheduled_task_permissions",
                                "get_alert_acl",
                                "set_alert_acl",
                                "update_alert_permissions",
                                "wait_for_job_status",
                                "return_all_jobs",
                                "get_jobs_count",
                                "get_jobs",
                                "create_job",
                                "create_and_start_job_instances",
                                "get_job",
                                "get_job_committed_offsets",
                                "update_job",
                                "upgrade_jobs",
                                "delete_job",
                                "delete_jobs",
                                "import_jobs",
                                "duplicate_job",
                                "export_jobs",
                                "get_jobs_status",
                                "get_current_job_status",
                                "get_all_jobs_status",
                                "get_job_status_history",
                                "get_job_status_history_for_run",
                                "get_job_acl",
                                "set_job_acl",
                                "start_job",
                                "start_jobs",
                                "stop_job",
                                "force_stop_job",
                                "stop_jobs",
                                "force_stop_jobs",
                                "job_acknowledge_error",
                                "jobs_acknowledge_errors",
                                "sync_job",
                                "sync_jobs",
                                "balance_jobs",
                                "update_job_policies",
                                "get_job_policies",
                                "get_job_sankey_metrics",
                                "get_job_time_series_metrics",
                                "reset_jobs_offset",
                                "upload_job_offset",
                                "upload_job_offset_as_json",
                                "get_all_registered_executors",
                                "get_all_registered_executor_labels",
                                "get_all_registered_executor_versions",
                                "get_gmill",
                                "delete_gmill",
                                "update_gmill_labels",
                                "get_gmill_lables",
                                "get_pipelines_running_in_gmill",
                                "balance_gathermills",
                                "update_gmill_resource_thresholds",
                                "clear_pipelines_committed_from_gathermill",
                                "get_all_job_tags",
                                "return_all_provisioning_agents",
                                "return_all_provisioning_agent_versions",
                                "get_provisioning_agent",
                                "delete_provisioning_agent",
                                "return_all_deployments",
                                "get_deployment",
                                "get_deployments_by_status",
                                "get_deployment_status",
                                "create_deployment",
                                "update_deployment",
                                "scale_deployment",
                                "wait_for_deployment_statuses",
                                "start_deployment",
                                "stop_deployment",
                                "deployments_acknowledge_errors",
                                "delete_deployment",
                                "delete_deployments",
                                "return_all_topologies",
                                "get_topology_for_commit_id",
                                "get_topology_commits",
                                "create_topology",
                                "create_topology_draft",
                                "update_topology",
                                "validate_topology",
                                "import_topologies",
                                "export_topologies",
                                "delete_topologies",
                                "delete_topology_versions",
                                "publish_topology",
                                "return_all_report_definitions",
                                "return_all_reports_from_definition",
                                "get_report_for_given_report_id",
                                "create_new_report_definition",
                                "update_report_definition",
                                "delete_report_definition",
                                "generate_report_for_report_definition",
                                "download_report",
                                "get_report_definition_acl",
                                "set_report_definition_acl",
                                "update_report_definition_permissions",
                                "return_all_pipeline_templates",
                                "get_pipelines_using_fragment",
                                "update_pipelines_with_fragment_commit_version",
                                "get_all_user_roles",
                                "get_server_info",
                                "update_job_permissions",
                                "update_pipeline_permissions",
                                "update_gmill_permissions",
                                "get_executor_acl",
                                "set_executor_acl",
                                "get_connection_acl",
                                "update_connection_acl",
                                "update_connection_permissions",
                                "get_job_selection_types",
                                "trigger_selection_info",
                                "get_scheduled_tasks",
                                "get_scheduled_task",
                                "create_scheduled_task",
                                "update_scheduled_task",
                                "perform_action_on_scheduled_task",
                                "get_all_event_subscriptions",
                                "create_event_subscription",
                                "update_event_subscription",
                                "delete_event_subscription",
                                "event_subscription_acknowledge_error",
                                "get_all_subscription_audits",
                                "is_ldap_enabled",
                                "get_all_executor_stats",
                                "get_job_metrics",
                                "get_job_latest_metrics",
                                "get_job_count_by_status",
                                "get_job_record_count_for_all_runs",
                                "list_acl_audits",
                                "get_problematic_jobs",
                                "get_executor_cpu_usage_time_series",
                                "get_executor_memory_usage_time_series",
                                "get_job_record_count_time_series",
                                "get_job_record_throughput_time_series",
                                "get_pipelines_created_by_users_in_a_group",
                                "get_users_not_belonging_to_group",
                                "get_logged_in_users",
                                "get_user_with_no_login_activity",
                                "get_users_created_during_time_frame",
                                "get_all_alerts",
                                "acknowledge_alert",
                                "delete_alert",
                                "get_resource_alerts",
                                "get_all_user_actions_for_user",
                                "get_all_user_actions_for_org",
                                "get_all_user_actions_requested_by_user",
                                "get_all_login_audits_for_user",
                                "get_all_login_audits_for_org",
                                "get_all_active_user_sessions_for_org",
                                "get_all_active_user_sessions_for_all_orgs",
                                "add_data_sla",
                                "get_data_sla",
                                "activate_data_sla",
                                "deactivate_data_sla",
                                "delete_data_sla",
                                "get_component_version_range",
                                "get_connection_api",
                                "get_security_api",
                                "get_pipelinestore_api",
                                "get_job_api",
                                "get_topology_api",
                                "get_scheduler_api",
                                "get_notification_api",
                                "get_translations_json",
                                "get_report_api",
                                "get_sla_api",
                                "_delete",
                                "_get",
                                "_post",
                                "_put",
                                "_handle_http_error",
                                "disable_connection_pool"},
                               {client_members(), wait_members(), job_members(),
                                job_run_members(), job_offset_members(), executor_members(),
                                job_metrics_members(), time_series_members(), server_members(),
                                pipeline_commit_members(), pipeline_listing_members(),
                                pipeline_members(), topology_members(), component_members(),
                                organization_members(), user_members(), group_members(),
                                audit_members(), access_control_members(), connection_members(),
                                classification_members(), protection_policy_members(),
                                deployment_members(), report_members(), scheduled_task_members(),
                                event_subscription_members(), alert_members(), data_sla_members(),
                                transport_members()}),
                  kModuleName);
    // Must be made before the four classes below, which name it as their base. The empty base list
    // corresponds to a plain "class Command:", which in Python 3 still derives from object.
    ns.make_class("Command", {}, kCommandDoc, command_members(), kModuleName);
    // The base is given as the text "Command" and not as a C++ object, so this string has to
    // follow any renaming of the class above.
    ns.make_class("CreateComponentsCommand", {"Command"},
                  "Command to interact with the response from create_components.",
                  create_components_command_members(), kModuleName);
    // Only the members in which this class differs need to be in its own group. Everything else is
    // found on Command through ordinary Python inheritance, so a change to a Command method also
    // reaches this class unless it overrides that method.
    ns.make_class("StartJobsCommand", {"Command"}, "Command returned when using startJobs endpoint.",
                  start_jobs_command_members(), kModuleName);
    // One class stands for the answers to both starting and stopping jobs, so a change to its
    // members affects both directions.
    ns.make_class("JobStartStopCommand", {"Command"},
                  "Command to interact with the response of Start/Stop Job.",
                  job_start_stop_command_members(), kModuleName);
    // Kept apart from the job class although both deal with start and stop: the two are siblings
    // under Command, so an isinstance check for one does not match the other.
    ns.make_class("DeploymentStartStopCommand", {"Command"},
                  "Command to interact with the response of Start/Stop Deployment.",
                  deployment_start_stop_command_members(), kModuleName);
    // Derives from object and not from ApiClient, so it inherits none of that class's methods and
    // an isinstance check for ApiClient fails on it. What the two clients have in common is C++
    // code: request_url, the body builders and new_session, which take the call and read what they
    // need from its self and globals. A change to those helpers therefore affects both clients.
    ns.make_class("AdminToolApiClient", {"object"}, kAdminToolApiClientDoc, admin_tool_members(),
                  kModuleName);
}

}  // namespace

// Stands outside the unnamed namespace because members in other files call it through members.hpp.
// It does not compose the qualified name: qualname is passed on unchanged, so the caller must give
// it in full, with the member's own qualified name and the locals part in front of the inner name.
// The values the inner function needs from its surroundings travel in captured, as a Python
// closure would hold them.
py::object inner_function(const rt::Call& c, const char* name, const char* qualname,
                          const char* signature, rt::Impl impl, py::tuple captured) {
    // Taking the globals from the running call lets the inner function resolve names such as
    // logger in the same module as the member that created it. captured is received by value and
    // moved on, so the tuple's reference passes to the closure without another count. The module
    // name is the same fixed one that setup gives to the classes.
    return rt::make_closure(name, qualname, signature, impl, std::move(captured), c.globals(),
                            RT_NAME(kModuleName));
}

}  // namespace hly

// Stands outside namespace hly, hence the qualified hly::setup. That name resolves although setup
// is in an unnamed namespace, because such names are visible in the enclosing namespace within the
// same source file. Python finds the init function of an extension module by the module's name, so
// hly_api has to agree with the name of the built library.
RT_MODULE(hly_api, "Abstractions to interact with the HLY REST API.", hly::setup)
