/*
 * Bridges CPython's convention of NULL or -1 with a pending error and C++ exceptions. The try_
 * calls return an empty object and leave the error pending; their throwing counterparts raise
 * PythonError, which carries nothing because the error stays on the interpreter. set_python_error
 * goes the other way, and take_error builds on it to hand back an error of a chosen type as an
 * object. Much of the remaining care is over references: which calls steal them and which only
 * lend them.
 */
#include "runtime/python.hpp"

// The out-of-line parts of the handle types, made here once for every module.
#include <pybind11/pybind11.h>

#include <cstring>
#include <stdexcept>

template std::string pybind11::handle::cast<std::string>() const;

namespace rt {

void prepare_error_objects() { pybind11::gil_scoped_acquire ready; }

void set_python_error() noexcept {
    try {
        // Rethrows the exception in flight to sort it by type. The order matters: std::bad_alloc
        // and the pybind11 exceptions derive from std::exception, so a handler for that placed
        // earlier would turn them all into SystemError.
        throw;
    } catch (PythonError&) {
        // Callers go on to return NULL, which the interpreter accepts only with an error set.
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_SystemError, "native code failed without an error set");
    } catch (py::error_already_set& error) {
        error.restore();
    } catch (py::builtin_exception& error) {
        error.set_error();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& error) {
        PyErr_SetString(PyExc_SystemError, error.what());
    } catch (...) {
        PyErr_SetString(PyExc_SystemError, "unknown C++ exception in native code");
    }
}

py::object take_error(PyObject* type) {
    // Converting first lets C++ exceptions match too: a std::bad_alloc is caught when the type is
    // MemoryError. On a mismatch the error is still pending, so throwing PythonError passes it on
    // unchanged.
    set_python_error();
    py::object error = fetch_error(type);
    if (!error) throw PythonError();
    return error;
}

py::object fetch_error(PyObject* type) {
    // Needs a pending error. The match follows subclasses, as an except clause does.
    if (!PyErr_ExceptionMatches(type)) return py::object();
#if PY_VERSION_HEX >= 0x030C0000
    return py::reinterpret_steal<py::object>(PyErr_GetRaisedException());
#else
    PyObject *kind, *value, *traceback;
    PyErr_Fetch(&kind, &value, &traceback);
    // The fetched value may be only a message or NULL, with the class held apart. Normalizing
    // makes it a real instance, and the traceback is attached by hand because the instance alone
    // is returned.
    PyErr_NormalizeException(&kind, &value, &traceback);
    if (traceback) PyException_SetTraceback(value, traceback);
    Py_XDECREF(kind);
    Py_XDECREF(traceback);
    return py::reinterpret_steal<py::object>(value);
#endif
}

void reraise(py::handle error) {
    PyObject* value = error.ptr();
    PyObject* traceback = PyException_GetTraceback(value);
    // PyErr_Restore steals all three references. The traceback is already a new one, or NULL,
    // which is accepted; the type and the value are borrowed here and must be counted up first.
    Py_INCREF(Py_TYPE(value));
    Py_INCREF(value);
    PyErr_Restore(reinterpret_cast<PyObject*>(Py_TYPE(value)), value, traceback);
    throw PythonError();
}

bool is_instance(py::handle value, PyObject* type) {
    // The answer is 1, 0 or -1; -1 means the check itself raised and must not pass for true.
    // truthy and contains follow the same rule.
    int result = PyObject_IsInstance(value.ptr(), type);
    if (result < 0) throw PythonError();
    return result != 0;
}

PyObject* intern(const char* text) {
    PyObject* name = PyUnicode_InternFromString(text);
    if (!name) throw rt::PythonError();
    return name;
}

PyObject* make_kwnames(std::initializer_list<const char*> names) {
    PyObject* tuple = PyTuple_New(static_cast<Py_ssize_t>(names.size()));
    if (!tuple) throw rt::PythonError();
    Py_ssize_t i = 0;
    for (const char* name : names) {
        PyObject* item = PyUnicode_InternFromString(name);
        if (!item) {
            // Releasing the tuple also releases the names already stored, because PyTuple_SET_ITEM
            // took over their references; slots not yet filled are NULL and are skipped.
            Py_DECREF(tuple);
            throw rt::PythonError();
        }
        PyTuple_SET_ITEM(tuple, i++, item);
    }
    return tuple;
}

namespace {

constexpr size_t kMaxArgs = 24;

size_t keyword_count(PyObject* kwnames) {
    return kwnames ? static_cast<size_t>(PyTuple_GET_SIZE(kwnames)) : 0;
}

py::object or_throw(py::object result) {
    if (!result) throw PythonError();
    return result;
}

py::object steal_or_throw(PyObject* result) {
    if (!result) throw rt::PythonError();
    return py::reinterpret_steal<py::object>(result);
}

}  // namespace

py::object try_call(py::handle callable, std::initializer_list<py::handle> args, PyObject* kwnames) {
    // One spare slot in front lets the callee prepend `self` without copying.
    PyObject* stack[kMaxArgs + 1];
    // Must precede the copy loop, which has no bound of its own.
    if (args.size() > kMaxArgs) throw std::length_error("too many call arguments");
    size_t n = 0;
    for (py::handle arg : args) stack[1 + n++] = arg.ptr();
    // Vectorcall counts only the positional values, though the keyword values follow them in the
    // same array: three args with one name in kwnames give 2. kwnames must not hold more names
    // than there are args, or the unsigned subtraction wraps.
    size_t nargs = n - keyword_count(kwnames);
    return py::reinterpret_steal<py::object>(PyObject_Vectorcall(
        callable.ptr(), stack + 1, nargs | PY_VECTORCALL_ARGUMENTS_OFFSET, kwnames));
}

