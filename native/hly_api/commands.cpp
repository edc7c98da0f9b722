// Command, the wrapper of one response, and its subclasses with their waits.
#include "hly_api/members.hpp"
#include "runtime/commands.hpp"

#include <string>

namespace hly {
namespace {

using rt::Call;

// The response is a list of components and only its first entry is read. An empty list raises
// IndexError, and an entry without the key raises KeyError.
py::object full_auth_token(const Call& c) {
    return rt::held_json(c.self())[py::int_(0)][py::str("fullAuthToken")];
}

// The command waits hand the id of their own response to the client's wait.
py::object wait_for_job_status(const Call& c) {
    py::object job_id = rt::held_json(c.self())[py::str("jobId")];
    // `c[1]` is the status and `c[2]` the timeout, passed on unchanged. The client's wait does the
    // polling, and whatever it returns is dropped.
    rt::call_method(rt::attr(c.self(), RT_NAME("api_client")), RT_NAME("wait_for_job_status"),
                    {job_id, c[1], c[2]});
    return py::none();
}

py::object wait_for_deployment_statuses(const Call& c) {
    // The id comes from the response this command holds, so the key must be present there;
    // otherwise KeyError is raised before any waiting begins.
    py::object deployment_id = rt::held_json(c.self())[py::str("deploymentId")];
    rt::call_method(rt::attr(c.self(), RT_NAME("api_client")),
                    RT_NAME("wait_for_deployment_statuses"), {deployment_id, c[1], c[2]});
    return py::none();
}

// The engines that hold a job: Gathermill engines unless the job names another executor.
py::object engines_of(py::handle job) {
    // The attribute is fetched directly so that a job without `executor_type` can be told from a
    // lookup that failed for another reason. "GATHERMILL" or no attribute selects `gathermills`;
    // any other value, None included, selects `morphels`.
    PyObject* type = PyObject_GetAttr(job.ptr(), RT_NAME("executor_type"));
    bool gathermill = true;
    if (type) {
        py::object held = py::reinterpret_steal<py::object>(type);
        gathermill = held.equal(py::str("GATHERMILL"));
    } else if (PyErr_ExceptionMatches(PyExc_AttributeError)) {
        // The pending AttributeError has to be cleared before the next Python call, which would
        // otherwise run with an exception already set.
        PyErr_Clear();
    } else {
        throw rt::PythonError();
    }
    return rt::attr(job, gathermill ? RT_NAME("gathermills") : RT_NAME("morphels"));
}

// A condition for `wait_for_condition`, called with the job alone, so the job is at position 0 and
// there is no self. It tells whether the number of engines holding the job equals the number of
// instances asked for.
py::object all_pipeline_instances_running(const Call& c) {
    py::handle job = c[0];
    // The refresh comes first, since the engines and counts read below would otherwise be those of
    // the previous pass.
    rt::call_method(job, RT_NAME("refresh"), {});
    py::object engines = engines_of(job);
    py::list urls;
    for (py::handle engine : engines) urls.append(rt::attr(engine, RT_NAME("url")));
    py::str joined = rt::call_method(py::str(", "), RT_NAME("join"), {urls});
    // With no engines the joined text is empty, and the log says "none" instead of ending in a
    // blank.
    debug(c, {py::str("Pipeline instance engines: %s"),
              rt::truthy(joined) ? py::object(joined) : py::object(py::str("none"))});
    py::int_ count(py::len(engines));
    // The match is exact: with two instances wanted, one engine gives False and so do three.
    return py::bool_(count.equal(rt::attr(job, RT_NAME("number_of_instances"))));
}

// Made with the map from engine error status to status-error class.
py::object pipelines_started(const Call& c) {
    // The second condition. It gives True when each pipeline is RUNNING, None when one is not
    // there yet, and raises when it meets one in an error status. With an empty `pipeline_status`
    // the loop is skipped and the answer is True, which is why the instances are awaited first.
    py::handle job = c[0];
    // The map is the single value captured when `wait_for_pipelines` makes this function; its
    // place in that tuple is the index used here.
    py::handle status_error = c.captured(0);
    rt::call_method(job, RT_NAME("refresh"), {});
    py::object job_status = rt::attr(job, RT_NAME("status"));
    debug(c, {py::str("Saw job status <%s, %s>."), rt::attr(job_status, RT_NAME("status")),
              rt::attr(job_status, RT_NAME("color"))});
    py::object engines = engines_of(job);
    for (py::handle item : rt::attr(job, RT_NAME("pipeline_status"))) {
        // The status entry knows only the engine's id, so the engine is looked up among the job's
        // engines to get its URL for the log.
        py::object engine = rt::call_method(
            engines, RT_NAME("get"), {rt::attr(item, RT_NAME("gmill_id"))}, RT_KWNAMES("id"));
        py::object status = rt::attr(item, RT_NAME("status"));
        debug(c, {py::str("Saw pipeline on engine (%s) in status %s."),
                  rt::attr(engine, RT_NAME("url")), status});
        // The error check precedes the RUNNING check, as an error status is not RUNNING either and
        // would otherwise just look like a pipeline still starting. RUN_ERROR, for example, raises
        // `RunError` with the item's message.
        py::object error_class = rt::dict_get(status_error, status.ptr());
        if (error_class) {
            py::dict document;
            document["message"] = rt::attr(item, RT_NAME("message"));
            rt::raise(error_class, document);
        }
        // The first pipeline that is not running ends the pass, so the entries behind it are not
        // examined until a later one.
        if (!status.equal(py::str("RUNNING"))) return py::none();
    }
    return py::bool_(true);
}

py::object wait_for_pipelines(const Call& c) {
    // The classes are looked up in the module when the wait is called, so a name replaced there is
    // respected. Statuses missing from this map do not raise; they count as not yet running.
    py::dict status_error;
    status_error[py::str("CONNECT_ERROR")] = c.global(RT_NAME("ConnectError"));
    status_error[py::str("RUN_ERROR")] = c.global(RT_NAME("RunError"));
    status_error[py::str("RUNNING_ERROR")] = c.global(RT_NAME("RunningError"));
    status_error[py::str("START_ERROR")] = c.global(RT_NAME("StartError"));
    // This is the prefix Python itself gives to functions defined inside a method, so the two
    // conditions show up in traces under ordinary qualified names.
    const char* locals = "StartJobsCommand.wait_for_pipelines.<locals>.";
    py::object running = inner_function(
        c, "all_pipeline_instances_running",
        (std::string(locals) + "all_pipeline_instances_running").c_str(), "job",
        all_pipeline_instances_running, py::tuple());
    py::object started = inner_function(c, "pipelines_started",
                                        (std::string(locals) + "pipelines_started").c_str(), "job",
                                        pipelines_started, rt::tuple_of({status_error}));

    // `jobs` is not set by the constructor, which stores only the client and the response. It must
    // be assigned before this method is called.
    py::object jobs = rt::attr(c.self(), RT_NAME("jobs"));
    // Jobs are handled one after another, each through both waits. The caller's timeout applies
    // anew to each job: with 300 seconds and three jobs, the start waits alone may take up to
    // about 900.
    for (py::handle job : jobs) {
        py::object instances = rt::attr(job, RT_NAME("number_of_instances"));
        bool many = instances > py::int_(1);
        debug(c, {py::str("Waiting for %s pipeline %s ..."), instances,
                  py::str(many ? "instances" : "instance")});
        py::list args;
        args.append(job);
        // No timeout is passed here, so this first wait runs on the default of
        // `wait_for_condition`. `timeout_sec` governs only the second wait.
        rt::call(c.global(RT_NAME("wait_for_condition")), {running, args});
        debug(c, {py::str("Waiting for job %s to start successfully ..."),
                  rt::attr(job, RT_NAME("job_name"))});
        rt::call(c.global(RT_NAME("wait_for_condition")), {started, args, c[1]},
                 RT_KWNAMES("timeout"));
    }
    return py::none();
}

}  // namespace

// The constructor has no code of its own: `store_arguments` keeps both arguments, and the waits
// above later read `api_client` back from the object.
rt::Members command_members() {
    return {rt::method("__init__", "api_client, response", rt::store_arguments)};
}

rt::Members create_components_command_members() {
    rt::Doc doc;
    doc.summary = "Get the full authentication token of the created components.";
    doc.returns = "The ``fullAuthToken`` of the first created component, as a :obj:`str`.";
    return {rt::property("full_auth_token", full_auth_token, doc)};
}

rt::Members start_jobs_command_members() {
    rt::Doc doc = wait_doc(
        "Wait for the pipelines of the started jobs to run on their engines.",
        "The jobs are the job objects set as ``jobs`` on this command. A pipeline in an engine\n"
        "error status raises its :py:class:`gmill_api.StatusError`.");
    doc.args = {{"timeout_sec", "int",
                 "Timeout to wait for the pipelines of each job to start, in seconds."}};
    // `timeout_sec` is the only argument after self, and `wait_for_pipelines` reads it as `c[1]`.
    return {rt::method("wait_for_pipelines", "timeout_sec=300", wait_for_pipelines, doc)};
}

rt::Members job_start_stop_command_members() {
    return {rt::method("wait_for_job_status", "status, timeout_sec=300", wait_for_job_status,
                       wait_doc("Block until the job reaches the desired status.",
                                "The job is the one this command's response names."))};
}

// The signature order, statuses and then timeout, is the one `wait_for_deployment_statuses`
// forwards by position as `c[1]` and `c[2]`.
rt::Members deployment_start_stop_command_members() {
    return {rt::method("wait_for_deployment_statuses", "statuses, timeout_sec=300",
                       wait_for_deployment_statuses,
                       wait_doc("Block until the deployment reaches one of the desired statuses.",
                                "The deployment is the one this command's response names."))};
}

}  // namespace hly
