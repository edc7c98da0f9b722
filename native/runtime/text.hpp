// Building a short str from UTF-8 pieces without a heap allocation per piece: paths and URLs
// are made on every call.
#pragma once

#include "runtime/python.hpp"

#include <string>
#include <string_view>

namespace rt {

// Appends UTF-8 and makes one str of it at the end; all-ASCII text (the usual case) is copied
// straight into the new str.
class TextBuilder {
public:
    TextBuilder() = default;
    TextBuilder(const TextBuilder&) = delete;
    TextBuilder& operator=(const TextBuilder&) = delete;

    void append(std::string_view text);
    // Text known to be ASCII: a str that says so, or what this code wrote itself.
    void append_ascii(std::string_view text);
    void append(char c);
    size_t size() const { return size_; }
    bool ascii() const { return ascii_; }
    std::string_view view() const { return {data(), size_}; }

    py::str str() const;

private:
    const char* data() const { return heap_.empty() ? inline_ : heap_.data(); }
    char* reserve(size_t more);

    static constexpr size_t kInline = 256;
    char inline_[kInline];
    std::string heap_;  // used once the text outgrows inline_
    size_t size_ = 0;
    bool ascii_ = true;
};

// The decimal digits of `value` into `out` (at least 21 chars); the count written.
size_t decimal(long value, char* out);

// The UTF-8 of str(value). An exact int or str is read as it is, without a new object; any
// other value goes through str().
class TextOf {
public:
    explicit TextOf(py::handle value);
    TextOf(const TextOf&) = delete;
    TextOf& operator=(const TextOf&) = delete;

    std::string_view view() const { return {data_, size_}; }

private:
    char digits_[24];
    const char* data_ = nullptr;
    size_t size_ = 0;
    py::object held_;
};

}  // namespace rt
