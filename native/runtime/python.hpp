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

// Thrown when the interpreter's error indicator is set: the native frame that catches it hands
// the interpreter NULL with that very error in place, traceback and context included. Nothing
// is fetched or copied on the way, so an error costs little in each frame it crosses.
struct PythonError {};

// Sets the error of the C++ exception being handled on the interpreter: the one place where
// C++ exceptions become Python ones, unknown ones included. Call it only from a catch block.
void set_python_error() noexcept;

// Runs `body`; a Python error it raises that is an instance of `type` is taken off the
// interpreter and returned (an empty object when `body` returned). Any other error goes on.
template <class Body>
py::object caught(PyObject* type, Body&& body);

// Raises `error` again, an exception that `caught` returned.
[[noreturn]] void reraise(py::handle error);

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

// The same three calls without a throw: an empty object when the callee raised, its error left
// pending, so that a native frame on an error path passes it on by returning an empty object.
py::object try_call(py::handle callable, std::initializer_list<py::handle> args,
                    PyObject* kwnames = nullptr);
py::object try_call_method(py::handle self, PyObject* name, std::initializer_list<py::handle> args,
                           PyObject* kwnames = nullptr);
py::object try_call_method(py::handle self, PyObject* name, PyObject* const* args, size_t count,
                           PyObject* kwnames);

// A module-level name as a function body finds it: the module namespace `globals`, then the
// builtins; NameError in the interpreter's words when neither has it.
py::object lookup(py::handle globals, PyObject* name);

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
// isinstance(value, type).
bool is_instance(py::handle value, PyObject* type);

// Sets type(arg) as the pending error; returns an empty object, for the frame to return.
py::object error_of(py::handle type, py::handle arg);

[[noreturn]] void raise(py::handle type, py::handle arg);
[[noreturn]] void raise(PyObject* type, const char* message);

// The error being handled, if it is a `type`: taken off the interpreter, its traceback kept.
py::object take_error(PyObject* type);
// The same for the pending error, outside any catch block; an empty object, the error left
// pending, when it is not a `type`.
py::object fetch_error(PyObject* type);

template <class Body>
py::object caught(PyObject* type, Body&& body) {
    try {
        body();
    } catch (...) {
        return take_error(type);
    }
    return py::object();
}

}  // namespace rt
