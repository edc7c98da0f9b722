/*
 * Collects UTF-8 bytes into one Python str and gives UTF-8 views of Python values. Bytes gather in
 * inline_ until the total passes kInline, then move to heap_; size_ counts them in both places.
 * The append methods keep ascii_ up to date, and str() uses it to choose between a plain copy and
 * a decode. TextOf works separately and calls decimal() for ints that fit a long.
 */
#include "runtime/text.hpp"

#include <cstring>

namespace rt {

// Returns where the next `more` bytes go but leaves size_ alone, so the caller must write them and
// then advance size_. With 250 bytes inline and 10 more, needed is 260: heap_ reserves 520, takes
// over the 250 and grows to 260, and the result points at index 250.
char* TextBuilder::reserve(size_t more) {
    size_t needed = size_ + more;
    if (heap_.empty() && needed <= kInline) return inline_ + size_;
    if (heap_.empty()) {
        heap_.reserve(needed * 2);
        heap_.assign(inline_, size_);
    }
    heap_.resize(needed);
    return &heap_[size_];
}

void TextBuilder::append_ascii(std::string_view text) {
    std::memcpy(reserve(text.size()), text.data(), text.size());
    size_ += text.size();
}

void TextBuilder::append(std::string_view text) {
    if (ascii_)
        for (unsigned char c : text)
            if (c >= 0x80) {
                // The flag stays false from here on, so later pieces skip the scan.
                ascii_ = false;
                break;
            }
    append_ascii(text);
}

void TextBuilder::append(char c) {
    *reserve(1) = c;
    ascii_ = ascii_ && static_cast<unsigned char>(c) < 0x80;
    ++size_;
}

py::str TextBuilder::str() const {
    PyObject* result;
    if (ascii_) {
        // A maximum character of 127 gives one byte per character, which is what lets the bytes be
        // copied in unchanged.
        result = PyUnicode_New(static_cast<Py_ssize_t>(size_), 127);
        if (result) std::memcpy(PyUnicode_DATA(result), data(), size_);
    } else {
        // The null error mode is strict: malformed UTF-8 raises instead of being replaced.
        result = PyUnicode_DecodeUTF8(data(), static_cast<Py_ssize_t>(size_), nullptr);
    }
    if (!result) throw PythonError();
    return py::reinterpret_steal<py::str>(result);
}

size_t decimal(long value, char* out) {
    char reversed[24];
    size_t n = 0;
    // In unsigned arithmetic, so that the lowest long negates.
    unsigned long magnitude = value < 0 ? 0UL - static_cast<unsigned long>(value)
                                        : static_cast<unsigned long>(value);
    // Runs at least once, so 0 gives "0". For -120 it collects "021", which is written backwards
    // after the sign: "-120", size 4, with no terminating null.
    do {
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    size_t size = 0;
    if (value < 0) out[size++] = '-';
    while (n) out[size++] = reversed[--n];
    return size;
}

TextOf::TextOf(py::handle value) {
    PyObject* object = value.ptr();
    if (PyLong_CheckExact(object)) {
        int overflow = 0;
        long number = PyLong_AsLongAndOverflow(object, &overflow);
        // An int too big for a long sets overflow without raising, and goes through str() below.
        if (!overflow) {
            size_ = decimal(number, digits_);
            data_ = digits_;
            return;
        }
    }
    if (!PyUnicode_CheckExact(object)) {
        PyObject* text = PyObject_Str(object);
        if (!text) throw PythonError();
        // data_ will point into this new str, so it must live as long as this object. An exact str
        // is not held: the caller keeps it alive while the view is in use.
        held_ = py::reinterpret_steal<py::object>(text);
        object = text;
    }
    Py_ssize_t size = 0;
    data_ = PyUnicode_AsUTF8AndSize(object, &size);
    if (!data_) throw PythonError();
    size_ = static_cast<size_t>(size);
}

}  // namespace rt
