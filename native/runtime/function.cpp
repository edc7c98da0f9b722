/*
 * Implements a Python function type whose body is native code. make_function and make_closure
 * parse a signature into names and defaults and store them in a FunctionObject. A call enters
 * function_vectorcall, which binds positional, keyword and default values into one slot per
 * parameter, and run then hands the slots to the implementation as a Call. Failures leave as a
 * null result with a Python error set, so no C++ exception reaches the interpreter. Attributes
 * such as __code__ and __defaults__ let Python's inspection tools treat the object like an
 * ordinary function.
 */
#include "runtime/function.hpp"

#include "runtime/signature.hpp"

#include <pthread.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace rt {

// The object owns a reference to each Python field that is set, and drops them in function_clear
// and function_dealloc. A new Python field must be set in new_function and released there too, and
// visited in function_traverse if it can be part of a cycle.
struct FunctionObject {
    PyObject_HEAD
    vectorcallfunc vectorcall;
    PyObject* name;
    PyObject* qualname;
    PyObject* module;
    PyObject* doc;
    PyObject* params;    // tuple of interned names
    PyObject* defaults;  // tuple, or nullptr for none
    PyObject* globals;
    PyObject* code;      // made on first access
    // Null until an attribute is stored on the function or its __dict__ is read; the interpreter
    // finds the field through tp_dictoffset.
    PyObject* dict;
    PyObject* captured;  // tuple an inner function was made with, or nullptr
    Py_ssize_t nparams;
    // Defaults belong to the last ndefaults parameters, so the first one with a default has index
    // nparams - ndefaults.
    Py_ssize_t ndefaults;
    Impl impl;
    void* data;
    // Called with data when the function is destroyed; null when there is nothing to free.
    void (*free_data)(void*);
};

size_t Call::size() const { return static_cast<size_t>(fn_->nparams); }
// Returns a borrowed reference that lives as long as the function.
PyObject* Call::param_name(size_t i) const { return PyTuple_GET_ITEM(fn_->params, i); }
const void* Call::data() const { return fn_->data; }
py::handle Call::globals() const { return fn_->globals; }
py::handle Call::captured(size_t i) const {
    // captured is null for a function from make_function, and also once the garbage collector has
    // cleared an inner function. Both raise here instead of reading through a null pointer.
    if (!fn_->captured) raise(PyExc_SystemError, "inner function called after it was cleared");
    return PyTuple_GET_ITEM(fn_->captured, static_cast<Py_ssize_t>(i));
}

py::object Call::global(PyObject* name) const { return lookup(fn_->globals, name); }

// Builds a new dict from parameter name to bound value, in signature order and with defaults
// filled in, much like Python's locals() at the start of a function. Changing it does not change
// the call's arguments.
py::dict Call::locals() const {
    py::dict result;
    for (Py_ssize_t i = 0; i < fn_->nparams; ++i)
        if (PyDict_SetItem(result.ptr(), PyTuple_GET_ITEM(fn_->params, i), args_[i]) < 0)
            throw rt::PythonError();
    return result;
}

namespace {

// Calls with up to this many parameters bind their arguments on the stack; longer signatures cost
// a heap allocation per call.
constexpr Py_ssize_t kInlineArgs = 32;
// Stack kept free below the deepest native call, for what that call itself runs.
constexpr size_t kStackReserve = 256 * 1024;

// The name the interpreter's own argument errors give: the qualified name from 3.10 on.
PyObject* error_name(FunctionObject* fn) {
#if PY_VERSION_HEX >= 0x030A0000
    return fn->qualname;
#else
    return fn->name;
#endif
}

std::string quoted_list(const std::vector<PyObject*>& names) {
    // CPython's form: 'a', 'a' and 'b', 'a', 'b', and 'c'
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        // For three names, i = 1 adds ", " and i = 2 adds ", and "; for exactly two, the only
        // separator is " and ".
        if (i > 0) out += names.size() == 2 ? " and " : (i + 1 == names.size() ? ", and " : ", ");
        out += "'";
        out += PyUnicode_AsUTF8(names[i]);
        out += "'";
    }
    return out;
}

