// A private module for the runtime's own tests: each function hands its arguments to one piece
// of the runtime (the def-line parser, argument binding, path templates, documentation, member
// order, a module's set-up), which the client modules only reach with their fixed tables.
#include "runtime/members.hpp"
#include "runtime/module.hpp"
#include "runtime/path.hpp"
#include "runtime/signature.hpp"

#include <deque>
#include <string>
#include <vector>

namespace probe {
namespace {

namespace py = pybind11;

std::string utf8(py::handle value) {
    const char* text = PyUnicode_AsUTF8(value.ptr());
    if (!text) throw rt::PythonError();
    return text;
}

// parameters(signature): [(name, default text or None), ...] as the def-line parser reads them.
py::object parameters(const rt::Call& c) {
    py::list out;
    for (const rt::Parameter& parameter : rt::split_signature(utf8(c[0]).c_str())) {
        py::object default_text = py::none();
        if (parameter.has_default) default_text = py::str(parameter.default_text);
        out.append(rt::tuple_of({py::str(parameter.name), default_text}));
    }
    return std::move(out);
}

// What a made function answers: the arguments as they were bound, defaults applied.
py::object bound_arguments(const rt::Call& c) { return c.locals(); }

// function(signature): a native function with that parameter list.
py::object function(const rt::Call& c) {
    std::string signature = utf8(c[0]);
    rt::FunctionSpec spec{"probe", "probe", signature.c_str(), nullptr, bound_arguments};
    return rt::make_function(spec, c.globals(), c.global(RT_NAME("__name__")));
}

// fill(template, version, ids): the endpoint a row would send to.
py::object fill(const rt::Call& c) {
    rt::PathTemplate path(utf8(c[0]).c_str());
    std::vector<PyObject*> ids;
    for (py::handle id : c[2]) ids.push_back(id.ptr());
    return path.fill(c[1], ids.data(), ids.size());
}

// (name, type, text) triples as terms; `keep` holds the texts the terms point into.
rt::Glossary terms_of(py::handle triples, std::deque<std::string>& keep) {
    rt::Glossary terms;
    if (triples.is_none()) return terms;
    for (py::handle triple : triples) {
        const char* parts[3];
        for (int i = 0; i < 3; ++i) {
            keep.push_back(utf8(py::reinterpret_borrow<py::tuple>(triple)[i]));
            parts[i] = keep.back().c_str();
        }
        terms.push_back({parts[0], parts[1], parts[2]});
    }
    return terms;
}

// compose(summary, signature, note, returns, args, terms, glossary): a member's documentation
// as a class body holds it, or None for a member without one.
py::object compose(const rt::Call& c) {
    enum { summary, signature, note, returns, args, terms, glossary };
    std::deque<std::string> keep;
    auto text_or_null = [&](size_t i) -> const char* {
        if (c[i].is_none()) return nullptr;
        keep.push_back(utf8(c[i]));
        return keep.back().c_str();
    };
    rt::Doc doc;
    doc.summary = text_or_null(summary);
    doc.note = text_or_null(note);
    doc.returns = text_or_null(returns);
    doc.args = terms_of(c[args], keep);
    rt::Glossary group = terms_of(c[terms], keep);
    rt::Glossary module = terms_of(c[glossary], keep);
    doc.terms = &group;
    std::string out;
    if (!rt::compose_doc(doc, "probe", utf8(c[signature]).c_str(), {"probe", &module}, 8, out))
        return py::none();
    return py::str(out);
}

rt::Member member(const char* name, const char* signature = "") {
    return rt::method(name, signature, bound_arguments);
}

const rt::Glossary kGlossary = {{"known", "str", "A described parameter."}};

// Set-ups that a module's load may meet, sound and faulty.
void sound(rt::Namespace& ns) {
    ns.set_doc_style({"probe", &kGlossary});
    rt::Doc doc;
    doc.summary = "A documented member.";
    ns.make_class("Made", {"object"}, nullptr,
                  rt::in_order({"second", "first"},
                               {{rt::method("first", "known", bound_arguments, doc)},
                                {member("second")}}));
}
void undescribed_parameter(rt::Namespace& ns) {
    ns.set_doc_style({"probe", &kGlossary});
    rt::Doc doc;
    doc.summary = "A member with a parameter nobody describes.";
    ns.make_class("Made", {"object"}, nullptr,
                  {rt::method("run", "known, unknown", bound_arguments, doc)});
}
void listed_not_defined(rt::Namespace& ns) {
    ns.make_class("Made", {"object"}, nullptr, rt::in_order({"a", "b"}, {{member("a")}}));
}
void defined_not_listed(rt::Namespace& ns) {
    ns.make_class("Made", {"object"}, nullptr,
                  rt::in_order({"a"}, {{member("a")}, {member("b")}}));
}
void defined_twice(rt::Namespace& ns) {
    ns.make_class("Made", {"object"}, nullptr,
                  rt::in_order({"a"}, {{member("a")}, {member("a")}}));
}
void refused_signature(rt::Namespace& ns) {
    ns.make_class("Made", {"object"}, nullptr, {member("run", "first=1, second")});
}

struct Named {
    const char* name;
    rt::Setup setup;
};
const Named kSetups[] = {
    {"sound", sound},
    {"undescribed_parameter", undescribed_parameter},
    {"listed_not_defined", listed_not_defined},
    {"defined_not_listed", defined_not_listed},
    {"defined_twice", defined_twice},
    {"refused_signature", refused_signature},
};

// load(kind): a new module filled by that set-up, or the error its load raises.
py::object load(const rt::Call& c) {
    std::string kind = utf8(c[0]);
    for (const Named& named : kSetups) {
        if (kind != named.name) continue;
        py::object module = py::reinterpret_steal<py::object>(PyModule_New("_runtime_probe_load"));
        if (!module) throw rt::PythonError();
        if (rt::run_setup(module.ptr(), named.setup) < 0) throw rt::PythonError();
        return module;
    }
    rt::raise(PyExc_KeyError, py::str(c[0]));
}

void setup(rt::Namespace& ns) {
    ns.set("LIMIT", py::int_(7));
    ns.make_function("parameters", "signature", parameters);
    ns.make_function("function", "signature", function);
    ns.make_function("fill", "template, version, ids", fill);
    ns.make_function("compose",
                     "summary, signature, note=None, returns=None, args=None, terms=None, "
                     "glossary=None",
                     compose);
    ns.make_function("load", "kind", load);
}

}  // namespace
}  // namespace probe

RT_MODULE(_runtime_probe, "Entry points into the runtime, for its own tests.", probe::setup)
