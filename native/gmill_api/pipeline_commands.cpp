// The pipeline commands: the status wait, and the finished, stopped and counter waits of
// the start and stop commands.
#include "gmill_api/waits.hpp"

namespace gmill {
namespace {

using rt::Call;

// Implements the waits of the pipeline commands as polling loops over the status document a
// command holds. Each loop judges the held document first, sleeps, then asks the client for the
// status again and stores that response in the command, so the next pass and the caller see the
// newest one. The waits for a single status or counter are thin wrappers that receive their target
// through the member's data pointer. The table built here maps status text to exception class, and
// lets the loops turn a failed pipeline into a raised error; its four classes must already be
// bound.
py::object error_statuses(const rt::Namespace& ns) {
    py::dict table;
    table["START_ERROR"] = ns.get("StartError");
    table["RUNNING_ERROR"] = ns.get("RunningError");
    table["RUN_ERROR"] = ns.get("RunError");
    table["CONNECT_ERROR"] = ns.get("ConnectError");
    return std::move(table);
}

// The pipeline a held status document names: "pipelineId", or "name" when that is missing.
// `document` is left holding the decoded body the id came from.
py::object pipeline_id_of(py::handle command, py::object& document) {
    document = rt::held_json(command);
    py::object id;
    // Just a KeyError leads to the fallback; another error, such as one from a body that is not a
    // mapping, passes straight to the caller.
    py::object missing = rt::caught(PyExc_KeyError, [&] { id = item(document, RT_NAME("pipelineId")); });
    if (!missing) return id;
    // Decodes the held body again, so the caller's document matches the successful look-up under
    // "name".
    document = rt::held_json(command);
    py::object again = rt::caught(PyExc_BaseException, [&] { id = item(document, RT_NAME("name")); });
    // PyException_SetContext steals the reference to the context, which is why the first error is
    // released to it rather than passed as a borrowed pointer.
    if (!again) return id;
    // As a Python handler would: the second KeyError names the first as its context.
    PyException_SetContext(again.ptr(), missing.release().ptr());
    rt::reraise(again);
}

// Raises the status error of `status` when the class table names it. The table is read
// from PipelineCommand itself, whatever a subclass defines.
void raise_if_error_status(const Call& c, py::handle status) {
    py::object table = rt::attr(c.global(RT_NAME("PipelineCommand")), RT_NAME("ERROR_STATUSES"));
    // With "RUN_ERROR" this raises RunError carrying the decoded status document; with "RUNNING"
    // the table has no entry and the function returns quietly.
    if (rt::contains(table, status)) rt::raise(item(table, status.ptr()), rt::held_json(c.self()));
}

// The first pass judges the response the command already holds, so a status that has been reached
// before the call returns without a new request.
py::object wait_for_status(const Call& c) {
    // The positions follow the parameter order of the signature in pipeline_command_members, with
    // self at 0; the two have to change together.
    enum { self, status, ignore_errors, timeout_sec };
    rt::log(c, RT_NAME("info"), {py::str("Waiting for status %s ..."), c[status]});
    Deadline deadline(c, c[timeout_sec]);
    // A list is matched by membership, anything else by equality. A tuple would be compared as a
    // whole with the status text and so not match.
    bool awaited_list = PyList_Check(c[status].ptr());
    while (deadline.pending()) {
        py::object document;
        py::object pipeline_id = pipeline_id_of(c.self(), document);
        py::object current = item(document, RT_NAME("status"));
        rt::log(c, RT_NAME("debug"), {py::str("Status of pipeline %s is %s ..."), pipeline_id, current});
        // The target is tested before the error table, so waiting for "RUN_ERROR" returns when it
        // arrives instead of raising RunError.
        if ((awaited_list && rt::contains(c[status], current)) || current.equal(c[status])) {
            rt::log(c, RT_NAME("info"), {py::str("Pipeline %s reached status %s (took %.2f s)."),
                                     pipeline_id, current, deadline.elapsed()});
            return py::none();
        }
        if (!rt::truthy(c[ignore_errors])) raise_if_error_status(c, current);
        deadline.sleep();
        // Replaces the held response for the next pass, which reads the pipeline id and status
        // from it again.
        hold_response_of(c.self(), rt::call_method(rt::attr(c.self(), RT_NAME("api_client")),
                                                   RT_NAME("get_pipeline_status"), {pipeline_id}));
    }
    // Running out of time raises a plain Exception here, while the counter wait raises
    // TimeoutError.
    rt::raise(PyExc_Exception,
              rt::format("Timed out after {} seconds while waiting for status {}.",
                         {c[timeout_sec], c[status]}));
}

// wait_for_finished and wait_for_stopped: the status wait for one status.
py::object wait_for_one_status(const Call& c) {
    // Calls through the Python attribute, so a subclass that overrides wait_for_status is
    // respected. ignore_errors is not passed and keeps its default of False, so error statuses
    // raise.
    rt::call_method(c.self(), RT_NAME("wait_for_status"),
                    {reinterpret_cast<PyObject*>(const_cast<void*>(c.data())), c[1]},
                    RT_KWNAMES("status", "timeout_sec"));
    return py::none();
}

rt::Member status_wait(const char* name, PyObject* status, rt::Doc doc) {
    rt::Member member = rt::method(name, "timeout_sec=300", wait_for_one_status, doc);
    // A bare pointer is stored without taking a reference, so the status object has to live as
    // long as the member is used. wait_for_one_status casts it back to PyObject.
    member.data = status;
    return member;
}

// The pipeline id is taken once, before the loop, whereas the status wait derives it anew on each
// pass.
py::object wait_for_counters_metric(const Call& c) {
    enum { self, metric_name, target_count, timeout_sec };
    py::object document;
    py::object pipeline_id = pipeline_id_of(c.self(), document);
    rt::log(c, RT_NAME("info"), {py::str("Waiting for counters metric %s to reach at least %s..."),
                             c[metric_name], c[target_count]});
    Deadline deadline(c, c[timeout_sec]);
    py::object client = rt::attr(c.self(), RT_NAME("api_client"));
    while (deadline.pending()) {
        // The error check comes before the count, so a pipeline in "RUN_ERROR" raises even if the
        // counter has reached its target. There is no switch to ignore errors here.
        raise_if_error_status(c, item(rt::held_json(c.self()), RT_NAME("status")));
        py::object metrics = rt::call_method(client, RT_NAME("get_pipeline_metrics"), {pipeline_id},
                                             RT_KWNAMES("pipeline_id"));
        // The empty dict stands in for a missing "counters" entry, so the look-up below falls
        // through to its own default.
        py::object counters = rt::call_method(rt::held_json(metrics), RT_NAME("get"),
                                              {py::str("counters"), py::dict()});
        py::dict absent;
        // A counter that is not reported reads as -1. With a target of 0 the wait goes on, since
        // -1 >= 0 is false, and ends once the counter appears with 0.
        absent["count"] = py::int_(-1);
        py::object count = item(rt::call_method(counters, RT_NAME("get"), {c[metric_name], absent}),
                                RT_NAME("count"));
        int reached = PyObject_RichCompareBool(count.ptr(), c[target_count].ptr(), Py_GE);
        // A negative result means the comparison itself raised, for example with None as the
        // target; the pending Python error is passed on.
        if (reached < 0) throw rt::PythonError();
        if (reached) {
            rt::log(c, RT_NAME("info"),
                {py::str("Pipeline %s reached counters metric %s of value %s (took %.2f s)."),
                 pipeline_id, c[metric_name], count, deadline.elapsed()});
            return py::none();
        }
        deadline.sleep();
        // Metrics carry no status for the error check, so the status is fetched separately for the
        // next pass.
        hold_response_of(c.self(), rt::call_method(client, RT_NAME("get_pipeline_status"),
                                                   {pipeline_id}, RT_KWNAMES("pipeline_id")));
    }
    rt::raise(PyExc_TimeoutError,
              rt::format("Did not reached metric {} of value {}", {c[metric_name], c[target_count]}));
}

// The three count waits: the counter wait on one named counter.
py::object wait_for_count(const Call& c) {
    // The data pointer must be the C string set by count_wait. c[1] and c[2] are count and
    // timeout_sec, passed on by position.
    py::str counter(static_cast<const char*>(c.data()));
    rt::call_method(c.self(), RT_NAME("wait_for_counters_metric"), {counter, c[1], c[2]});
    return py::none();
}

// The counter pointer is stored, not its characters, so it needs static storage; the callers pass
// string literals.
rt::Member count_wait(const char* name, const char* counter, rt::Doc doc) {
    rt::Member member = rt::method(name, "count, timeout_sec=300", wait_for_count, doc);
    member.data = counter;
    return member;
}

// The parameters of the pipeline waits.
const rt::Glossary kWaitTerms = {
    {"status", "str or list",
     "The pipeline status, or a list of statuses any of which ends the wait."},
    {"ignore_errors", "bool", "Keep waiting when the pipeline is in an error status."},
    {"count", "int", "Record count."},
    {"metric_name", "str", "Counters metric name."},
    {"target_count", "int", "Target counters metric count."},
};

rt::Doc wait_doc(const char* summary, const char* note = nullptr) {
    rt::Doc doc;
    doc.summary = summary;
    doc.note = note;
    // The doc keeps the address of the table, which works because kWaitTerms is at namespace
    // scope.
    doc.terms = &kWaitTerms;
    return doc;
}

const char* const kErrorNote =
    "A pipeline error status raises its :py:class:`gmill_api.StatusError`; running out of time "
    "raises.";

}  // namespace

rt::Members pipeline_command_members() {
    return {
        rt::value("ERROR_STATUSES", error_statuses),
        rt::method("wait_for_status", "status, ignore_errors=False, timeout_sec=300",
                   wait_for_status,
                   wait_doc("Wait for pipeline status.",
                            "An error status of :py:attr:`ERROR_STATUSES` raises its status "
                            "error unless ``ignore_errors``; running out of time raises.")),
    };
}

rt::Members start_pipeline_command_members() {
    rt::Doc batches = wait_doc("Wait for pipeline batch count.", kErrorNote);
    // Gives count its own description for the batch wait, in place of the shared "Record count."
    batches.args = {{"count", "int", "Batch count."}};
    return {
        status_wait("wait_for_finished", RT_NAME("FINISHED"),
                    wait_doc("Wait for pipeline to be finished.", kErrorNote)),
        count_wait("wait_for_pipeline_error_records_count", "pipeline.batchErrorRecords.counter",
                   wait_doc("Wait for pipeline error records count.", kErrorNote)),
        count_wait("wait_for_pipeline_output_records_count", "pipeline.batchOutputRecords.counter",
                   wait_doc("Wait for pipeline output records count.", kErrorNote)),
        count_wait("wait_for_pipeline_batch_count", "pipeline.batchCount.counter", batches),
        rt::method("wait_for_counters_metric", "metric_name, target_count, timeout_sec=300",
                   wait_for_counters_metric,
                   wait_doc("Wait for pipeline counters metric.", kErrorNote)),
    };
}

rt::Members stop_pipeline_command_members() {
    return {status_wait("wait_for_stopped", RT_NAME("STOPPED"),
                        wait_doc("Wait for pipeline to be stopped.", kErrorNote))};
}

}  // namespace gmill