// With three parameters, one default and four values given, the text reads "takes from 2 to 3
// positional arguments but 4 were given". The counts include `self`, as in Python's own errors.
// Returns null so that the caller can return the result directly.
PyObject* too_many_positional(FunctionObject* fn, Py_ssize_t given) {
    Py_ssize_t required = fn->nparams - fn->ndefaults;
    std::string takes;
    if (fn->ndefaults > 0)
        takes = "from " + std::to_string(required) + " to " + std::to_string(fn->nparams) +
                " positional arguments";
    else
        takes = std::to_string(fn->nparams) + " positional argument" +
                (fn->nparams == 1 ? "" : "s");
    PyErr_Format(PyExc_TypeError, "%U() takes %s but %zd %s given", error_name(fn), takes.c_str(),
                 given, given == 1 ? "was" : "were");
    return nullptr;
}

// Returns the parameter's index, -1 when there is none, or -2 when a comparison raised and its
// error is pending. The caller must tell the two negatives apart, or it would replace the pending
// error with its own.
Py_ssize_t find_param(FunctionObject* fn, PyObject* key) {
    // Parameter names are interned, and so are most keyword names from Python source, so comparing
    // pointers usually settles it. The second loop catches equal strings that are different
    // objects, such as keys built at run time and passed with **.
    for (Py_ssize_t i = 0; i < fn->nparams; ++i)
        if (PyTuple_GET_ITEM(fn->params, i) == key) return i;
    for (Py_ssize_t i = 0; i < fn->nparams; ++i) {
        int eq = PyObject_RichCompareBool(PyTuple_GET_ITEM(fn->params, i), key, Py_EQ);
        if (eq < 0) return -2;
        if (eq) return i;
    }
    return -1;
}

// The lowest address this thread's stack may reach, less a reserve for the calls that one
// more native level makes; 0 when it cannot be told. Read once per thread.
uintptr_t stack_floor() {
    thread_local uintptr_t floor = [] {
        uintptr_t low = 0;
        size_t size = 0;
#if defined(__linux__)
        pthread_attr_t attr;
        // A zero floor turns the stack check off for this thread and leaves only the interpreter's
        // depth count.
        if (pthread_getattr_np(pthread_self(), &attr) != 0) return uintptr_t{0};
        void* addr = nullptr;
        if (pthread_attr_getstack(&attr, &addr, &size) == 0) low = reinterpret_cast<uintptr_t>(addr);
        pthread_attr_destroy(&attr);
#elif defined(__APPLE__)
        size = pthread_get_stacksize_np(pthread_self());
        // macOS reports the high end of the stack, so the size is subtracted to get the low end;
        // the Linux call above gives the low end directly.
        low = reinterpret_cast<uintptr_t>(pthread_get_stackaddr_np(pthread_self())) - size;
#endif
        if (!low || !size) return uintptr_t{0};
        // A quarter of the stack caps the reserve, so a small stack is not mostly held back: 512
        // KiB reserves 128 KiB, while 8 MiB reserves the full 256 KiB.
        size_t reserve = size / 4 < kStackReserve ? size / 4 : kStackReserve;
        return low + reserve;
    }();
    return floor;
}

// The interpreter's recursion guard, and a C-stack check of our own: on a small thread stack
// or under a raised recursion limit the depth count alone lets the stack run out.
class RecursionGuard {
public:
    RecursionGuard() {
        // The address of a local variable stands for the current stack depth. The stack grows
        // downwards, so an address below the floor means that the reserve has been reached.
        char here;
        uintptr_t floor = stack_floor();
        if (floor && reinterpret_cast<uintptr_t>(&here) < floor) {
            PyErr_SetString(PyExc_RecursionError,
                            "maximum recursion depth exceeded (C stack nearly used up)");
            return;
        }
        // On failure the interpreter has already set RecursionError, so in both refusal cases the
        // caller only has to return null.
        entered_ = Py_EnterRecursiveCall(" while calling a Python object") == 0;
    }
    ~RecursionGuard() {
        // Leaving without having entered would unbalance the interpreter's depth count.
        if (entered_) Py_LeaveRecursiveCall();
    }
    bool entered() const { return entered_; }

private:
    bool entered_ = false;
};

