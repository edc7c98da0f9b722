// The users of an organisation: creation, password change, listing, reading, update,
// deactivation and deletion.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Describes the user endpoints as a constant table, one row per member, and turns it into class
// members in user_members. A row joins the Python signature, HTTP verb, URL template and the
// parameters that fill the path or body. Each template has one placeholder more than path() has
// names: for get_user, org_id and user_id fill the last two, and the first, after "/v", is the
// version. Names in path() and body() must match the row's signature. The two terms here are
// missing from the shared glossary.
const rt::Glossary kUserTerms = {
    {"active", "bool", "Whether to list active users."},
    {"deleted", "bool", "Whether to list deleted users."},
};

// The password body goes to the transport like any other body and is never kept or shown.
const std::vector<rt::Row> kUserRows = {
    {"create_user", "org_id, body", Verb::PUT, kSecurity, "/v{}/organization/{}/users",
     path("org_id"), body("body"), doc("Create a user in an organization."),
     arg("body", "dict", "The new user, a UserJson document.")},
    {"update_user_password", "org_id, user_id, body", Verb::POST, kSecurity,
     "/v{}/organization/{}/user/{}/updatePassword", path("org_id", "user_id"), body("body"),
     doc("Change the password of a user."),
     arg("body", "dict", "The passwords, a PasswordsJson document.")},
    {"get_all_users",
     "org_id, offset=None, len=None, order_by=\"ID\", order=\"ASC\", active=None, "
     "filter_text=None, deleted=None, with_wrapper=False",
     Verb::GET, kSecurity, "/v{}/organization/{}/users", path("org_id"), query_except("org_id"),
     doc("Get the users of an organization.")},
    {"get_user", "org_id, user_id", Verb::GET, kSecurity, "/v{}/organization/{}/user/{}",
     path("org_id", "user_id"), doc("Get a user.")},
    {"update_user", "org_id, user_id, body", Verb::POST, kSecurity,
     "/v{}/organization/{}/user/{}", path("org_id", "user_id"), body("body"),
     doc("Update a user."), arg("body", "dict", "The user, a UserJson document.")},
    {"deactivate_users", "org_id, body", Verb::POST, kSecurity,
     "/v{}/organization/{}/users/deactivate", path("org_id"), body("body"),
     doc("Deactivate users."), arg("body", "list", "IDs of the users to deactivate.")},
    {"delete_user", "org_id, user_id", Verb::DELETE, kSecurity, "/v{}/organization/{}/user/{}",
     path("org_id", "user_id"), doc("Delete a user.")},
    {"delete_users", "org_id, body", Verb::POST, kSecurity, "/v{}/organization/{}/users/delete",
     path("org_id"), body("body"), doc("Delete users."),
     arg("body", "list", "IDs of the users to delete.")},
};

}  // namespace

// Passes the glossary by address, which works because both tables are namespace constants that
// live as long as the program. The eight names also stand in the in_order list of module.cpp, so a
// rename has to be made in both places.
rt::Members user_members() { return rt::members(kUserRows, &kUserTerms); }

}  // namespace hly
