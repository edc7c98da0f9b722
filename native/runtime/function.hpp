// A function object implemented in C++ that looks and binds like a Python function.
#pragma once

#include "runtime/python.hpp"

#include <cstddef>

namespace rt {

struct FunctionObject;

// The arguments of one call, bound to the parameters in declaration order
// (for a method, `self` first). Every slot is filled: defaults are applied.
class Call {
public:
    Call(const FunctionObject* fn, PyObject* const* args) : fn_(fn), args_(args) {}

    py::handle operator[](size_t i) const { return args_[i]; }
    py::handle self() const { return args_[0]; }
    size_t size() const;
    PyObject* param_name(size_t i) const;
    const void* data() const;
    // The i-th value an inner function was made with (make_closure).
    py::handle captured(size_t i) const;

    // The defining module's namespace and a name in it, looked up now (then builtins),
    // so that callers and tests can rebind module names.
    py::handle globals() const;
    py::object global(PyObject* name) const;

    // A new dict {parameter name: value} of every parameter, `self` included.
    py::dict locals() const;

private:
    const FunctionObject* fn_;
    PyObject* const* args_;
};

// The result, or an empty object with the Python error pending (or a throw: see PythonError).
using Impl = py::object (*)(const Call&);

struct FunctionSpec {
    const char* name;
    const char* qualname;
    const char* signature;  // every parameter, as the def line reads: "self, x, y=0"
    const char* doc;
    Impl impl;
    void* data = nullptr;                  // handed to the implementation through Call
    void (*free_data)(void*) = nullptr;    // releases `data` with the function
};

// Makes the function. Defaults that are not literals name module constants, read from
// `globals` (then builtins) now, once.
py::object make_function(const FunctionSpec& spec, py::handle globals, py::handle module_name);

// An inner function that keeps `captured` for its calls (Call::captured), as a Python
// closure keeps its free variables.
py::object make_closure(const char* name, const char* qualname, const char* signature, Impl impl,
                        py::tuple captured, py::handle globals, py::handle module_name);

}  // namespace rt