// The border between native code and the interpreter. bound must hold a value for every parameter,
// since Call reads the slots by index; the references are borrowed. The result is a new reference,
// or null with an error set.
PyObject* run(FunctionObject* fn, PyObject* const* bound) {
    RecursionGuard guard;
    if (!guard.entered()) return nullptr;
    try {
        // An empty result passes on the error its implementation left pending.
        py::object result = fn->impl(Call(fn, bound));
        // A null result with no error set breaks the C API's contract, so a SystemError is put in
        // place of the missing error.
        if (!result && !PyErr_Occurred())
            PyErr_SetString(PyExc_SystemError, "native code failed without an error set");
        return result.release().ptr();
    } catch (PythonError&) {
        // PythonError says that the real error is already pending in the interpreter, so it is
        // left as it is.
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_SystemError, "native code failed without an error set");
    } catch (...) {
        // Other C++ exceptions are turned into a Python error here, since the interpreter's C
        // frames cannot handle them.
        set_python_error();
    }
    return nullptr;
}

// Binds a call as Python would. args holds the positional values first and then the keyword
// values, in the order of kwnames. For f(a, b, c=1) called as f(5, c=7), the slots become 5,
// empty, 7; b has no default, so the call fails with "missing 1 required positional argument:
// 'b'".
PyObject* function_vectorcall(PyObject* self, PyObject* const* args, size_t nargsf,
                              PyObject* kwnames) {
    auto* fn = reinterpret_cast<FunctionObject*>(self);
    // nargsf may carry a flag bit beside the count, so the count has to be read through this
    // macro.
    Py_ssize_t nargs = PyVectorcall_NARGS(nargsf);
    Py_ssize_t nkw = kwnames ? PyTuple_GET_SIZE(kwnames) : 0;
    if (nargs > fn->nparams) return too_many_positional(fn, nargs);

    PyObject* inline_slots[kInlineArgs];
    std::vector<PyObject*> heap_slots;
    PyObject** slots = inline_slots;
    if (fn->nparams > kInlineArgs) {
        heap_slots.resize(static_cast<size_t>(fn->nparams));
        slots = heap_slots.data();
    }
    // A null slot means "not given yet"; the duplicate check and the defaults below both rely on
    // it.
    for (Py_ssize_t i = 0; i < fn->nparams; ++i) slots[i] = i < nargs ? args[i] : nullptr;

    for (Py_ssize_t k = 0; k < nkw; ++k) {
        PyObject* key = PyTuple_GET_ITEM(kwnames, k);
        if (!PyUnicode_Check(key)) {
            PyErr_Format(PyExc_TypeError, "%U() keywords must be strings", error_name(fn));
            return nullptr;
        }
        Py_ssize_t index = find_param(fn, key);
        if (index == -2) return nullptr;
        if (index < 0) {
            PyErr_Format(PyExc_TypeError, "%U() got an unexpected keyword argument '%U'",
                         error_name(fn), key);
            return nullptr;
        }
        // The slot was filled by a positional value or an earlier keyword.
        if (slots[index]) {
            PyErr_Format(PyExc_TypeError, "%U() got multiple values for argument '%U'",
                         error_name(fn), key);
            return nullptr;
        }
        slots[index] = args[nargs + k];
    }

    Py_ssize_t first_default = fn->nparams - fn->ndefaults;
    // All missing names are collected before the error is raised, so that one message lists them
    // together.
    std::vector<PyObject*> missing;
    for (Py_ssize_t i = 0; i < fn->nparams; ++i) {
        if (slots[i]) continue;
        // Without defaults first_default equals nparams, so this branch is not taken and the null
        // defaults tuple is not read. For three parameters and one default, index 2 takes item 0.
        if (i >= first_default)
            slots[i] = PyTuple_GET_ITEM(fn->defaults, i - first_default);
        else
            missing.push_back(PyTuple_GET_ITEM(fn->params, i));
    }
    if (!missing.empty()) {
        PyErr_Format(PyExc_TypeError, "%U() missing %zd required positional argument%s: %s",
                     error_name(fn), static_cast<Py_ssize_t>(missing.size()),
                     missing.size() == 1 ? "" : "s", quoted_list(missing).c_str());
        return nullptr;
    }
    return run(fn, slots);
}

// Makes the function work as a method: access through an instance gives a bound method that passes
// the instance first, and access through the class gives the function itself.
PyObject* function_get(PyObject* self, PyObject* obj, PyObject*) {
    if (!obj || obj == Py_None) {
        Py_INCREF(self);
        return self;
    }
    return PyMethod_New(self, obj);
}

