/*
 * Encodes plain Python values straight into a std::string and falls back to Python's json.dumps
 * for the rest. json_body first checks that the module's dumps is the standard one, then
 * plain_json walks the value recursively through put_value. A false result means that the text so
 * far is discarded and, unless a Python error is pending, that dumps encodes the whole value again
 * from the start.
 */
#include "runtime/json.hpp"

#include "runtime/transport.hpp"

#include <cmath>
#include <string>

namespace rt {

namespace {

// Containers are written at depths 0 to 199, and one at depth 200 is turned down. This also ends
// the recursion on a list or dict that contains itself.
constexpr int kMaxDepth = 200;
constexpr char kHex[] = "0123456789abcdef";

// The encoder's ensure_ascii form: printable ASCII as it is, the rest as \uXXXX escapes
// (surrogate pairs above the basic plane).
void put_escape(std::string& out, Py_UCS4 unit) {
    char escape[6] = {'\\', 'u', kHex[(unit >> 12) & 0xf], kHex[(unit >> 8) & 0xf],
                      kHex[(unit >> 4) & 0xf], kHex[unit & 0xf]};
    out.append(escape, 6);
}

void put_string(std::string& out, PyObject* text) {
    Py_ssize_t length = PyUnicode_GET_LENGTH(text);
    int kind = PyUnicode_KIND(text);
    const void* data = PyUnicode_DATA(text);
    out.push_back('"');
    for (Py_ssize_t i = 0; i < length; ++i) {
        Py_UCS4 c = PyUnicode_READ(kind, data, i);
        // Control characters, DEL (0x7f) and everything above it fail this test and are escaped
        // below.
        if (c >= ' ' && c <= '~' && c != '\\' && c != '"') {
            out.push_back(static_cast<char>(c));
            continue;
        }
        switch (c) {
            case '\\': out.append("\\\\"); continue;
            case '"': out.append("\\\""); continue;
            case '\b': out.append("\\b"); continue;
            case '\f': out.append("\\f"); continue;
            case '\n': out.append("\\n"); continue;
            case '\r': out.append("\\r"); continue;
            case '\t': out.append("\\t"); continue;
            default: break;
        }
        if (c >= 0x10000) {
            Py_UCS4 v = c - 0x10000;
            put_escape(out, 0xd800 | ((v >> 10) & 0x3ff));
            put_escape(out, 0xdc00 | (v & 0x3ff));
        } else {
            put_escape(out, c);
        }
    }
    out.push_back('"');
}

bool put_float(std::string& out, PyObject* number) {
    double value = PyFloat_AS_DOUBLE(number);
    if (std::isnan(value)) {
        out.append("NaN");
    } else if (std::isinf(value)) {
        out.append(value > 0 ? "Infinity" : "-Infinity");
    } else {
        // float.__repr__, which the encoder uses.
        char* text = PyOS_double_to_string(value, 'r', 0, Py_DTSF_ADD_DOT_0, nullptr);
        // Here the error stays set, which lets plain_json tell a failure from a value that is
        // merely not covered.
        if (!text) return false;
        out.append(text);
        PyMem_Free(text);
    }
    return true;
}

// False: the value is not covered (no Python error is set then, but for memory errors).
bool put_value(std::string& out, PyObject* value, int depth) {
    if (value == Py_None) {
        out.append("null");
    } else if (value == Py_True) {
        out.append("true");
    } else if (value == Py_False) {
        out.append("false");
    } else if (PyUnicode_CheckExact(value)) {
        put_string(out, value);
    } else if (PyLong_CheckExact(value)) {
        int overflow = 0;
        long long number = PyLong_AsLongLongAndOverflow(value, &overflow);
        // -1 is also a valid number, so only a pending error makes it a failure. An int beyond 64
        // bits sets `overflow` without raising, and the value is left to json.dumps.
        if (overflow || (number == -1 && PyErr_Occurred())) {
            PyErr_Clear();
            return false;
        }
        out.append(std::to_string(number));
    } else if (PyFloat_CheckExact(value)) {
        return put_float(out, value);
    } else if (depth >= kMaxDepth) {
        // Tested after the scalars, so a string or number inside the deepest permitted container
        // is still written.
        return false;
    } else if (PyList_CheckExact(value) || PyTuple_CheckExact(value)) {
        Py_ssize_t size = PySequence_Fast_GET_SIZE(value);
        PyObject** items = PySequence_Fast_ITEMS(value);
        out.push_back('[');
        for (Py_ssize_t i = 0; i < size; ++i) {
            if (i) out.append(", ");
            if (!put_value(out, items[i], depth + 1)) return false;
        }
        out.push_back(']');
    } else if (PyDict_CheckExact(value)) {
        Py_ssize_t position = 0;
        PyObject *key, *item;
        bool first = true;
        out.push_back('{');
        // PyDict_Next lends its references and needs the dict unchanged during the walk; the
        // exact-type checks keep Python-level code of subclasses from running here.
        while (PyDict_Next(value, &position, &key, &item)) {
            if (!PyUnicode_CheckExact(key)) return false;
            if (!first) out.append(", ");
            first = false;
            put_string(out, key);
            out.append(": ");
            if (!put_value(out, item, depth + 1)) return false;
        }
        out.push_back('}');
    } else {
        return false;
    }
    return true;
}

// The standard json.dumps, found once; never released, like the module it belongs to.
PyObject* standard_dumps() {
    // If the import throws, the static stays uninitialised and the next call tries again.
    static PyObject* const dumps = attr(import("json"), RT_NAME("dumps")).release().ptr();
    return dumps;
}

}  // namespace

py::object plain_json(py::handle value) {
    std::string out;
    if (!put_value(out, value.ptr(), 0)) {
        if (PyErr_Occurred()) throw rt::PythonError();
        return py::object();
    }
    PyObject* bytes = PyBytes_FromStringAndSize(out.data(), static_cast<Py_ssize_t>(out.size()));
    if (!bytes) throw rt::PythonError();
    return py::reinterpret_steal<py::object>(bytes);
}

py::object json_body(const Call& c, py::handle value, py::handle hook) {
    py::object dumps = attr(c.global(RT_NAME("json")), RT_NAME("dumps"));
    // Compared by identity, so a wrapper around the standard function counts as patched and is
    // called.
    if (dumps.ptr() == standard_dumps()) {
        py::object fast = plain_json(value);
        if (fast) return fast;
    }
    // The hook matters only here: a value that plain_json covers holds nothing the encoder would
    // pass to it.
    py::object text = hook ? call(dumps, {value, hook}, RT_KWNAMES("default")) : call(dumps, {value});
    return utf8_body(text);
}

}  // namespace rt