py::object try_call_method(py::handle self, PyObject* name, std::initializer_list<py::handle> args,
                       PyObject* kwnames) {
    PyObject* stack[kMaxArgs + 1];
    if (args.size() + 1 > kMaxArgs) throw std::length_error("too many call arguments");
    // The receiver is the first positional argument, so it takes one of the kMaxArgs places and is
    // included in nargs. With no spare slot in front, the offset flag is not passed here.
    stack[0] = self.ptr();
    size_t n = 1;
    for (py::handle arg : args) stack[n++] = arg.ptr();
    size_t nargs = n - keyword_count(kwnames);
    return py::reinterpret_steal<py::object>(PyObject_VectorcallMethod(name, stack, nargs, kwnames));
}

py::object try_call_method(py::handle self, PyObject* name, PyObject* const* args, size_t count,
                       PyObject* kwnames) {
    PyObject* stack[kMaxArgs + 1];
    if (count + 1 > kMaxArgs) throw std::length_error("too many call arguments");
    stack[0] = self.ptr();
    for (size_t i = 0; i < count; ++i) stack[1 + i] = args[i];
    // Two args, the second a keyword value, give 2 + 1 - 1 = 2: self and one positional.
    size_t nargs = count + 1 - keyword_count(kwnames);
    return py::reinterpret_steal<py::object>(PyObject_VectorcallMethod(name, stack, nargs, kwnames));
}

py::tuple tuple_of(std::initializer_list<py::handle> items) {
    py::tuple tuple(items.size());
    size_t i = 0;
    for (py::handle item : items) {
        if (!item) throw std::logic_error("tuple item missing");
        // PyTuple_SET_ITEM steals a reference, and the handles are borrowed, hence inc_ref.
        PyTuple_SET_ITEM(tuple.ptr(), static_cast<Py_ssize_t>(i++), item.inc_ref().ptr());
    }
    return tuple;
}

py::str format(const char* pattern, std::initializer_list<py::handle> args) {
    return py::str(call_method(py::str(pattern), RT_NAME("format"), args));
}

py::object call(py::handle callable, std::initializer_list<py::handle> args, PyObject* kwnames) {
    return or_throw(try_call(callable, args, kwnames));
}

py::object call_method(py::handle self, PyObject* name, std::initializer_list<py::handle> args,
                       PyObject* kwnames) {
    return or_throw(try_call_method(self, name, args, kwnames));
}

py::object call_method(py::handle self, PyObject* name, PyObject* const* args, size_t count,
                       PyObject* kwnames) {
    return or_throw(try_call_method(self, name, args, count, kwnames));
}

py::object import(const char* module) { return steal_or_throw(PyImport_ImportModule(module)); }

py::object lookup(py::handle globals, PyObject* name) {
    PyObject* value = PyDict_GetItemWithError(globals.ptr(), name);
    // NULL without an error means the name is absent; NULL with one means the lookup itself
    // failed, and then the builtins are not tried.
    if (!value && !PyErr_Occurred()) value = PyDict_GetItemWithError(PyEval_GetBuiltins(), name);
    if (!value) {
        if (!PyErr_Occurred()) PyErr_Format(PyExc_NameError, "name '%U' is not defined", name);
        throw PythonError();
    }
    // Dict lookups lend their reference, so the result takes one of its own.
    return py::reinterpret_borrow<py::object>(value);
}

py::object attr(py::handle obj, PyObject* name) {
    return steal_or_throw(PyObject_GetAttr(obj.ptr(), name));
}

void set_attr(py::handle obj, PyObject* name, py::handle value) {
    if (PyObject_SetAttr(obj.ptr(), name, value.ptr()) < 0) throw rt::PythonError();
}

py::object dict_get(py::handle dict, PyObject* key) {
    PyObject* value = PyDict_GetItemWithError(dict.ptr(), key);
    if (!value && PyErr_Occurred()) throw rt::PythonError();
    // Borrowing NULL gives an empty object, which is how a missing key is reported.
    return py::reinterpret_borrow<py::object>(value);
}

bool truthy(py::handle value) {
    int result = PyObject_IsTrue(value.ptr());
    if (result < 0) throw rt::PythonError();
    return result != 0;
}

bool contains(py::handle container, py::handle value) {
    int found = PySequence_Contains(container.ptr(), value.ptr());
    if (found < 0) throw rt::PythonError();
    return found != 0;
}

py::object error_of(py::handle type, py::handle arg) {
    py::object error = try_call(type, {arg});
    // If building the exception failed, that failure is already pending and stays in place. The
    // type is read from the object made, since calling `type` need not yield an exact instance of
    // it.
    if (error) PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
    return py::object();
}

void raise(py::handle type, py::handle arg) {
    py::object error = call(type, {arg});
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
    throw rt::PythonError();
}

void raise(PyObject* type, const char* message) {
    PyErr_SetString(type, message);
    throw rt::PythonError();
}

}  // namespace rt