// Reports the references that can be part of a cycle, such as globals holding the function that
// refers back to them. The name strings and the tuple of parameter names cannot form one and are
// left out.
int function_traverse(PyObject* self, visitproc visit, void* arg) {
    auto* fn = reinterpret_cast<FunctionObject*>(self);
    Py_VISIT(fn->defaults);
    Py_VISIT(fn->globals);
    Py_VISIT(fn->dict);
    Py_VISIT(fn->doc);
    Py_VISIT(fn->captured);
    return 0;
}

// Breaks cycles for the collector, and also runs as the first half of function_dealloc. Py_CLEAR
// sets the field to null before dropping the reference, so code run by that release does not see a
// dying object.
int function_clear(PyObject* self) {
    auto* fn = reinterpret_cast<FunctionObject*>(self);
    Py_CLEAR(fn->defaults);
    Py_CLEAR(fn->globals);
    Py_CLEAR(fn->dict);
    Py_CLEAR(fn->doc);
    Py_CLEAR(fn->captured);
    return 0;
}

void function_dealloc(PyObject* self) {
    auto* fn = reinterpret_cast<FunctionObject*>(self);
    // Must come first: releasing the fields can start a collection, which must not visit an object
    // that is half torn down.
    PyObject_GC_UnTrack(self);
    function_clear(self);
    Py_CLEAR(fn->name);
    Py_CLEAR(fn->qualname);
    Py_CLEAR(fn->module);
    Py_CLEAR(fn->params);
    Py_CLEAR(fn->code);
    // Runs while the object's own memory is still valid, as both the callback and its argument are
    // read from it.
    if (fn->free_data) fn->free_data(fn->data);
    PyObject_GC_Del(self);
}

PyObject* function_repr(PyObject* self) {
    auto* fn = reinterpret_cast<FunctionObject*>(self);
    return PyUnicode_FromFormat("<function %U at %p>", fn->qualname, self);
}

// `__code__`: a code object with the parameters, for inspect.signature and help().
PyObject* make_code(FunctionObject* fn) {
    // For a function get with parameters self and id, the source is "def get(self, id): pass". It
    // is compiled and run in a scratch namespace just to take the code object. Defaults are left
    // out because __defaults__ supplies them.
    std::string source = "def ";
    source += PyUnicode_AsUTF8(fn->name);
    source += "(";
    for (Py_ssize_t i = 0; i < fn->nparams; ++i) {
        if (i) source += ", ";
        source += PyUnicode_AsUTF8(PyTuple_GET_ITEM(fn->params, i));
    }
    source += "): pass\n";
    std::string filename = "<";
    filename += PyUnicode_AsUTF8(fn->module);
    filename += ">";
    py::object module_code = py::reinterpret_steal<py::object>(
        Py_CompileString(source.c_str(), filename.c_str(), Py_file_input));
    if (!module_code) return nullptr;
    py::object scope = py::reinterpret_steal<py::object>(PyDict_New());
    if (!scope) return nullptr;
    PyObject* done = PyEval_EvalCode(module_code.ptr(), scope.ptr(), scope.ptr());
    if (!done) return nullptr;
    Py_DECREF(done);
    // A borrowed reference: scope keeps the temporary function alive until its code object has
    // been taken.
    PyObject* function = PyDict_GetItemWithError(scope.ptr(), fn->name);
    if (!function) return nullptr;
    PyObject* code = PyObject_GetAttrString(function, "__code__");
    if (!code) return nullptr;
#if PY_VERSION_HEX >= 0x030B0000
    // From 3.11 on a code object has its own qualified name, which for this top-level def would be
    // the bare name. Code objects cannot be changed, so replace() makes a copy with the function's
    // real one.
    PyObject* replace = PyObject_GetAttrString(code, "replace");
    Py_DECREF(code);
    if (!replace) return nullptr;
    py::object kwargs = py::reinterpret_steal<py::object>(PyDict_New());
    if (!kwargs || PyDict_SetItemString(kwargs.ptr(), "co_qualname", fn->qualname) < 0) {
        Py_DECREF(replace);
        return nullptr;
    }
    py::object empty = py::reinterpret_steal<py::object>(PyTuple_New(0));
    code = PyObject_Call(replace, empty.ptr(), kwargs.ptr());
    Py_DECREF(replace);
#endif
    return code;
}

