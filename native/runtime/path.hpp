// Endpoint paths: "/v{}/pipeline/{}/status" filled with the API version and encoded ids.
#pragma once

#include "runtime/python.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class TextBuilder;

class PathTemplate {
public:
    // "{}" placeholders count up from 0; "{0}", "{1}" name their position. The first one
    // takes the version; a template without any takes nothing.
    explicit PathTemplate(const char* text);

    size_t placeholders() const { return placeholders_; }

    // The version goes in as its str(); every id after it as one encoded path segment.
    py::str fill(py::handle version, const PyObject* const* ids, size_t count) const;
    py::str fill(py::handle version, std::initializer_list<py::handle> ids) const;
    // With a version the caller gave for one call: encoded as one segment, as an id is.
    py::str fill_given_version(py::handle version, std::initializer_list<py::handle> ids) const;
    py::str fill_given_version(py::handle version, const PyObject* const* ids,
                               size_t count) const;

private:
    static constexpr size_t kMaxValues = 8;  // ids after the version

    void append_literal(size_t i, TextBuilder& out) const;
    py::str fill_text(std::string_view version, const PyObject* const* ids, size_t count) const;
    static std::vector<const PyObject*> raw_ids(std::initializer_list<py::handle> ids);

    std::vector<std::string> literals_;  // literals_[i] precedes slot i; one more at the end
    std::vector<size_t> slots_;
    size_t placeholders_ = 0;
    bool ascii_literals_ = true;

    // The text last made for a plain int version, in a template with no other value: rows
    // poll the same endpoint again and again. Never copied; outlives no interpreter.
    struct LastFill {
        PyObject* text = nullptr;
        long version = 0;
        LastFill() = default;
        LastFill(const LastFill&) {}
        LastFill& operator=(const LastFill&) { return *this; }
        ~LastFill() {
            if (text && Py_IsInitialized()) Py_DECREF(text);
        }
    };
    mutable LastFill last_;
};

// str(value) as one path segment: UTF-8, percent-encoded but for the characters a segment
// may hold. "." and ".." would move up the path, so they raise ValueError.
std::string encode_segment(py::handle value);

}  // namespace rt
