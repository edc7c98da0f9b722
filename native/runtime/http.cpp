/*
 * These helpers carry out request and response steps as calls on Python objects: completing a
 * query, encoding a body, preparing a session, mapping an error status, storing constructor
 * arguments and logging. Module names such as REQUIRED_HEADERS, the error classes and the logger
 * are looked up through the Call at each use, so a rebound name takes effect on the next call.
 */
#include "runtime/http.hpp"

#include <string>

namespace rt {

py::object query_or_empty(py::handle params) {
    return truthy(params) ? py::reinterpret_borrow<py::object>(params) : py::dict();
}

py::object utf8_body(py::handle data) {
    if (PyUnicode_Check(data.ptr())) {
        PyObject* bytes = PyUnicode_AsUTF8String(data.ptr());
        if (!bytes) throw rt::PythonError();
        return py::reinterpret_steal<py::object>(bytes);
    }
    return py::reinterpret_borrow<py::object>(data);
}

namespace {

// `name, value = item`, with the interpreter's errors for what does not unpack in two.
py::object unpack_pair(py::handle item) {
    std::string not_iterable =
        std::string("cannot unpack non-iterable ") + Py_TYPE(item.ptr())->tp_name + " object";
    // A list or tuple comes back as itself with a new reference; another iterable is collected
    // into a new list, so the string "ab" unpacks to "a" and "b". The message replaces only the
    // TypeError for an item that cannot be iterated.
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
        // These pointers are borrowed from `pair`, which has to stay alive until the attribute is
        // set.
        PyObject** both = PySequence_Fast_ITEMS(pair.ptr());
        if (PyObject_SetAttr(target.ptr(), both[0], both[1]) < 0) throw rt::PythonError();
    }
}

void configure_session(const Call& c, py::handle session, py::handle headers,
                       py::handle attributes) {
    py::object session_headers = attr(session, RT_NAME("headers"));
    call_method(session_headers, RT_NAME("update"), {c.global(RT_NAME("REQUIRED_HEADERS"))});
    if (truthy(headers)) call_method(session_headers, RT_NAME("update"), {headers});
    set_attributes(session, attributes);
    // Read only after the attributes are set, because they may themselves change `verify`.
    if (!truthy(attr(session, RT_NAME("verify")))) {
        py::object urllib3 = c.global(RT_NAME("urllib3"));
        py::object category =
            attr(attr(urllib3, RT_NAME("exceptions")), RT_NAME("InsecureRequestWarning"));
        call_method(urllib3, RT_NAME("disable_warnings"), {category});
    }
}

void raise_for_error_status(const Call& c, py::handle response) {
    py::object status = attr(response, RT_NAME("status_code"));
    if (status.equal(py::int_(500))) raise(c.global(RT_NAME("InternalServerError")), response);
    if (status.equal(py::int_(400))) raise(c.global(RT_NAME("BadRequestError")), response);
    call_method(response, RT_NAME("raise_for_status"), {});
}

py::object store_arguments(const Call& c) {
    // Slot 0 is self, so storing starts at 1: for "self, x, y=0" the attributes x and y are set, y
    // also when the caller left it out.
    for (size_t i = 1; i < c.size(); ++i) set_attr(c.self(), c.param_name(i), c[i]);
    return py::none();
}

py::object held_json(py::handle command) {
    return call_method(attr(command, RT_NAME("response")), RT_NAME("json"), {});
}

void log(const Call& c, PyObject* level, std::initializer_list<py::handle> args) {
    call_method(c.global(RT_NAME("logger")), level, args);
}

}  // namespace rt
