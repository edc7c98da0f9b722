#include "runtime/path.hpp"

#include <cctype>
#include <cstring>
#include <stdexcept>

namespace rt {

PathTemplate::PathTemplate(const char* text) {
    std::string literal;
    size_t next = 0;
    for (const char* p = text; *p; ++p) {
        if (*p != '{') {
            literal += *p;
            continue;
        }
        const char* close = std::strchr(p, '}');
        if (!close) throw std::invalid_argument(std::string("unclosed placeholder in ") + text);
        std::string index(p + 1, close);
        size_t slot = index.empty() ? next++ : std::stoul(index);
        literals_.push_back(literal);
        literal.clear();
        slots_.push_back(slot);
        if (slot + 1 > placeholders_) placeholders_ = slot + 1;
        p = close;
    }
    literals_.push_back(literal);
}

namespace {

// str(value), percent-encoded but for the characters a path segment may hold.
std::string percent_encoded(py::handle value, std::string& raw) {
    py::str text = py::str(value);
    Py_ssize_t size = 0;
    const char* utf8 = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (!utf8) throw rt::PythonError();
    raw.assign(utf8, static_cast<size_t>(size));
    static const char kSafe[] = "-._~!$&'()*+,;=:@";
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(raw.size());
    for (unsigned char c : raw) {
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c != 0 && std::strchr(kSafe, c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string encode_segment(py::handle value) {
    std::string raw;
    std::string out = percent_encoded(value, raw);
    if (raw == "." || raw == "..") {
        PyErr_Format(PyExc_ValueError, "'%s' cannot be used as an id in a URL path", raw.c_str());
        throw rt::PythonError();
    }
    return out;
}

py::str PathTemplate::fill(py::handle version, const PyObject* const* ids, size_t count) const {
    if (placeholders_ == 0 && count == 0) return py::str(literals_.back());
    return fill_text(static_cast<std::string>(py::str(version)), ids, count);
}

py::str PathTemplate::fill_given_version(py::handle version,
                                         std::initializer_list<py::handle> ids) const {
    std::vector<const PyObject*> values = raw_ids(ids);
    return fill_given_version(version, values.data(), values.size());
}

py::str PathTemplate::fill_given_version(py::handle version, const PyObject* const* ids,
                                         size_t count) const {
    std::string raw;
    return fill_text(percent_encoded(version, raw), ids, count);
}

py::str PathTemplate::fill_text(std::string version, const PyObject* const* ids,
                                size_t count) const {
    if (count + 1 != placeholders_)
        throw std::logic_error("path template filled with the wrong number of values");
    std::vector<std::string> values;
    values.reserve(placeholders_);
    values.push_back(std::move(version));
    for (size_t i = 0; i < count; ++i)
        values.push_back(encode_segment(const_cast<PyObject*>(ids[i])));
    std::string out;
    for (size_t i = 0; i < slots_.size(); ++i) {
        out += literals_[i];
        out += values[slots_[i]];
    }
    out += literals_.back();
    return py::str(out);
}

std::vector<const PyObject*> PathTemplate::raw_ids(std::initializer_list<py::handle> ids) {
    std::vector<const PyObject*> raw;
    raw.reserve(ids.size());
    for (py::handle id : ids) raw.push_back(id.ptr());
    return raw;
}

py::str PathTemplate::fill(py::handle version, std::initializer_list<py::handle> ids) const {
    std::vector<const PyObject*> raw = raw_ids(ids);
    return fill(version, raw.data(), raw.size());
}

}  // namespace rt
