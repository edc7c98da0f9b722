/*
 * Fills a Python module's namespace from C++ and builds its functions and classes. run_setup wraps
 * the module's dict in a Namespace and hands it to the set-up function, whose imports, constants
 * and classes are bound in the order it makes them. Later steps look names up in that same dict,
 * so a base class or constant has to be bound before the class that uses it. Failures travel as
 * C++ exceptions until run_setup turns them into a Python error.
 */
#include "runtime/module.hpp"

#include <string>
#include <utility>

namespace rt {

Member method(const char* name, const char* signature, Impl impl, Doc doc) {
    Member member;
    member.name = name;
    member.signature = signature;
    member.impl = impl;
    member.doc = std::move(doc);
    return member;
}

Member property(const char* name, Impl getter, Doc doc) {
    // A getter takes nothing but self, hence the empty signature.
    Member member = method(name, "", getter, std::move(doc));
    member.kind = Member::Kind::property;
    return member;
}

Member value(const char* name, py::object (*build)(const Namespace& ns)) {
    Member member;
    member.name = name;
    member.kind = Member::Kind::value;
    member.value = build;
    return member;
}

// The dict is borrowed from the module, so a Namespace must not outlive it; the name is an owned
// reference.
Namespace::Namespace(PyObject* module)
    : dict_(PyModule_GetDict(module)),
      module_name_(py::reinterpret_steal<py::object>(PyModule_GetNameObject(module))) {
    if (!module_name_) throw rt::PythonError();
}

void Namespace::import(const char* module) {
    // As `import a.b` does: a.b is imported, the name bound is a.
    py::object imported = rt::import(module);
    std::string top(module);
    top = top.substr(0, top.find('.'));
    // For "urllib.parse" the first import loads the submodule and this one fetches "urllib" to
    // bind. A name without a dot is already the top and needs no second import.
    if (top != module) imported = rt::import(top.c_str());
    set(top.c_str(), imported);
}

void Namespace::import_from(const char* module, std::initializer_list<const char*> names,
                            int level) {
    py::list fromlist;
    for (const char* name : names) fromlist.append(py::str(name));
    py::str module_name(module);
    // The module's own dict serves as the globals, from which a relative import learns its
    // package.
    py::object imported = py::reinterpret_steal<py::object>(PyImport_ImportModuleLevelObject(
        module_name.ptr(), dict_.ptr(), nullptr, fromlist.ptr(), level));
    if (!imported) throw rt::PythonError();
    for (const char* name : names) {
        PyObject* value = PyObject_GetAttrString(imported.ptr(), name);
        if (!value) {
            // The failed lookup's error is replaced by an ImportError, as a from-import statement
            // reports a missing name.
            PyErr_Clear();
            PyErr_Format(PyExc_ImportError, "cannot import name '%s' from '%s'", name, module);
            throw rt::PythonError();
        }
        py::object held = py::reinterpret_steal<py::object>(value);
        set(name, held);
    }
}

void Namespace::set(const char* name, py::handle value) {
    if (PyDict_SetItemString(dict_.ptr(), name, value.ptr()) < 0) throw rt::PythonError();
}

py::object Namespace::get(const char* name) const {
    py::str key(name);
    return lookup(dict_, key.ptr());
}

namespace {

py::object member_function(const Member& member, const std::string& qualname,
                           const DocStyle& style, py::handle globals, py::handle module_name) {
    std::string signature = "self";
    // "x, y=0" becomes "self, x, y=0", and an empty or null signature stays "self".
    if (member.signature && *member.signature) signature += std::string(", ") + member.signature;
    std::string doc;
    bool documented = compose_doc(member.doc, qualname.c_str(), member.signature, style, 8, doc);
    // The spec only points into the local strings, which therefore have to live until
    // make_function returns.
    FunctionSpec spec{member.name, qualname.c_str(), signature.c_str(),
                      documented ? doc.c_str() : nullptr, member.impl};
    // Prepared data belongs to this one function and is released with it through free_data.
    // Without `prepare` the member's pointer is passed on as it is and free_data stays null, so
    // the function does not release it.
    if (member.prepare) {
        spec.data = member.prepare(member.data, globals);
        spec.free_data = member.free_data;
    } else {
        spec.data = const_cast<void*>(member.data);
    }
    return ::rt::make_function(spec, globals, module_name);
}

}  // namespace

py::object Namespace::make_class(const char* name, std::initializer_list<const char*> bases,
                                 const char* doc, const Members& members,
                                 const char* module_name) {
    py::tuple base_tuple(bases.size());
    size_t i = 0;
    for (const char* base : bases) base_tuple[i++] = get(base);
    py::object class_module = module_name ? py::str(module_name) : module_name_;

    py::dict body;
    body["__module__"] = class_module;
    body["__qualname__"] = py::str(name);
    body["__doc__"] = doc ? py::object(py::str(doc)) : py::object(py::none());
    for (const Member& member : members) {
        py::object entry;
        if (member.kind == Member::Kind::value) {
            // The builder sees the namespace as filled so far, without the class being made.
            entry = member.value(*this);
        } else {
            entry = member_function(member, std::string(name) + "." + member.name, style_,
                                    dict_, class_module);
            if (member.kind == Member::Kind::property)
                entry = call(get("property"), {entry});
        }
        // Insertion order becomes the class's definition order. For a name given twice the later
        // entry wins but keeps the earlier position.
        if (PyDict_SetItemString(body.ptr(), member.name, entry.ptr()) < 0)
            throw rt::PythonError();
    }
    // Calling `type` itself lets Python work out the metaclass from the bases and run hooks such
    // as __set_name__.
    py::object cls = call(reinterpret_cast<PyObject*>(&PyType_Type),
                          {py::str(name), base_tuple, body});
    set(name, cls);
    return cls;
}

py::object Namespace::make_function(const char* name, const char* signature, Impl impl,
                                    Doc doc) {
    std::string text;
    bool documented = compose_doc(doc, name, signature, style_, 4, text);
    FunctionSpec spec{name, name, signature, documented ? text.c_str() : nullptr, impl};
    py::object fn = ::rt::make_function(spec, dict_, module_name_);
    set(name, fn);
    return fn;
}

int run_setup(PyObject* module, Setup setup) {
    // The runtime keeps interpreter objects in process-wide statics and takes the GIL through
    // the PyGILState API, which waits forever in a subinterpreter: refuse to load there.
    if (PyInterpreterState_Get() != PyInterpreterState_Main()) {
        PyObject* name = PyModule_GetNameObject(module);
        // When even the name cannot be fetched, that call's own error is left pending, so -1 still
        // comes with an exception set.
        if (name) {
            PyErr_Format(PyExc_ImportError,
                         "%U cannot be imported in a subinterpreter; import it in the main "
                         "interpreter",
                         name);
            Py_DECREF(name);
        }
        return -1;
    }
    try {
        prepare_error_objects();
        Namespace ns(module);
        setup(ns);
        return 0;
    } catch (...) {
        // A C++ exception must not cross into the interpreter's C code, so each one ends here as a
        // pending Python error and -1.
        set_python_error();
    }
    return -1;
}

}  // namespace rt
