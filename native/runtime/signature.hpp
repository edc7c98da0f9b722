// Parameter lists written as a Python def line reads them: "self, pipeline_id, rev=0".
#pragma once

#include "runtime/python.hpp"

namespace rt {

struct Signature {
    py::tuple names;     // interned parameter names
    py::object defaults; // tuple of the trailing defaults, or empty object for none
};

// Literal defaults are None, True, False, integers, floats and quoted strings; any other
// default is a name, looked up in `globals` and then the builtins when this runs.
Signature parse_signature(const char* text, py::handle globals);

}  // namespace rt
