// What the identity-platform and accounts modules share: one source set, built into both, with
// each module's differences handed in as a Settings value.
#pragma once

#include "runtime/endpoint.hpp"
#include "runtime/module.hpp"

#include <initializer_list>

namespace zorith {

namespace py = pybind11;

// What one module of the pair makes differently.
struct Settings {
    const char* module_name;       // "sdk.zorith_api": every class and member reports it
    const char* short_name;        // "zorith_api", in cross-references of the documentation
    const char* requested_by;      // the "X-Requested-By" value of both header maps
    const char* version_constant;  // the name of the default API version constant
    const char* init_signature;    // the constructor's, whose default names that constant
    bool post_wraps_data;          // _post sends a non-string body as {"data": body}
};

// Imports, constants and the two classes; `members` are the client's, in definition order.
void setup(rt::Namespace& ns, const Settings& settings, const rt::Members& members);

rt::Members client_members(const Settings& settings);     // __init__, login, logout
rt::Members transport_members(const Settings& settings);  // _delete, _get, _post, _put,
                                                          // _handle_http_error
rt::Members current_user_members();                       // get_current_user
rt::Members event_log_members();  // event log, releases and distributions

// The identity platform's apps.
inline constexpr rt::App kSecurity{"security"};
inline constexpr rt::App kEntitlements{"entitlements"};

// Rows fill the version segment from the client's `_api_version`.
std::vector<rt::Row> versioned(std::vector<rt::Row> rows);

// The descriptions of the parameters that many members share.
const rt::Glossary& glossary();

}  // namespace zorith
