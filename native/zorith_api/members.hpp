// The member groups that only the identity-platform module has.
#pragma once

#include "zorith_api/common/members.hpp"

namespace zorith {

rt::Members organization_members();  // organisation users, organisations, users, zones
rt::Members admin_members();         // failure switches, system-administrator views
rt::Members saml_members();          // SAML configuration and certificates

// The parameters of the paged lists.
inline constexpr const char* kPaging =
    "offset=None, page=None, size=None, paged=None, search=None, sort_sorted=None, "
    "sort_unsorted=None, unpaged=None";

// The paged lists' query: get_params without the sort flags, which go out under dotted keys,
// and only when given.
inline auto paged_query() {
    return [](rt::Row& r) {
        rt::row::query_except("sort_sorted", "sort_unsorted")(r);
        rt::row::query_add_given(
            {{"sort.sorted", "sort_sorted"}, {"sort.unsorted", "sort_unsorted"}})(r);
    };
}

}  // namespace zorith
