#include "runtime/transport.hpp"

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

py::object map_error_status(const Call& c, py::handle response) {
    py::object status = attr(response, RT_NAME("status_code"));
    if (status.equal(py::int_(500))) return error_of(c.global(RT_NAME("InternalServerError")), response);
    if (status.equal(py::int_(400))) return error_of(c.global(RT_NAME("BadRequestError")), response);
    if (!try_call_method(response, RT_NAME("raise_for_status"), {})) return py::object();
    return py::none();
}

py::object checked(const Call& c, py::object response) {
    if (!response || !try_call_method(c.self(), RT_NAME("_handle_http_error"), {response}))
        return py::object();
    return response;
}

}  // namespace rt
