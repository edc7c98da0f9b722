// Common ground of the runtime: the Python headers, interned names and vectorcall helpers.
#pragma once

#define PY_SSIZE_T_CLEAN
// Only the handle types (object, str, dict, error_already_set...): all of pybind11 would cost
// most of the build. Their few out-of-line parts are made once, in python.cpp.
#include <pybind11/pytypes.h>

#include <initializer_list>
#include <string>

// Used by error_already_set's message; its definition needs all of pybind11.
extern template std::string pybind11::handle::cast<std::string>() const;

namespace rt {

namespace py = pybind11;

// pybind11 sets up its shared state when an error object first takes the GIL; a module does
// it while loading, because that set-up fails, and recurses without end, at the recursion limit.
void prepare_error_objects();

PyObject* intern(const char* text);
PyObject* make_kwnames(std::initializer_list<const char*> names);

// A str interned on first use and kept for the life of the process.
#define RT_NAME(text)                                          \
    ([]() -> PyObject* {                                       \
        static PyObject* const interned = ::rt::intern(text);  \
        return interned;                                       \
    }())

// A tuple of interned names, made once per call site: the keyword names of a vectorcall,
// or any fixed tuple of names (an exclusions tuple).
#define RT_KWNAMES(...)                                                       \
    ([]() -> PyObject* {                                                      \
        static PyObject* const names = ::rt::make_kwnames({__VA_ARGS__});     \
        return names;                                                         \
    }())

// callable(*positional, **dict(zip(kwnames, keyword values))): `args` holds the positional
// values followed by one value per name in `kwnames` (a tuple, or nullptr for none).
py::object call(py::handle callable, std::initializer_list<py::handle> args,
                PyObject* kwnames = nullptr);

// self.<name>(...), looked up on the object so that subclasses and patches apply.
py::object call_method(py::handle self, PyObject* name, std::initializer_list<py::handle> args,
                       PyObject* kwnames = nullptr);

// The same with the arguments (self excluded) as an array.
py::object call_method(py::handle self, PyObject* name, PyObject* const* args, size_t count,
                       PyObject* kwnames);

// tuple(items), each a new reference (py::make_tuple needs all of pybind11).
py::tuple tuple_of(std::initializer_list<py::handle> items);

// pattern.format(*args) (py::str::format needs all of pybind11).
py::str format(const char* pattern, std::initializer_list<py::handle> args);

// import <module>: the module object (py::module_ needs all of pybind11).
py::object import(const char* module);

// getattr(obj, name) with an interned name.
py::object attr(py::handle obj, PyObject* name);
void set_attr(py::handle obj, PyObject* name, py::handle value);

// Item helpers for plain dicts (new references, nullptr-safe).
py::object dict_get(py::handle dict, PyObject* key);  // None-less: returns empty object if missing

// The interpreter's truth test.
bool truthy(py::handle value);
// `value in container`.
bool contains(py::handle container, py::handle value);

// Raises the exception class `type` with one argument.
[[noreturn]] void raise(py::handle type, py::handle arg);
[[noreturn]] void raise(PyObject* type, const char* message);

}  // namespace rt
