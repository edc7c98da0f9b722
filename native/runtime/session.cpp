/*
 * Prepares a session through its Python attributes and methods. The attributes are applied before
 * verify is read, so a verify given among them decides whether the warning is silenced. A Python
 * failure leaves as PythonError, with the changes made up to then kept on the session.
 */
#include "runtime/session.hpp"

#include <string>

namespace rt {

namespace {

// `name, value = item`, with the interpreter's errors for what does not unpack in two.
py::object unpack_pair(py::handle item) {
    std::string not_iterable =
        std::string("cannot unpack non-iterable ") + Py_TYPE(item.ptr())->tp_name + " object";
    // Returns a list or tuple as it is and collects another iterable into a list, so any iterable
    // of two works, even the string "ab".
    PyObject* pair = PySequence_Fast(item.ptr(), not_iterable.c_str());
    if (!pair) throw rt::PythonError();
    py::object held = py::reinterpret_steal<py::object>(pair);
    Py_ssize_t size = PySequence_Fast_GET_SIZE(pair);
    if (size < 2)
        PyErr_Format(PyExc_ValueError, "not enough values to unpack (expected 2, got %zd)", size);
    else if (size > 2)
        PyErr_SetString(PyExc_ValueError, "too many values to unpack (expected 2)");
    if (size != 2) throw rt::PythonError();
    return held;
}

}  // namespace

void set_attributes(py::handle target, py::handle attributes) {
    if (!truthy(attributes)) return;
    py::object items = call_method(attributes, RT_NAME("items"), {});
    for (py::handle item : items) {
        py::object pair = unpack_pair(item);
        // Both pointers are borrowed from pair, which must stay alive until the attribute is set.
        PyObject** both = PySequence_Fast_ITEMS(pair.ptr());
        if (PyObject_SetAttr(target.ptr(), both[0], both[1]) < 0) throw rt::PythonError();
    }
}

void configure_session(const Call& c, py::handle session, py::handle headers,
                       py::handle attributes) {
    py::object session_headers = attr(session, RT_NAME("headers"));
    call_method(session_headers, RT_NAME("update"), {c.global(RT_NAME("REQUIRED_HEADERS"))});
    // Comes second so that the caller's value wins where both name the same header.
    if (truthy(headers)) call_method(session_headers, RT_NAME("update"), {headers});
    set_attributes(session, attributes);
    if (!truthy(attr(session, RT_NAME("verify")))) {
        py::object urllib3 = c.global(RT_NAME("urllib3"));
        py::object category =
            attr(attr(urllib3, RT_NAME("exceptions")), RT_NAME("InsecureRequestWarning"));
        // This changes the warning filters of the whole process, not just of this session.
        call_method(urllib3, RT_NAME("disable_warnings"), {category});
    }
}

}  // namespace rt
