// Filling a module namespace in order: imports, constants and classes made by type().
#pragma once

#include "runtime/doc.hpp"
#include "runtime/function.hpp"

#include <initializer_list>
#include <vector>

namespace rt {

class Namespace;

// One entry of a class body, in definition order.
struct Member {
    enum class Kind { method, property, value };

    const char* name = nullptr;
    const char* signature = "";  // the parameters after self
    Impl impl = nullptr;
    Doc doc;
    Kind kind = Kind::method;
    const void* data = nullptr;  // handed to `prepare`, or to the implementation as is
    // Turns `data` into what the function carries (made once, when the member is made).
    void* (*prepare)(const void* data, py::handle globals) = nullptr;
    void (*free_data)(void*) = nullptr;
    // Kind::value: the class attribute, built from the module namespace.
    py::object (*value)(const Namespace& ns) = nullptr;
};

using Members = std::vector<Member>;

Member method(const char* name, const char* signature, Impl impl, Doc doc = {});
Member property(const char* name, Impl getter, Doc doc = {});
Member value(const char* name, py::object (*build)(const Namespace& ns));

class Namespace {
public:
    explicit Namespace(PyObject* module);

    py::handle dict() const { return dict_; }
    py::handle module_name() const { return module_name_; }

    // How the members of the classes and functions made from now on are documented.
    void set_doc_style(const DocStyle& style) { style_ = style; }

    // import <module>; binds the top-level package name ("urllib.parse" binds "urllib").
    void import(const char* module);
    // from <module> import <names>; `level` 1 is a relative import from the own package.
    void import_from(const char* module, std::initializer_list<const char*> names, int level = 0);
    void set(const char* name, py::handle value);
    py::object get(const char* name) const;

    // type(name, bases, {__module__, __qualname__, __doc__, members...}), bound under `name`.
    // Bases are names in this namespace or builtins; `module_name` overrides __module__.
    py::object make_class(const char* name, std::initializer_list<const char*> bases,
                          const char* doc, const Members& members,
                          const char* module_name = nullptr);

    // A module-level function.
    py::object make_function(const char* name, const char* signature, Impl impl, Doc doc = {});

private:
    py::handle dict_;
    py::object module_name_;
    DocStyle style_;
};

using Setup = void (*)(Namespace&);

// The body of a module's exec slot: runs `setup`, turning C++ errors into Python ones.
int run_setup(PyObject* module, Setup setup);

}  // namespace rt

// Defines PyInit_<name> with multi-phase initialisation, so that the package context
// (__name__, __package__, __spec__) is in place when the set-up's relative imports run.
#define RT_MODULE(NAME, DOC, SETUP)                                                   \
    static int NAME##_exec(PyObject* module) { return ::rt::run_setup(module, SETUP); } \
    static PyModuleDef_Slot NAME##_slots[] = {                                        \
        {Py_mod_exec, reinterpret_cast<void*>(NAME##_exec)}, {0, nullptr}};           \
    static PyModuleDef NAME##_def = {PyModuleDef_HEAD_INIT, #NAME, DOC, 0, nullptr,   \
                                     NAME##_slots, nullptr, nullptr, nullptr};        \
    extern "C" PYBIND11_EXPORT PyObject* PyInit_##NAME() { return PyModuleDef_Init(&NAME##_def); }
