#include "runtime/kit.hpp"

#include "runtime/text.hpp"

#include <string>
#include <string_view>

namespace rt {

namespace {

// The kit's helpers as the first module bound them; kept for the life of the process.
PyObject* kit_join_url_parts = nullptr;
PyObject* kit_get_params_function = nullptr;

bool refers_to(const Call& c, PyObject* name, PyObject* kit, py::object& bound) {
    bound = c.global(name);
    return kit && bound.ptr() == kit;
}

// The kit's rule on exact str parts: one "/" between two parts, None parts left out, inner
// parts that strip to nothing dropped. False for parts it does not cover.
bool join_plain(std::initializer_list<py::handle> parts, TextBuilder& out) {
    std::string_view texts[8];
    bool ascii = true;
    size_t n = 0;
    for (py::handle part : parts) {
        if (part.is_none()) continue;
        if (!PyUnicode_CheckExact(part.ptr()) || n == 8) return false;
        Py_ssize_t size = 0;
        const char* text = PyUnicode_AsUTF8AndSize(part.ptr(), &size);
        if (!text) {
            PyErr_Clear();  // a lone surrogate: the kit's own helper decides
            return false;
        }
        texts[n++] = std::string_view(text, static_cast<size_t>(size));
        ascii = ascii && PyUnicode_IS_ASCII(part.ptr());
    }
    bool first = true;
    for (size_t i = 0; i < n; ++i) {
        std::string_view text = texts[i];
        if (i > 0)
            while (!text.empty() && text.front() == '/') text.remove_prefix(1);
        if (i + 1 < n)
            while (!text.empty() && text.back() == '/') text.remove_suffix(1);
        if (text.empty() && i != 0 && i + 1 != n) continue;
        if (!first) out.append('/');
        if (ascii)
            out.append_ascii(text);
        else
            out.append(text);
        first = false;
    }
    return true;
}

}  // namespace

void note_kit_helpers(const Namespace& ns) {
    if (!kit_join_url_parts) kit_join_url_parts = ns.get("join_url_parts").release().ptr();
    if (!kit_get_params_function) kit_get_params_function = ns.get("get_params").release().ptr();
}

py::object join_url(const Call& c, std::initializer_list<py::handle> parts) {
    py::object helper;
    if (refers_to(c, RT_NAME("join_url_parts"), kit_join_url_parts, helper)) {
        TextBuilder joined;
        if (join_plain(parts, joined)) return joined.str();
    }
    return call(helper, parts);
}

std::string query_key(const std::string& name) {
    std::string text = name;
    if (!text.empty() && text.back() == '_') text.pop_back();
    std::string key;
    bool upper = false;
    for (char ch : text) {
        if (ch == '_') {
            upper = true;
            continue;
        }
        key.push_back(upper && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch);
        upper = false;
    }
    return key;
}

py::object rebound_get_params(const Call& c) {
    py::object helper;
    return refers_to(c, RT_NAME("get_params"), kit_get_params_function, helper) ? py::object()
                                                                               : helper;
}

}  // namespace rt
