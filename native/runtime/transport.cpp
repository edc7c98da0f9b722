/*
 * Sends a client's requests through its Python session and turns failed responses into Python
 * errors. A transport method prepares the body, calls one of the send functions and passes the
 * result to checked(), which calls the client's `_handle_http_error`; map_error_status() supplies
 * the usual answer there. A failure travels either as a thrown PythonError or as an empty object
 * with the Python error pending, so callers must tell an empty object from None.
 */
#include "runtime/transport.hpp"

namespace rt {

py::object query_or_empty(py::handle params) {
    return truthy(params) ? py::reinterpret_borrow<py::object>(params) : py::dict();
}

py::object send_query(py::handle session, PyObject* verb, py::handle url, py::handle params) {
    return call_method(session, verb, {url, query_or_empty(params)}, RT_KWNAMES("params"));
}

py::object send_post(py::handle session, py::handle url, py::handle params, py::handle body,
                     py::handle files, py::handle headers) {
    // The keyword names belong to the last four values in order, leaving url positional; both
    // lists must change together.
    return call_method(session, RT_NAME("post"), {url, query_or_empty(params), body, files, headers},
                       RT_KWNAMES("params", "data", "files", "headers"));
}

py::object send_put(py::handle session, py::handle url, py::handle params, py::handle body) {
    return call_method(session, RT_NAME("put"), {url, query_or_empty(params), body},
                       RT_KWNAMES("params", "data"));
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

// status == code, as the interpreter compares; a plain int without making a new one.
bool status_is(py::handle status, long code) {
    if (PyLong_CheckExact(status.ptr())) {
        int overflow = 0;
        long value = PyLong_AsLongAndOverflow(status.ptr(), &overflow);
        // An int beyond the range of long cannot equal the code, so overflow means false.
        return !overflow && value == code;
    }
    // Other types, int subclasses such as http.HTTPStatus among them, are compared by Python
    // equality.
    return status.equal(py::int_(code));
}

}  // namespace

py::object map_error_status(const Call& c, py::handle response) {
    py::object status = attr(response, RT_NAME("status_code"));
    // 500 and 400 are tested before raise_for_status(), which would otherwise raise its own error
    // for them.
    if (status_is(status, 500)) return error_of(c.global(RT_NAME("InternalServerError")), response);
    if (status_is(status, 400)) return error_of(c.global(RT_NAME("BadRequestError")), response);
    if (!try_call_method(response, RT_NAME("raise_for_status"), {})) return py::object();
    return py::none();
}

py::object checked(const Call& c, py::object response) {
    // An empty response is returned before the handler is called, so an error already pending is
    // kept. The handler is looked up on the client by name, so a subclass can override it; its
    // return value is dropped.
    if (!response || !try_call_method(c.self(), RT_NAME("_handle_http_error"), {response}))
        return py::object();
    return response;
}

}  // namespace rt
