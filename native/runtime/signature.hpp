// Parameter lists written as a Python def line reads them: "self, pipeline_id, rev=0".
#pragma once

#include "runtime/python.hpp"

#include <string>
#include <vector>

namespace rt {

struct Parameter {
    std::string name;
    std::string default_text;  // as written after "="; empty without a default
    bool has_default = false;
};

// The parameters of a def line, checked: each name an identifier, no parameter without a
// default after one with. Raises std::invalid_argument for a line Python would refuse.
std::vector<Parameter> split_signature(const char* text);

struct Signature {
    py::tuple names;     // interned parameter names
    py::object defaults; // tuple of the trailing defaults, or empty object for none
};

// Literal defaults are None, True, False, integers, floats and quoted strings; any other
// default is a name, looked up in `globals` and then the builtins when this runs.
Signature parse_signature(const char* text, py::handle globals);

}  // namespace rt
