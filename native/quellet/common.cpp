/*
 * Holds the helpers the converter's member groups share: reading parsed options, ending the run on
 * a bad command line, and adding, configuring and connecting pipeline stages. Options are read
 * from self.args and stages are added through self.builder, so both attributes must be set before
 * these helpers run. A failed Python call surfaces as rt::PythonError with the Python error left
 * set.
 */
#include "quellet/members.hpp"

#include <vector>

namespace quellet {

py::object option(const Call& c, PyObject* name) {
    return rt::attr(rt::attr(c.self(), RT_NAME("args")), name);
}

bool given(py::handle value) { return !value.is_none() && rt::truthy(value); }

std::string text_of(py::handle value) {
    py::object bytes = py::reinterpret_steal<py::object>(
        PyUnicode_AsEncodedString(py::str(value).ptr(), "utf-8", "surrogateescape"));
    if (!bytes) throw rt::PythonError();
    return std::string(PyBytes_AS_STRING(bytes.ptr()), PyBytes_GET_SIZE(bytes.ptr()));
}

py::str str_of(const std::string& text) {
    PyObject* str = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()),
                                         "surrogateescape");
    if (!str) throw rt::PythonError();
    return py::reinterpret_steal<py::str>(str);
}

void refuse(const std::string& message) {
    py::object sys = rt::import("sys");
    py::object stderr_stream = rt::attr(sys, RT_NAME("stderr"));
    // sys.stderr can be None in an interpreter without a console; the message is then skipped but
    // the exit still happens.
    if (!stderr_stream.is_none()) {
        rt::call_method(stderr_stream, RT_NAME("write"), {py::str("quellet: error: " + message + "\n")});
        rt::call_method(stderr_stream, RT_NAME("flush"), {});
    }
    PyErr_SetObject(PyExc_SystemExit, py::int_(1).ptr());
    throw rt::PythonError();
}

namespace {

// Optional blanks around an optional sign and ASCII digits, as a decimal count is written.
bool is_decimal_integer(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    // Empty or all-blank text stops here, before npos could be used as an index.
    if (begin == std::string::npos) return false;
    if (text[begin] == '+' || text[begin] == '-') ++begin;
    // A lone sign ends here: for "+", begin has moved to 1 while end is still 0. For " -12 " the
    // loop checks positions 2 to 3.
    if (begin > end) return false;
    for (size_t i = begin; i <= end; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

}  // namespace

py::object decimal_option(const Call& c, PyObject* name, const char* flag) {
    py::object value = option(c, name);
    if (!is_decimal_integer(text_of(value)))
        refuse(std::string("argument ") + flag + ": expected a decimal integer, got " +
               static_cast<std::string>(py::repr(value)));
    // int() alone would also take "1_000" or non-ASCII digits, which the check above refuses. An
    // absent option reads as "None" and is refused too.
    return rt::call(reinterpret_cast<PyObject*>(&PyLong_Type), {value});
}

py::object add_stage(const Call& c, py::handle label, PyObject* kwnames,
                     std::initializer_list<py::handle> keywords) {
    std::vector<PyObject*> args{label.ptr()};
    for (py::handle keyword : keywords) args.push_back(keyword.ptr());
    return rt::call_method(rt::attr(c.self(), RT_NAME("builder")), RT_NAME("add_stage"),
                           args.data(), args.size(), kwnames);
}

py::object add_event_stage(const Call& c, PyObject* adder, py::handle label) {
    return rt::call_method(rt::attr(c.self(), RT_NAME("builder")), adder, {label, library(c)},
                           RT_KWNAMES("library"));
}

void configure(py::handle stage, const char* name, py::handle value) {
    py::object configuration = rt::attr(stage, RT_NAME("configuration"));
    if (PyObject_SetItem(configuration.ptr(), py::str(name).ptr(), value.ptr()) < 0)
        throw rt::PythonError();
}

namespace {

void connected(PyObject* result) {
    // Null means the operator raised; otherwise the result is a new reference that nobody needs,
    // so it is released.
    if (!result) throw rt::PythonError();
    Py_DECREF(result);
}

}  // namespace

void feed(py::handle from, py::handle to) { connected(PyNumber_Rshift(from.ptr(), to.ptr())); }

void feed_events(py::handle from, py::handle to) {
    connected(PyObject_RichCompare(from.ptr(), to.ptr(), Py_GE));
}

}  // namespace quellet
