// JSON text of plain values, made natively, byte for byte as json.dumps gives it.
#pragma once

#include "runtime/function.hpp"

namespace rt {

// json.dumps(value) as UTF-8 bytes, for a value made only of exact dicts with str keys, lists,
// tuples, str, int (within 64 bits), float, bool and None, nested less than 200 deep. An empty
// object for anything else (a subclass, another key type, an object for the encoder's hook,
// deep or circular data), which the caller then hands to json.dumps itself.
py::object plain_json(py::handle value);

// The body text of `value` as the module's json.dumps(value, **hook) encodes it, as UTF-8
// bytes. While the module's `json.dumps` is the standard one the text is made natively; a
// patched one is always called. `hook` is the encoder's `default` (or an empty handle).
py::object json_body(const Call& c, py::handle value, py::handle hook = py::handle());

}  // namespace rt
