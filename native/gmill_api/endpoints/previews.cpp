// The engine's asynchronous pipeline operations: validation, previews and snapshots. The
// methods that start one return the command that waits for it.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using namespace rt::row;
using rt::Verb;

// The entries are shared by the table and by both dynamic preview methods, which take their
// preview_json description from here.
const rt::Glossary kPreviewTerms = {
    {"batches", "int", "Number of batches."},
    {"batch_size", "int", "Number of records in a batch."},
    {"start_pipeline", "bool", "Whether to start the pipeline for the snapshot."},
    {"snapshot_id", "str", "Name of the snapshot."},
    {"skip_targets", "bool", "Whether to skip the destination stages."},
    {"end_stage", "str", "Stage to end the preview at."},
    {"timeout", "int", "Preview timeout."},
    {"test_origin", "bool", "Whether to preview the test origin."},
    {"stage_outputs_to_override_json", "dict", "Stage outputs to override, sent as the body."},
    {"preview_json", "dict", "The pipeline to preview and its preview settings."},
};

// The names after the class in returns() are further values for the command. Plain ones, such as
// pipeline_id, are parameters of the method; @previewerId is not in the signature and matches the
// key that run_dynamic_preview reads from the engine's answer. In validate_pipeline the query name
// and the parameter differ: timeout_sec=2000 is sent as timeout=2000. Snapshot paths take two
// parameters, and the order inside path() decides which slot each one fills.
const std::vector<rt::Row> kPreviewRows = {
    {"validate_pipeline", "pipeline_id, rev=0, timeout_sec=2000", Verb::GET,
     "/v{}/pipeline/{}/validate", path("pipeline_id"),
     query_map({{"rev", "rev"}, {"timeout", "timeout_sec"}}),
     returns("ValidateCommand", "pipeline_id", "@previewerId"), doc("Validate a pipeline."),
     arg("timeout_sec", "int", "Validation timeout, sent as the query entry ``timeout``.")},
    {"get_snapshots", "", Verb::GET, "/v{0}/pipelines/snapshots", json_list(),
     doc("Get all snapshots.")},
    {"get_snapshots_by_pipeline", "pipeline_id", Verb::GET, "/v{}/pipeline/{}/snapshots",
     path("pipeline_id"), doc("Get the snapshots of a pipeline.")},
    // Runtime parameters may hold secrets: they travel in the body, never in the URL.
    {"capture_snapshot",
     "pipeline_id, snapshot_name, snapshot_label, rev=0, batches=1, batch_size=10, "
     "start_pipeline=False, runtime_parameters=None",
     Verb::PUT, "/v{}/pipeline/{}/snapshot/{}", path("pipeline_id", "snapshot_name"),
     query_except("pipeline_id", "snapshot_name", "runtime_parameters"), body("runtime_parameters"),
     returns("SnapshotCommand", "pipeline_id", "snapshot_name", "snapshot_label"),
     doc("Capture a snapshot of a pipeline.")},
    {"delete_snapshot", "pipeline_id, snapshot_id, rev=0", Verb::DELETE,
     "/v{}/pipeline/{}/snapshot/{}", path("pipeline_id", "snapshot_id"),
     query_except("pipeline_id", "snapshot_id"), doc("Delete a snapshot of a pipeline.")},
    // The stage outputs to override are a JSON document: a query would mangle it, so it is
    // the body.
    {"run_pipeline_preview",
     "pipeline_id, rev=0, batches=1, batch_size=10, skip_targets=True, end_stage=None, "
     "timeout=2000, test_origin=False, stage_outputs_to_override_json=None",
     Verb::POST, "/v{}/pipeline/{}/preview", path("pipeline_id"),
     query_except("pipeline_id", "stage_outputs_to_override_json"),
     body("stage_outputs_to_override_json"),
     returns("PreviewCommand", "pipeline_id", "@previewerId"), doc("Run a preview of a pipeline.")},
};

// The path has no slot for a pipeline id, because the engine supplies that id in its answer.
const rt::PathTemplate kDynamicPreview("/v{0}/pipeline/dynamicPreview");

// Both ids come from the engine's answer, the previewer id first. The member's data names
// the command class.
py::object run_dynamic_preview(const rt::Call& c) {
    py::handle self = c.self();
    py::str endpoint = endpoint_of(c, kDynamicPreview);
    // The caller's preview document is posted as given, with no check of its content here.
    py::object response =
        rt::call_method(self, RT_NAME("_post"), {endpoint, c[1]}, RT_KWNAMES("endpoint", "data"));
    py::object answer = rt::call_method(response, RT_NAME("json"), {});
    // Both keys are required. A missing one raises KeyError before a command is built, so no
    // command exists without its ids.
    py::object previewer_id = answer[py::str("previewerId")];
    py::object pipeline_id = answer[py::str("pipelineId")];
    // The data pointer holds the class name as a Python string, and the casts only restore its
    // type. The class is looked up among the module's globals at each call, so the name must exist
    // there by the time the method runs, not when it is registered.
    py::object command_class = c.global(static_cast<PyObject*>(const_cast<void*>(c.data())));
    // The pipeline id comes before the previewer id, the same order the table uses for
    // PreviewCommand. Both are plain values from the answer, so swapping them would not fail at
    // this line.
    return rt::call(command_class, {self, response, pipeline_id, previewer_id});
}

// Both dynamic previews run the same function and differ only in name, summary and command class.
// Taking the class once and using it for the documentation and for the lookup keeps the two in
// agreement.
rt::Member dynamic_preview(const char* name, const char* command_class, const char* summary) {
    rt::Doc doc;
    doc.summary = summary;
    doc.note = "The engine names the pipeline and the previewer of the run in its answer.";
    doc.returns_class = command_class;
    doc.terms = &kPreviewTerms;
    rt::Member member = rt::method(name, "preview_json", run_dynamic_preview, doc);
    // Without this the shared function could not tell which method was called. For
    // run_dynamic_pipeline_preview it holds "PreviewCommand", for the connection variant
    // "ConnectionValidateCommand".
    member.data = rt::intern(command_class);
    return member;
}

}  // namespace

// The rows supply the operations whose pipeline the caller names, and the two appended members
// those whose pipeline the engine names.
rt::Members preview_members() {
    rt::Members members = rt::members(kPreviewRows, &kPreviewTerms);
    members.push_back(dynamic_preview("run_dynamic_pipeline_preview", "PreviewCommand",
                                      "Run a dynamic preview of a pipeline."));
    // The request is identical to that of the other dynamic preview; only the class that receives
    // the answer changes, and with it how the result is handled.
    members.push_back(dynamic_preview("run_dynamic_pipeline_preview_for_connection",
                                      "ConnectionValidateCommand",
                                      "Run a dynamic preview that validates a connection."));
    return members;
}

}  // namespace gmill
