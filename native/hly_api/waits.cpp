// Waiting for a job or a deployment to reach a status, and the two reads the waits poll.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"
#include "runtime/commands.hpp"

namespace hly {
namespace {

using rt::Call;

// Adds two blocking waits to the client, next to the two status reads they depend on. The reads
// come from a route table; the waits are two instances of one template, told apart by a Watched
// constant, a function that fetches the current status, and a flag that allows several wanted
// statuses. A wait builds three Python callables, condition, failure and success, and hands them
// to the module's wait_for_condition. The condition reads the status through the client's own
// methods, and both an INACTIVE_ERROR status and a timeout end in a Python exception.
const std::vector<rt::Row> kStatusRows = {
    {"get_current_job_status", "job_id", rt::Verb::GET, kJobRunner,
     "/v{}/job/{}/currentStatus", rt::row::path("job_id"),
     rt::row::doc("Get the current status of a job.")},
    {"get_deployment", "deployment_id", rt::Verb::GET, rt::App{"provisioning"},
     "/v{}/deployment/{}", rt::row::path("deployment_id"), rt::row::doc("Get a deployment.")},
};


// What tells one wait from the other.
struct Watched {
    const char* qualname;        // of the wait; its callbacks are its locals
    // A function rather than the name object itself, since that object exists only at run time
    // while the Watched constants are constexpr.
    PyObject* (*id_name)();      // the condition's parameter
    // The placeholders must match the debug calls: this one takes the id and the wanted status,
    // seen takes the id and the current status, and reached takes the one value passed to success.
    const char* waiting;         // log formats
    const char* seen;
    const char* reached;
    PyObject* (*inactive_error)();  // module name of the error, and its text
    const char* inactive_text;
};

// Never returns normally: it sets the Python error and throws, and the return type is there only
// to fit the callback signature. A timeout of 300 gives "Timed out after 300 seconds while waiting
// for status."
py::object timed_out(const Call& c) {
    py::str text = rt::format("Timed out after {} seconds while waiting for status.", {c[0]});
    PyErr_SetObject(PyExc_Exception, text.ptr());
    throw rt::PythonError();
}

template <const Watched& W>
py::object reached(const Call& c) {
    static PyObject* const text = rt::intern(W.reached);
    debug(c, {text, c[0]});
    return py::none();
}

// condition(<id>): the status now, the inactive error, then the comparison. Made with the
// client and the wanted status (or statuses).
template <const Watched& W, py::object (*current)(py::handle, py::handle), bool any_of>
py::object condition(const Call& c) {
    py::handle id = c[0];
    py::object status = current(c.captured(0), id);
    static PyObject* const seen = rt::intern(W.seen);
    debug(c, {seen, id, status});
    // Tested before the comparison, so INACTIVE_ERROR raises even when it is the status the caller
    // asked to wait for.
    if (status.equal(py::handle(RT_NAME("INACTIVE_ERROR"))))
        rt::raise(c.global(W.inactive_error()), py::str(W.inactive_text));
    py::handle wanted = c.captured(1);
    // A bare string is one status, not a set of substrings.
    bool one = !any_of || PyUnicode_Check(wanted.ptr());
    // With wanted "INACTIVE" and status "ACTIVE", a containment test on the string would match as
    // a substring, while equality gives False. With any_of false even a list is compared as a
    // whole.
    return py::bool_(one ? status.equal(wanted) : rt::contains(wanted, status));
}

template <const Watched& W, py::object (*current)(py::handle, py::handle), bool any_of>
py::object wait(const Call& c) {
    // Argument positions, which must follow self and the signature strings in wait_members: for
    // "job_id, status, timeout_sec=300" the status is c[2].
    enum { self, id, wanted, timeout_sec };
    // The callbacks' qualified names and the log format, made once per wait.
    static const std::string locals = std::string(W.qualname) + ".<locals>.";
    // For kJob this is "ApiClient.wait_for_job_status.<locals>.condition", the form Python gives
    // the qualified name of a nested function.
    static const std::string condition_name = locals + "condition";
    static const std::string failure_name = locals + "failure";
    static const std::string success_name = locals + "success";
    static PyObject* const waiting = rt::intern(W.waiting);
    PyObject* id_name = W.id_name();
    // The tuple's order is what condition relies on: captured(0) is the client and captured(1) the
    // wanted status or statuses.
    py::object check = inner_function(c, "condition", condition_name.c_str(),
                                      PyUnicode_AsUTF8(id_name), condition<W, current, any_of>,
                                      rt::tuple_of({c.self(), c[wanted]}));
    py::object failure = inner_function(c, "failure", failure_name.c_str(), "timeout",
                                        timed_out, py::tuple());
    py::object success = inner_function(c, "success", success_name.c_str(), "time",
                                        reached<W>, py::tuple());
    debug(c, {waiting, c[id], c[wanted]});
    py::dict condition_kwargs;
    // The key and the parameter name declared for condition both come from id_name, so the keyword
    // call always finds its parameter.
    condition_kwargs[id_name] = c[id];
    // The result is dropped; a timeout or an inactive error reaches the caller only as an
    // exception passing through this call.
    rt::call(c.global(RT_NAME("wait_for_condition")),
             {check, condition_kwargs, c[timeout_sec], failure, success},
             RT_KWNAMES("condition", "condition_kwargs", "timeout", "failure", "success"));
    return py::none();
}

py::object job_status(py::handle client, py::handle job_id) {
    py::object command = rt::call_method(client, RT_NAME("get_current_job_status"), {job_id});
    return rt::held_json(command)[py::handle(RT_NAME("status"))];
}

// The status sits one level deeper than a job's: {"currentDeploymentStatus": {"status": "ACTIVE"}}
// yields "ACTIVE".
py::object deployment_status(py::handle client, py::handle deployment_id) {
    py::object command = rt::call_method(client, RT_NAME("get_deployment"), {deployment_id});
    return rt::held_json(command)[py::handle(RT_NAME("currentDeploymentStatus"))]
                                 [py::handle(RT_NAME("status"))];
}

PyObject* job_id_name() { return RT_NAME("job_id"); }
PyObject* deployment_id_name() { return RT_NAME("deployment_id"); }
PyObject* job_inactive() { return RT_NAME("JobInactiveError"); }
PyObject* deployment_inactive() { return RT_NAME("DeploymentInactiveError"); }

// Initialised by position, so a field added to Watched or moved within it must be changed here and
// in kDeployment alike.
constexpr Watched kJob{"ApiClient.wait_for_job_status", job_id_name,
                       "Job %s waiting for status %s ...", "Status of job (id: %s) is %s ...",
                       "Job reached desired status after %s s.", job_inactive,
                       "Job status changed to INACTIVE_ERROR"};
constexpr Watched kDeployment{"ApiClient.wait_for_deployment_statuses", deployment_id_name,
                              "Deployment %s waiting for status %s ...",
                              "Status of deployment (id: %s) is %s ...",
                              "Deployment reached desired status after %s s.",
                              deployment_inactive,
                              "Deployment status changed to INACTIVE_ERROR"};

}  // namespace

rt::Doc wait_doc(const char* summary, const char* note) {
    // Built on the first call and never deleted, so the pointer stored in each Doc stays valid for
    // the life of the process.
    static const rt::Glossary* const terms = new rt::Glossary{
        {"status", "str", "Desired status to wait for."},
        {"statuses", "list", "Desired statuses to wait for."},
        {"timeout_sec", "int", "Timeout to wait for the status, in seconds."},
    };
    rt::Doc doc;
    doc.summary = summary;
    doc.note = note;
    doc.terms = terms;
    return doc;
}

rt::Members wait_members() {
    rt::Members members = rt::members(kStatusRows);
    members.push_back(rt::method(
        "wait_for_job_status", "job_id, status, timeout_sec=300", wait<kJob, job_status, false>,
        wait_doc("Block until a job reaches the desired status.",
                 "A job that turns ``INACTIVE_ERROR`` raises\n"
                 ":py:class:`exceptions.JobInactiveError`; running out of time raises.")));
    members.push_back(rt::method(
        "wait_for_deployment_statuses", "deployment_id, statuses, timeout_sec=300",
        wait<kDeployment, deployment_status, true>,
        wait_doc("Block until a deployment reaches one of the desired statuses.",
                 "A deployment that turns ``INACTIVE_ERROR`` raises\n"
                 ":py:class:`exceptions.DeploymentInactiveError`; running out of time raises.")));
    return members;
}

}  // namespace hly
