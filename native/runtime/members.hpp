// Putting a class body together from the member groups of several files.
#pragma once

#include "runtime/module.hpp"

#include <initializer_list>

namespace rt {

// The members of `groups`, in the order `names` gives. A name no group defines, or a
// member that `names` leaves out, is a build fault and fails the module's load.
Members in_order(std::initializer_list<const char*> names, std::initializer_list<Members> groups);

}  // namespace rt