PyObject* get_code(PyObject* self, void*) {
    auto* fn = reinterpret_cast<FunctionObject*>(self);
    // Built on first access and then kept, so later reads give the same object. A failure leaves
    // the field null, and the next access tries again.
    if (!fn->code) {
        fn->code = make_code(fn);
        if (!fn->code) return nullptr;
    }
    Py_INCREF(fn->code);
    return fn->code;
}

PyObject* get_defaults(PyObject* self, void*) {
    auto* fn = reinterpret_cast<FunctionObject*>(self);
    // Python shows a function without defaults as having None here, not an empty tuple.
    PyObject* value = fn->defaults ? fn->defaults : Py_None;
    Py_INCREF(value);
    return value;
}

PyObject* get_none(PyObject*, void*) { Py_RETURN_NONE; }
// A new dict at each access, so changes made to it are not kept.
PyObject* get_annotations(PyObject*, void*) { return PyDict_New(); }

// Each getter returns a new reference, as the attribute protocol requires. The table below gives
// these attributes no setter, which makes them read-only from Python.
#define RT_FIELD_GETTER(field)                                        \
    PyObject* get_##field(PyObject* self, void*) {                   \
        PyObject* value = reinterpret_cast<FunctionObject*>(self)->field; \
        Py_INCREF(value);                                             \
        return value;                                                 \
    }
RT_FIELD_GETTER(name)
RT_FIELD_GETTER(qualname)
RT_FIELD_GETTER(module)
RT_FIELD_GETTER(doc)
RT_FIELD_GETTER(globals)
#undef RT_FIELD_GETTER

