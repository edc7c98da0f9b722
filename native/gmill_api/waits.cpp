/*
 * Turns a timeout into a stop time on the module's clock and lets a command take over the response
 * of another read. A wait builds a `Deadline`, then alternates `pending()` with `sleep()` and can
 * report `elapsed()`. Failures inside the interpreter surface as `rt::PythonError`, so the Python
 * exception reaches the caller.
 */
#include "gmill_api/waits.hpp"

namespace gmill {

// `call_` is declared before `start_` and must stay so, because `now()` already uses it while
// `start_` is being initialised. It is a reference, so a Deadline must not outlive the call it was
// made from.
Deadline::Deadline(const rt::Call& c, py::handle timeout_sec) : call_(c), start_(now()) {
    PyObject* stop = PyNumber_Add(start_.ptr(), timeout_sec.ptr());
    if (!stop) throw rt::PythonError();
    stop_ = py::reinterpret_steal<py::object>(stop);
}

py::object Deadline::now() const { return rt::call(call_.global(RT_NAME("time")), {}); }

bool Deadline::pending() const {
    // The comparison is strict: started at 100 with a timeout of 5, the wait is pending at 104.9
    // and over at 105. A result of -1 means the comparison itself raised.
    int before = PyObject_RichCompareBool(now().ptr(), stop_.ptr(), Py_LT);
    if (before < 0) throw rt::PythonError();
    return before != 0;
}

py::object Deadline::elapsed() const {
    PyObject* elapsed = PyNumber_Subtract(now().ptr(), start_.ptr());
    if (!elapsed) throw rt::PythonError();
    return py::reinterpret_steal<py::object>(elapsed);
}

void Deadline::sleep() const { rt::call(call_.global(RT_NAME("sleep")), {py::int_(1)}); }

py::object item(py::handle obj, PyObject* name) {
    PyObject* value = PyObject_GetItem(obj.ptr(), name);
    if (!value) throw rt::PythonError();
    return py::reinterpret_steal<py::object>(value);
}

void hold_response_of(py::handle command, py::handle read) {
    rt::set_attr(command, RT_NAME("response"), rt::attr(read, RT_NAME("response")));
}

bool hold_status_body(const rt::Call& c, py::handle read) {
    hold_response_of(c.self(), read);
    py::object content = rt::attr(rt::attr(c.self(), RT_NAME("response")), RT_NAME("content"));
    rt::log(c, RT_NAME("debug"), {py::str("response.content: %s"), content});
    return rt::truthy(content);
}

void init_command(const rt::Call& c) {
    rt::call_method(c.global(RT_NAME("Command")), RT_NAME("__init__"), {c.self(), c[1], c[2]},
                    RT_KWNAMES("api_client", "response"));
}

}  // namespace gmill
