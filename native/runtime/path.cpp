/*
 * Splits an endpoint pattern once into literal pieces and slot numbers, then joins them with
 * values on each fill. Unless the template has no placeholders or a cached text applies, a fill
 * ends in fill_text, which lays the values out in one buffer and copies each slot's range from
 * there. Ids pass through append_segment, the routine encode_segment also uses for a lone value.
 * Although fill is const, a plain int version without ids writes the mutable last_.
 */
#include "runtime/path.hpp"

#include "runtime/text.hpp"

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace rt {

// Keeps literals_ one longer than slots_: a literal, possibly empty, goes in before each slot and
// one more after the loop. "/v{}/pipeline/{}/status" gives "/v", "/pipeline/", "/status", slots 0
// and 1, and placeholders_ 2.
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
        // Explicit indexes do not advance next, so "{1}/{}" gives slots 1 and 0. Text that does
        // not begin as a number makes stoul throw.
        size_t slot = index.empty() ? next++ : std::stoul(index);
        literals_.push_back(literal);
        literal.clear();
        slots_.push_back(slot);
        // The highest slot plus one, not the number of slots: "{0}/{0}" needs a single value, used
        // twice.
        if (slot + 1 > placeholders_) placeholders_ = slot + 1;
        // Stops on the closing brace; the loop's ++p then steps past it.
        p = close;
    }
    literals_.push_back(literal);
    for (unsigned char c : std::string_view(text)) ascii_literals_ = ascii_literals_ && c < 0x80;
}

void PathTemplate::append_literal(size_t i, TextBuilder& out) const {
    if (ascii_literals_)
        out.append_ascii(literals_[i]);
    else
        out.append(literals_[i]);
}

namespace {

// The characters a path segment holds as they are: unreserved, sub-delims, ":" and "@".
struct SegmentSafe {
    bool table[256] = {};
    SegmentSafe() {
        for (int c = '0'; c <= '9'; ++c) table[c] = true;
        for (int c = 'a'; c <= 'z'; ++c) table[c] = true;
        for (int c = 'A'; c <= 'Z'; ++c) table[c] = true;
        // Neither "/" nor "%" is listed, so a slash inside an id cannot start a new segment, and
        // an id that already reads "%2F" comes out as "%252F".
        for (const char* p = "-._~!$&'()*+,;=:@"; *p; ++p) table[static_cast<unsigned char>(*p)] = true;
    }
};

void append_encoded(std::string_view raw, TextBuilder& out) {
    static const SegmentSafe safe;
    static const char kHex[] = "0123456789ABCDEF";
    // A byte grows to three characters at most, so a 128-byte slice cannot overrun this buffer.
    char chunk[3 * 128];
    while (!raw.empty()) {
        std::string_view part = raw.substr(0, 128);
        raw.remove_prefix(part.size());
        size_t n = 0;
        // Works on bytes, not characters, so a slice may end inside a UTF-8 sequence without harm:
        // "é" is C3 A9 and becomes "%C3%A9". Unsigned bytes keep the table index and the shift in
        // range.
        for (unsigned char c : part) {
            if (safe.table[c]) {
                chunk[n++] = static_cast<char>(c);
            } else {
                chunk[n++] = '%';
                chunk[n++] = kHex[c >> 4];
                chunk[n++] = kHex[c & 15];
            }
        }
        out.append_ascii(std::string_view(chunk, n));
    }
}

// One encoded segment; "." and ".." would move up the path.
void append_segment(py::handle value, TextBuilder& out) {
    TextOf text(value);
    std::string_view raw = text.view();
    // Encoding would leave both unchanged, since "." is in the safe table, so they are refused
    // outright. Only the whole value counts: "..." and "a.." pass.
    if (raw == "." || raw == "..") {
        PyErr_Format(PyExc_ValueError, "'%s' cannot be used as an id in a URL path",
                     std::string(raw).c_str());
        throw rt::PythonError();
    }
    append_encoded(raw, out);
}

}  // namespace

std::string encode_segment(py::handle value) {
    TextBuilder out;
    append_segment(value, out);
    return std::string(out.view());
}

py::str PathTemplate::fill(py::handle version, const PyObject* const* ids, size_t count) const {
    // Without placeholders the version is not even converted to text.
    if (placeholders_ == 0 && count == 0) {
        TextBuilder out;
        append_literal(0, out);
        return out.str();
    }
    long plain = 0;
    // The exact check keeps out bool and other int subclasses: True equals 1 as a number, yet its
    // text is "True".
    bool cacheable = count == 0 && PyLong_CheckExact(version.ptr());
    if (cacheable) {
        int overflow = 0;
        plain = PyLong_AsLongAndOverflow(version.ptr(), &overflow);
        cacheable = !overflow;
        if (cacheable && last_.text && last_.version == plain)
            return py::reinterpret_borrow<py::str>(last_.text);
    }
    TextOf text(version);
    py::str filled = fill_text(text.view(), ids, count);
    // Reached only when fill_text succeeded, so a failed fill leaves the earlier entry as it was.
    // inc_ref gives the cache its own reference beside the one returned.
    if (cacheable) {
        Py_XDECREF(last_.text);
        last_.text = filled.inc_ref().ptr();
        last_.version = plain;
    }
    return filled;
}

py::str PathTemplate::fill_given_version(py::handle version,
                                         std::initializer_list<py::handle> ids) const {
    std::vector<const PyObject*> values = raw_ids(ids);
    return fill_given_version(version, values.data(), values.size());
}

py::str PathTemplate::fill_given_version(py::handle version, const PyObject* const* ids,
                                         size_t count) const {
    TextBuilder encoded;
    // The TextOf temporary lives to the end of this statement, so its view holds while
    // append_encoded copies from it.
    append_encoded(TextOf(version).view(), encoded);
    return fill_text(encoded.view(), ids, count);
}

py::str PathTemplate::fill_text(std::string_view version, const PyObject* const* ids,
                                size_t count) const {
    if (count + 1 != placeholders_)
        throw std::logic_error("path template filled with the wrong number of values");
    // Must come before the loop below, which writes up to ends[count].
    if (count > kMaxValues) throw std::logic_error("path template with too many ids");
    // Each value's place in one buffer: the version first, then the encoded ids.
    TextBuilder values;
    values.append(version);
    // ends[i] is where value i stops and value i + 1 starts. Version "2" with ids "a b" and "c"
    // fills the buffer with "2a%20bc" and ends with 1, 6, 7, so slot 1 is the bytes from 1 up to
    // 6.
    size_t ends[kMaxValues + 1] = {values.size()};
    for (size_t i = 0; i < count; ++i) {
        append_segment(const_cast<PyObject*>(ids[i]), values);
        ends[i + 1] = values.size();
    }
    std::string_view all = values.view();
    TextBuilder out;
    for (size_t i = 0; i < slots_.size(); ++i) {
        size_t slot = slots_[i];
        size_t begin = slot == 0 ? 0 : ends[slot - 1];
        append_literal(i, out);
        if (values.ascii())
            out.append_ascii(all.substr(begin, ends[slot] - begin));
        else
            out.append(all.substr(begin, ends[slot] - begin));
    }
    append_literal(literals_.size() - 1, out);
    return out.str();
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
