// Native fast paths for the kit's helpers that every call goes through: URL joining and the
// query map. Each runs only while the calling module's name still refers to the kit's own
// helper; a name that a caller or test has rebound is always called as it is.
#pragma once

#include "runtime/module.hpp"

#include <initializer_list>
#include <string>

namespace rt {

// Notes the kit's `join_url_parts` and `get_params` as the module bound them at set-up.
void note_kit_helpers(const Namespace& ns);

// join_url_parts(*parts), the module's name looked up now.
py::object join_url(const Call& c, std::initializer_list<py::handle> parts);

// The key under which the kit's get_params sends the parameter `name`: camelCase, a trailing
// underscore dropped ("order_by" -> "orderBy", "len_" -> "len").
std::string query_key(const std::string& name);

// The module's `get_params` when a caller has rebound it, else an empty object: while it is
// the kit's own, a caller may build the map itself: every parameter but self and the
// excluded, None values left out, keys by query_key.
py::object rebound_get_params(const Call& c);

}  // namespace rt
