// The snapshot, preview and validation commands: waits on the engine's snapshot and
// preview-status reads, and the models built from what those reads return.
#include "gmill_api/waits.hpp"

#include <vector>

namespace gmill {
namespace {

using rt::Call;

// Implements the waits and result properties of the snapshot, preview and validation commands. The
// constructors store the ids on the Python object, and later reads take them back from there as
// keyword arguments to the client. Unlike the pipeline waits, these loops ask the engine first,
// store the answer in the command and then judge it. When hold_status_body returns false, the loop
// sleeps and asks again without reading a status. A successful wait returns the command itself, so
// a caller can go on to its snapshot or preview property.
py::object self_field(const Call& c, PyObject* name) { return rt::attr(c.self(), name); }

py::object client_of(const Call& c) { return self_field(c, RT_NAME("api_client")); }

// self.api_client.<read>(pipeline_id=self.pipeline_id, previewer_id=self.previewer_id)
py::object preview_read(const Call& c, PyObject* read) {
    // The caller picks get_preview_status or get_preview_data; both accept these two keywords, so
    // renaming a parameter in reads.cpp breaks the call at run time.
    return rt::call_method(client_of(c), read,
                           {self_field(c, RT_NAME("pipeline_id")),
                            self_field(c, RT_NAME("previewer_id"))},
                           RT_KWNAMES("pipeline_id", "previewer_id"));
}

// Serves both the wait and the snapshot property. The label is left out because the status
// endpoint takes just the pipeline id and snapshot name.
py::object snapshot_status_read(const Call& c) {
    return rt::call_method(client_of(c), RT_NAME("get_snapshot_status"),
                           {self_field(c, RT_NAME("pipeline_id")),
                            self_field(c, RT_NAME("snapshot_name"))},
                           RT_KWNAMES("pipeline_id", "snapshot_name"));
}

py::object snapshot_init(const Call& c) {
    // Runs first on the same call. The positions below start at 3 because 0 is self, 1 is
    // api_client and 2 is response.
    init_command(c);
    rt::set_attr(c.self(), RT_NAME("pipeline_id"), c[3]);
    rt::set_attr(c.self(), RT_NAME("snapshot_name"), c[4]);
    rt::set_attr(c.self(), RT_NAME("snapshot_label"), c[5]);
    return py::none();
}

// The status document with the data document merged over it, as a Snapshot model.
py::object snapshot(const Call& c) {
    py::object merged = rt::held_json(snapshot_status_read(c));
    // Taken before the data read: a status that is no map sends nothing more.
    py::object update = rt::attr(merged, RT_NAME("update"));
    py::object data = rt::call_method(client_of(c), RT_NAME("get_snapshot_data"),
                                      {self_field(c, RT_NAME("pipeline_id")),
                                       self_field(c, RT_NAME("snapshot_name")),
                                       self_field(c, RT_NAME("snapshot_label"))},
                                      RT_KWNAMES("pipeline_id", "snapshot_name", "snapshot_label"));
    // update is bound to merged and changes it in place. Where both documents have a key, the
    // value from the data document wins; keys found just in the status document stay.
    rt::call(update, {rt::held_json(data)});
    py::object model = rt::attr(c.global(RT_NAME("gmill_models")), RT_NAME("Snapshot"));
    return rt::call(model, {client_of(c), merged}, RT_KWNAMES("api_client", "snapshot"));
}

// The ids are read once before the loop, so changing them on the command during the wait affects
// the requests but not the log text.
py::object snapshot_wait_for_finished(const Call& c) {
    rt::log(c, RT_NAME("info"), {py::str("Waiting for snapshot to be captured...")});
    Deadline deadline(c, c[1]);
    py::object pipeline_id = self_field(c, RT_NAME("pipeline_id"));
    py::object snapshot_name = self_field(c, RT_NAME("snapshot_name"));
    while (deadline.pending()) {
        if (!hold_status_body(c, snapshot_status_read(c))) {
            deadline.sleep();
            continue;
        }
        // A status body without "inProgress" ends the wait with a KeyError instead of another
        // poll.
        py::object in_progress = item(rt::held_json(c.self()), RT_NAME("inProgress"));
        rt::log(c, RT_NAME("debug"), {py::str("Pipeline (%s) snapshot (%s) in progress: %s"),
                                  pipeline_id, snapshot_name, in_progress});
        // Tests identity with False, so a null or 0 in the document does not count as complete and
        // polling goes on.
        if (in_progress.ptr() == Py_False) {
            rt::log(c, RT_NAME("info"), {py::str("Pipeline (%s) snapshot (%s) complete (took %.2f s)."),
                                     pipeline_id, snapshot_name, deadline.elapsed()});
            // self is a borrowed handle, so the returned object has to take its own reference.
            return py::reinterpret_borrow<py::object>(c.self());
        }
        deadline.sleep();
    }
    // The snapshot wait times out with TimeoutError, whereas the preview and validation waits
    // raise a plain Exception.
    rt::raise(PyExc_TimeoutError,
              rt::format("Timed out after {} seconds while waiting for status FINISHED.", {c[1]}));
}

// PreviewCommand, ValidateCommand and ConnectionValidateCommand.
py::object preview_init(const Call& c) {
    init_command(c);
    rt::set_attr(c.self(), RT_NAME("pipeline_id"), c[3]);
    rt::set_attr(c.self(), RT_NAME("previewer_id"), c[4]);
    return py::none();
}

py::object preview(const Call& c) {
    // The model class is looked up before the request, so a failure to find it sends nothing to
    // the engine.
    py::object model = rt::attr(c.global(RT_NAME("gmill_models")), RT_NAME("Preview"));
    // get_preview_data returns a PreviewCommand, and held_json takes the decoded body from the
    // response that command holds.
    py::object data = rt::held_json(preview_read(c, RT_NAME("get_preview_data")));
    return rt::call(model,
                    {self_field(c, RT_NAME("pipeline_id")), self_field(c, RT_NAME("previewer_id")),
                     data},
                    RT_KWNAMES("pipeline_id", "previewer_id", "preview"));
}

// The status is passed in rather than read from the command, whose held response may already be
// the preview data when a validation wait logs.
void log_preview_state(const Call& c, py::handle status) {
    rt::log(c, RT_NAME("debug"), {py::str("Pipeline (%s) preview (%s) reached state : %s"),
                              self_field(c, RT_NAME("pipeline_id")),
                              self_field(c, RT_NAME("previewer_id")), status});
}

// The exact text "FINISHED" ends the wait; other statuses are polled until the deadline passes.
py::object preview_wait_for_finished(const Call& c) {
    rt::log(c, RT_NAME("info"), {py::str("Waiting for preview to be finished...")});
    Deadline deadline(c, c[1]);
    while (deadline.pending()) {
        if (!hold_status_body(c, preview_read(c, RT_NAME("get_preview_status")))) {
            deadline.sleep();
            continue;
        }
        py::object status = item(rt::held_json(c.self()), RT_NAME("status"));
        if (status.equal(py::str("FINISHED"))) {
            log_preview_state(c, status);
            return py::reinterpret_borrow<py::object>(c.self());
        }
        deadline.sleep();
    }
    rt::raise(PyExc_Exception,
              rt::format("Timed out after {} seconds while waiting for status FINISHED.", {c[1]}));
}

// How the two validation waits differ: the statuses that keep them polling, and whether a
// "VALID" run still fetches the preview data.
struct Validation {
    // A status outside this list ends the wait, whether it means success or failure.
    std::vector<const char*> waiting;
    bool data_when_valid;
};

// "CREATED" shows the difference between the two rules: it ends a pipeline validation but keeps a
// connection validation polling.
const Validation kPipelineValidation{{"VALIDATING"}, false};
const Validation kConnectionValidation{{"CREATED", "STARTING", "RUNNING", "VALIDATING"}, true};

py::object wait_for_validate(const Call& c) {
    // The cast matches the pointer stored by validate_wait; registering this function without that
    // data would leave it no rule to read.
    const Validation& rule = *static_cast<const Validation*>(c.data());
    rt::log(c, RT_NAME("info"), {py::str("Waiting for validate to be finished ...")});
    Deadline deadline(c, c[1]);
    while (deadline.pending()) {
        if (!hold_status_body(c, preview_read(c, RT_NAME("get_preview_status")))) {
            deadline.sleep();
            continue;
        }
        py::object status = item(rt::held_json(c.self()), RT_NAME("status"));
        bool waiting = false;
        // Stops at the first match so that a later, unequal text cannot reset the flag to false.
        for (const char* text : rule.waiting)
            if ((waiting = status.equal(py::str(text)))) break;
        if (waiting) {
            deadline.sleep();
            continue;
        }
        // Swaps the held status for the preview data, so the caller finds the validation result in
        // the command. A pipeline run that ends "VALID" skips this and keeps its status document;
        // a connection run that ends "VALID" fetches the data.
        if (rule.data_when_valid || !status.equal(py::str("VALID")))
            hold_response_of(c.self(), preview_read(c, RT_NAME("get_preview_data")));
        log_preview_state(c, status);
        return py::reinterpret_borrow<py::object>(c.self());
    }
    rt::raise(PyExc_Exception,
              rt::format("Timed out after {} seconds while waiting for validation.", {c[1]}));
}

// The documentation of a wait that returns its command once the run has ended.
rt::Doc finished_doc(const char* summary) {
    rt::Doc doc;
    doc.summary = summary;
    doc.returns = "The command itself.";
    return doc;
}

// The documentation of a model property: read afresh from the engine at every access.
rt::Doc model_doc(const char* summary, const char* returns) {
    rt::Doc doc;
    doc.summary = summary;
    doc.note = "Each read asks the engine again.";
    doc.returns = returns;
    return doc;
}

// preview_init reads pipeline_id and previewer_id at positions 3 and 4, so the order here must not
// change on its own.
const char* const kPreviewInitSignature = "api_client, response, pipeline_id, previewer_id";

rt::Member validate_wait(const char* signature, const Validation& rule) {
    rt::Member member = rt::method("wait_for_validate", signature, wait_for_validate,
                                   finished_doc("Wait for validate to be finished."));
    // Stores the address of the rule, so the argument must outlive the member. The two
    // namespace-scope constants do; a temporary would leave a dangling pointer.
    member.data = &rule;
    return member;
}

}  // namespace

// The snapshot property does not wait by itself; call wait_for_finished first when the capture may
// still be running.
rt::Members snapshot_command_members() {
    return {
        rt::method("__init__", "api_client, response, pipeline_id, snapshot_name, snapshot_label",
                   snapshot_init),
        rt::property("snapshot", snapshot,
                     model_doc("The Snapshot object returned by this snapshot command.",
                               "An instance of :py:class:`gmill_models.Snapshot`.")),
        rt::method("wait_for_finished", "timeout_sec=30", snapshot_wait_for_finished,
                   finished_doc("Wait for snapshot to complete.")),
    };
}

rt::Members preview_command_members() {
    return {
        rt::method("__init__", kPreviewInitSignature, preview_init),
        rt::property("preview", preview,
                     model_doc("The Preview object returned by this preview command.",
                               "An instance of :py:class:`gmill_models.Preview`.")),
        rt::method("wait_for_finished", "timeout_sec=30", preview_wait_for_finished,
                   finished_doc("Wait for preview to be finished.")),
    };
}

// Validation uses the constructor of the preview command, since a validation run is also polled by
// its previewer id.
rt::Members validate_command_members() {
    return {rt::method("__init__", kPreviewInitSignature, preview_init),
            validate_wait("timeout_sec=60", kPipelineValidation)};
}

// Same constructor and wait function as the pipeline validation; the rule and the longer default
// time-out of 120 seconds make the difference.
rt::Members connection_validate_command_members() {
    return {rt::method("__init__", kPreviewInitSignature, preview_init),
            validate_wait("timeout_sec=120", kConnectionValidation)};
}

}  // namespace gmill