PyGetSetDef function_getset[] = {
    {"__name__", get_name, nullptr, nullptr, nullptr},
    {"__qualname__", get_qualname, nullptr, nullptr, nullptr},
    {"__module__", get_module, nullptr, nullptr, nullptr},
    {"__doc__", get_doc, nullptr, nullptr, nullptr},
    {"__defaults__", get_defaults, nullptr, nullptr, nullptr},
    {"__kwdefaults__", get_none, nullptr, nullptr, nullptr},
    {"__globals__", get_globals, nullptr, nullptr, nullptr},
    {"__code__", get_code, nullptr, nullptr, nullptr},
    {"__annotations__", get_annotations, nullptr, nullptr, nullptr},
    {"__dict__", PyObject_GenericGetDict, PyObject_GenericSetDict, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject* function_type() {
    static PyTypeObject type = [] {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
        PyTypeObject t{PyVarObject_HEAD_INIT(nullptr, 0)};
#pragma GCC diagnostic pop
        t.tp_name = "sdk.native_function";
        t.tp_basicsize = sizeof(FunctionObject);
        t.tp_dealloc = function_dealloc;
        // Tells the interpreter where in each object to find the function pointer for fast calls;
        // new_function must fill that field.
        t.tp_vectorcall_offset = offsetof(FunctionObject, vectorcall);
        t.tp_repr = function_repr;
        // Calls that arrive with a tuple and dict are converted and sent through
        // function_vectorcall too, so the binding rules exist once.
        t.tp_call = PyVectorcall_Call;
        t.tp_getattro = PyObject_GenericGetAttr;
        // The method descriptor flag lets the interpreter run obj.method(x) by passing obj as the
        // first argument, without making a bound method for the call.
        t.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_HAVE_VECTORCALL |
                     Py_TPFLAGS_METHOD_DESCRIPTOR;
        t.tp_traverse = function_traverse;
        t.tp_clear = function_clear;
        t.tp_getset = function_getset;
        t.tp_descr_get = function_get;
        t.tp_dictoffset = offsetof(FunctionObject, dict);
        return t;
    }();
    static bool ready = false;
    if (!ready) {
        // ready stays false when this throws, so the next use tries again.
        if (PyType_Ready(&type) < 0) throw rt::PythonError();
        ready = true;
    }
    return &type;
}

}  // namespace

namespace {

// What tells one function from another of the same kind: made once for a member, and once per
// definition for an inner function.
struct Parts {
    // Each member holds its own reference, and new_function takes further ones, so one Parts can
    // serve many functions.
    py::object name;
    py::object qualname;
    py::object doc;
    py::object params;
    py::object defaults;  // empty for none
};

Parts make_parts(const char* name, const char* qualname, const char* signature, const char* doc,
                 py::handle globals) {
    Signature parsed = parse_signature(signature, globals);
    Parts parts{py::reinterpret_steal<py::object>(intern(name)),
                py::reinterpret_steal<py::object>(PyUnicode_FromString(qualname)),
                doc ? py::reinterpret_steal<py::object>(PyUnicode_FromString(doc))
                    : py::reinterpret_borrow<py::object>(Py_None),
                std::move(parsed.names), std::move(parsed.defaults)};
    // PyUnicode_FromString returns null on failure, for example on invalid UTF-8, with the error
    // already set.
    if (!parts.qualname || !parts.doc) throw rt::PythonError();
    return parts;
}

// Takes its own references to the parts, globals and module name, and takes over captured; an
// empty captured becomes a null field. The function then owns data and frees it through free_data.
py::object new_function(const Parts& parts, py::handle globals, py::handle module_name,
                        Impl impl, void* data, void (*free_data)(void*), py::object captured) {
    auto* fn = PyObject_GC_New(FunctionObject, function_type());
    if (!fn) throw rt::PythonError();
    // PyObject_GC_New leaves the fields below the object header uninitialised, so each must be set
    // before PyObject_GC_Track lets the collector visit the object.
    fn->vectorcall = function_vectorcall;
    fn->name = parts.name.inc_ref().ptr();
    fn->qualname = parts.qualname.inc_ref().ptr();
    fn->module = module_name.inc_ref().ptr();
    fn->doc = parts.doc.inc_ref().ptr();
    fn->params = parts.params.inc_ref().ptr();
    fn->nparams = PyTuple_GET_SIZE(fn->params);
    fn->defaults = parts.defaults ? parts.defaults.inc_ref().ptr() : nullptr;
    fn->ndefaults = parts.defaults ? PyTuple_GET_SIZE(fn->defaults) : 0;
    fn->globals = globals.inc_ref().ptr();
    fn->code = nullptr;
    fn->dict = nullptr;
    fn->captured = captured.release().ptr();
    fn->impl = impl;
    fn->data = data;
    fn->free_data = free_data;
    PyObject_GC_Track(fn);
    return py::reinterpret_steal<py::object>(reinterpret_cast<PyObject*>(fn));
}

// An inner function's parts, made on its member's first call and kept for the life of the
// process.
const Parts& inner_parts(const char* name, const char* qualname, const char* signature,
                         Impl impl, py::handle globals) {
    using Key = std::tuple<Impl, PyObject*, std::string>;  // the module's namespace lives on
    // Allocated once and not deleted, so no Python reference is dropped at process exit, when the
    // interpreter may already be gone. Map entries do not move on later inserts, which keeps the
    // returned references valid.
    static auto* const made = new std::map<Key, Parts>;
    // The same implementation under another qualified name or in another module's namespace gets
    // its own entry.
    Key key{impl, globals.ptr(), qualname};
    auto found = made->find(key);
    if (found != made->end()) return found->second;
    Parts parts = make_parts(name, qualname, signature, nullptr, globals);
    return made->emplace(std::move(key), std::move(parts)).first->second;
}

}  // namespace

// Makes a module or class member: its parts are built for this one function, and it has no
// captured values. spec.data belongs to the function once it is made.
py::object make_function(const FunctionSpec& spec, py::handle globals, py::handle module_name) {
    Parts parts;
    try {
        parts = make_parts(spec.name, spec.qualname, spec.signature, spec.doc, globals);
    } catch (...) {
        if (spec.free_data) spec.free_data(spec.data);  // the function would have owned it
        throw;
    }
    return new_function(parts, globals, module_name, spec.impl, spec.data, spec.free_data,
                        py::object());
}

// Runs each time the enclosing function defines its inner one, so only the object and its captured
// values are new. The defaults tuple is shared by all closures with the same key, whereas a Python
// def evaluates its defaults every time. Call::data() is null in these functions; their state is
// in captured.
py::object make_closure(const char* name, const char* qualname, const char* signature, Impl impl,
                        py::tuple captured, py::handle globals, py::handle module_name) {
    const Parts& parts = inner_parts(name, qualname, signature, impl, globals);
    return new_function(parts, globals, module_name, impl, nullptr, nullptr, std::move(captured));
}

}  // namespace rt
