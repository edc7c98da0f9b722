// Command, the wrapper of one response, and the pipeline status errors.
#include "gmill_api/members.hpp"
#include "runtime/commands.hpp"

namespace gmill {
namespace {

using rt::Call;

py::object status_error_init(const Call& c) {
    py::handle response = c[1];
    rt::set_attr(c.self(), RT_NAME("response"), response);
    // A status document without "message" still reports its status.
    py::object message = py::none();
    PyObject* value = PyObject_GetItem(response.ptr(), RT_NAME("message"));
    if (value) {
        message = py::reinterpret_steal<py::object>(value);
    } else if (PyErr_ExceptionMatches(PyExc_KeyError)) {
        PyErr_Clear();
    } else {
        throw rt::PythonError();
    }
    rt::set_attr(c.self(), RT_NAME("message"), message);
    rt::call_method(reinterpret_cast<PyObject*>(PyExc_Exception), RT_NAME("__init__"),
                    {c.self(), message});
    return py::none();
}

// Made again from the status document, so that a pickled error loads in another process.
py::object status_error_reduce(const Call& c) {
    py::handle self = c.self();
    return rt::tuple_of({reinterpret_cast<PyObject*>(Py_TYPE(self.ptr())),
                         rt::tuple_of({rt::attr(self, RT_NAME("response"))}),
                         rt::attr(self, RT_NAME("__dict__"))});
}

}  // namespace

rt::Members command_members() {
    return {rt::method("__init__", "api_client, response", rt::store_arguments)};
}

rt::Members status_error_members() {
    return {rt::method("__init__", "response", status_error_init),
            rt::method("__reduce__", "", status_error_reduce)};
}

}  // namespace gmill
