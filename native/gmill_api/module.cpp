// The engine client module: its namespace, in the order the set-up binds it.
#include "gmill_api/members.hpp"
#include "runtime/kit.hpp"
#include "runtime/members.hpp"

#include <string>

namespace gmill {
namespace {

// Fills the namespace of the Python extension module. The set-up runs from top to bottom:
// documentation style, imports, module constants, the API client, the root command class, the
// status errors and last the derived commands. Member definitions come from the group functions
// declared in members.hpp, while class names, bases and class documentation are settled here.
// Order matters, because later steps refer by name to what earlier ones bound: the logger needs
// the logging import, and a derived class needs its base.
const char* const kApiClientDoc = R"(API client to communicate with an GMILL instance.

    Args:
        server_url (:obj:`str`): Complete URL to GMILL server.
        accounts_authentication_token (:obj:`str`, optional): Kestrune Accounts
            authentication token. Default: ``None``.
        accounts_server_url (:obj:`str`, optional): Kestrune Accounts server URL.
            Default: ``None``.
        authentication_method (:obj:`str`, optional): GMILL authentication method.
            Default: ``None``.
        username (:obj:`str`, optional): GMILL username. Default: ``None``.
        password (:obj:`str`, optional): GMILL password. Default: ``None``.
        api_version (:obj:`int`, optional): The API version.
            Default: :py:const:`gmill_api.DEFAULT_GMILL_API_VERSION`.
        session_attributes (:obj:`dict`, optional): A dictionary of attributes to set on the
            underlying :py:class:`requests.Session` instance at initialization.
            Default: ``None``.
        headers (:obj:`dict`, optional): A dictionary of headers to with which to update the
            session's headers. Default: ``None``.
    )";

// A command class's documentation: its summary and the arguments of its constructor.
std::string class_doc(const rt::DocStyle& style, const char* summary, const char* constructor) {
    // compose_doc writes into a local string that is returned by value, so the caller owns the
    // text. The constructor arguments are plain signature text; their descriptions can come from
    // the glossary in the style, which has entries for names such as api_client and response.
    rt::Doc doc;
    doc.summary = summary;
    std::string text;
    rt::compose_doc(doc, summary, constructor, style, 4, text);
    return text;
}

// Shared by Command, PipelineCommand and the start and stop commands. It feeds the class
// documentation, not the callable signature, so a change to the constructor has to be made here as
// well.
const char* const kCommandArgs = "api_client, response";
// The same five names, in the same order, form the __init__ signature in preview_commands.cpp,
// where snapshot_init reads them by position.
const char* const kSnapshotArgs =
    "api_client, response, pipeline_id, snapshot_name, snapshot_label";
// Used by the preview, validate and connection validate commands. kPreviewInitSignature in
// preview_commands.cpp holds the same text and has to change along with it.
const char* const kPreviewRunArgs = "api_client, response, pipeline_id, previewer_id";

// The result is an ordinary mutable dict. Code that wants to add headers of its own needs to copy
// it first, or the additions stay for later users of the same dict.
py::object required_headers(rt::Namespace&) {
    py::dict headers;
    headers["X-Requested-By"] = py::str("gmill");
    headers["content-type"] = py::str("application/json");
    // The return type is py::object, so the move hands over the dict's reference instead of taking
    // a second one.
    return std::move(headers);
}

// Bases are given as text, so the compiler does not check the order of these calls. Command has to
// come before PipelineCommand, and PipelineCommand before StartPipelineCommand; moving a block can
// break the set-up at import time although it still compiles.
void setup(rt::Namespace& ns) {
    // One style serves both the namespace and the class texts from class_doc, so both describe a
    // shared parameter with the same glossary entry.
    const rt::DocStyle style{"gmill_api", &glossary()};
    ns.set_doc_style(style);
    ns.import("io");
    ns.import("json");
    ns.import("logging");
    ns.import("urllib.parse");
    ns.import("urllib3");
    ns.import("zipfile");
    ns.import_from("time", {"sleep", "time"});
    ns.import_from("urllib.parse", {"parse_qs", "urlparse"});
    ns.import("requests");
    // The empty module name with level 1 corresponds to Python's "from . import gmill_models"; the
    // three imports below it are relative to the same package.
    ns.import_from("", {"gmill_models"}, 1);
    ns.import_from("constants",
                   {"ENGINE_AUTHENTICATION_METHOD_ZORITH", "ENGINE_AUTHENTICATION_METHOD_FORM"}, 1);
    ns.import_from("exceptions", {"BadRequestError", "InternalServerError"}, 1);
    ns.import_from("utils", {"Version", "get_params", "join_url_parts", "pipeline_json_encoder",
                             "wait_for_condition"},
                   1);
    rt::note_kit_helpers(ns);
    // Equivalent to logging.getLogger(__name__) in a Python module, so it relies on the logging
    // import above.
    ns.set("logger", rt::call(rt::attr(ns.get("logging"), RT_NAME("getLogger")), {ns.module_name()}));
    ns.set("REQUIRED_HEADERS", required_headers(ns));
    // The ApiClient documentation names this constant as the default of api_version, so the
    // attribute name and that text have to stay in step.
    ns.set("DEFAULT_GMILL_API_VERSION", py::int_(1));

    // The first list gives the member names in class order, and the second supplies their
    // definitions from ten groups. The groups follow topics, not that order: get_pipeline_status
    // stands between start_pipeline and get_pipeline_rules, yet its definition comes from
    // read_members. A new endpoint therefore needs a row in a group and a place in the list.
    ns.make_class("ApiClient", {"object"}, kApiClientDoc,
                  rt::in_order({"__init__",
                                "get_gmill_info",
                                "get_gmill_directories",
                                "get_gmill_configuration",
                                "get_gmill_ui_configuration",
                                "get_pipeline_committed_offsets",
                                "update_pipeline_committed_offsets",
                                "set_user",
                                "validate_pipeline",
                                "reset_origin_offset",
                                "get_pipeline_configuration",
                                "update_pipeline_configuration",
                                "import_fragment",
                                "import_pipeline",
                                "import_pipelines",
                                "export_pipeline",
                                "export_pipelines",
                                "update_pipeline",
                                "get_all_pipeline_configuration_info",
                                "create_fragment",
                                "create_pipeline",
                                "delete_pipeline",
                                "start_pipeline",
                                "get_pipeline_status",
                                "get_pipeline_rules",
                                "update_pipeline_rules",
                                "get_pipeline_metrics",
                                "get_pipeline_history",
                                "get_pipeline_error_messages",
                                "_login_with_kestrune_accounts",
                                "get_gmill_id",
                                "opt_for_system_stats",
                                "get_system_stats",
                                "get_jmx_metrics",
                                "get_current_user",
                                "change_password",
                                "get_logs",
                                "stop_pipeline",
                                "force_stop_pipeline",
                                "get_definitions",
                                "get_connection_definitions",
                                "get_snapshots",
                                "get_snapshots_by_pipeline",
                                "capture_snapshot",
                                "get_snapshot_status",
                                "get_snapshot_data",
                                "delete_snapshot",
                                "run_pipeline_preview",
                                "get_preview_status",
                                "get_preview_data",
                                "run_dynamic_pipeline_preview",
                                "run_dynamic_pipeline_preview_for_connection",
                                "get_stage_libraries_list",
                                "get_classpath_health",
                                "get_alerts",
                                "get_bundle_generators",
                                "get_health_categories",
                                "get_health_report",
                                "get_bundle",
                                "get_acl_subjects",
                                "set_acl_subjects",
                                "get_pipeline_acl",
                                "set_pipeline_acl",
                                "get_pipeline_permissions",
                                "_delete",
                                "_get",
                                "_post",
                                "_put",
                                "_handle_http_error"},
                               {client_members(), transport_members(), system_members(),
                                pipeline_members(), import_export_members(),
                                configuration_members(), preview_members(),
                                definition_members(), acl_members(), read_members()}));
    // Covers the commands with exactly one base and a documented constructor. It captures style
    // and ns by reference, so it must not outlive this function.
    auto make_command = [&](const char* name, const char* base, const char* summary,
                            const char* constructor, const rt::Members& members) {
        // The string from class_doc is a temporary that lasts until make_class returns, so the
        // pointer passed here must not be kept beyond the call.
        ns.make_class(name, {base}, class_doc(style, summary, constructor).c_str(), members);
    };
    // The root command names no base, so it cannot go through make_command, which passes exactly
    // one.
    ns.make_class("Command", {},
                  class_doc(style,
                            "Command to allow users to interact with commands submitted through "
                            "GMILL REST API.",
                            kCommandArgs)
                      .c_str(),
                  command_members());
    // Derives from Python's Exception so that it can be raised; a handler for StatusError also
    // catches the four subclasses below.
    ns.make_class("StatusError", {"Exception"}, "Parent class for pipeline status errors.",
                  status_error_members());
    // These four add no members and differ by type alone. error_statuses in pipeline_commands.cpp
    // gets them from the namespace by name, so they have to be bound before the ERROR_STATUSES
    // table is built.
    ns.make_class("StartError", {"StatusError"}, "Pipeline start error.", {});
    ns.make_class("RunningError", {"StatusError"}, "Pipeline running error.", {});
    ns.make_class("RunError", {"StatusError"}, "Pipeline run error.", {});
    ns.make_class("ConnectError", {"StatusError"}, "Pipeline connect error.", {});
    make_command("PipelineCommand", "Command",
                 "Pipeline Command to allow users to interact with commands submitted through "
                 "GMILL REST API.",
                 kCommandArgs, pipeline_command_members());
    make_command("SnapshotCommand", "Command", "Command returned by snapshot operations.",
                 kSnapshotArgs, snapshot_command_members());
    // The general status wait is inherited from PipelineCommand; the group passed here adds the
    // finished and counter waits.
    make_command("StartPipelineCommand", "PipelineCommand",
                 "Pipeline start command to allow users to interact with commands submitted\n"
                 "    through GMILL REST API.",
                 kCommandArgs, start_pipeline_command_members());
    make_command("StopPipelineCommand", "PipelineCommand",
                 "Pipeline stop command to allow users to interact with commands submitted\n"
                 "    through GMILL REST API.",
                 kCommandArgs, stop_pipeline_command_members());
    // The validate, preview and connection validate commands are siblings under Command. They
    // share constructor arguments, but an isinstance test for one does not match the others.
    make_command("ValidateCommand", "Command", "Command returned by validate operations.",
                 kPreviewRunArgs, validate_command_members());
    make_command("PreviewCommand", "Command", "Command returned by preview operations.",
                 kPreviewRunArgs, preview_command_members());
    make_command("ConnectionValidateCommand", "Command",
                 "Command returned by connection validate operation.", kPreviewRunArgs,
                 connection_validate_command_members());
}

}  // namespace
}  // namespace gmill

// setup sits in an unnamed namespace, yet the qualified name reaches it because the macro is used
// in the same translation unit, outside both namespaces.
RT_MODULE(gmill_api, nullptr, gmill::setup)
