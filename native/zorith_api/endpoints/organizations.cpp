// Organisation users, organisations, users, the terms of service, zones, and the
// system-administrator view of one organisation's users.
#include "zorith_api/members.hpp"

namespace zorith {
namespace {

using rt::Verb;
using namespace rt::row;

// Entries are keyed by parameter name, so "user" serves the two rows whose signature has a
// parameter spelled exactly that way, get_admin_org_user and update_admin_org_user. The user_id of
// the other rows is a different key and has no entry here. Renaming a parameter in a row means
// renaming its key too.
const rt::Glossary kTerms = {
    {"user", "str", "User ID."},
};

// Every path template has one more {} than its row names in path(): the first, after v, is the API
// version, and the rest take the path() names in order. That order is separate from the
// signature's: update_admin_org_user takes org, payload, user, yet with org 7 and user 42 the path
// ends in admin/orgs/7/users/42 while payload goes out as the body. A parameter used in the path
// must be kept out of the query, hence query_except("org") in the first row. In the paged rows,
// sort_sorted is sent as sort.sorted. Deletions are POSTs to a path ending in .delete.
const std::vector<rt::Row> kRows = versioned({
    {"get_admin_org_users", "org, page=None, search=None, size=None, sort=None", Verb::GET,
     kSecurity, "v{}/admin/orgs/{}/users", path("org"), query_except("org"),
     doc("Get the users of an organization.")},
    {"get_admin_org_user", "org, user", Verb::GET, kSecurity, "/v{}/admin/orgs/{}/users/{}",
     path("org", "user"), doc("Get a user of an organization.")},
    {"update_admin_org_user", "org, payload, user", Verb::POST, kSecurity,
     "/v{}/admin/orgs/{}/users/{}", path("org", "user"), body("payload"),
     doc("Update a user of an organization.")},
    {"get_org_users", kPaging, Verb::GET, kSecurity, "v{}/org-users", paged_query(),
     doc("Get the users of the current organization.")},
    {"get_org_user", "user_id", Verb::GET, kSecurity, "v{}/org-users/{}", path("user_id"),
     doc("Get a user of the current organization.")},
    {"update_org_user", "user_id, body", Verb::POST, kSecurity, "/v{}/org-users/{}",
     path("user_id"), body("body"), doc("Update a user of the current organization.")},
    {"delete_org_users", "body", Verb::POST, kSecurity, "/v{}/org-users.delete", body("body"),
     doc("Delete users of the current organization.")},
    {"delete_admin_org_users", "org_id, body", Verb::POST, kSecurity,
     "/v{}/admin/orgs/{}/users.delete", path("org_id"), body("body"),
     doc("Delete users of an organization.")},
    {"activate_org_users", "body", Verb::POST, kSecurity, "/v{}/org-users.activate", body("body"),
     doc("Activate users of the current organization.")},
    {"deactivate_org_users", "body", Verb::POST, kSecurity, "/v{}/org-users.deactivate",
     body("body"), doc("Deactivate users of the current organization.")},
    {"invite_org_users", "body", Verb::POST, kSecurity, "/v{}/org-users.invite", body("body"),
     doc("Invite new users to join the current organization.")},
    {"leave_org_users", "", Verb::POST, kSecurity, "/v{}/org-users.leave",
     doc("Leave the current organization.")},
    {"get_orgs", kPaging, Verb::GET, kSecurity, "v{}/orgs", paged_query(),
     doc("Get the organizations.")},
    {"get_org", "org_id", Verb::GET, kSecurity, "v{}/orgs/{}", path("org_id"),
     doc("Get an organization.")},
    {"update_org", "org_id, body", Verb::POST, kSecurity, "/v{}/orgs/{}", path("org_id"),
     body("body"), doc("Update an organization.")},
    {"get_user", "user_id", Verb::GET, kSecurity, "v{}/users/{}", path("user_id"),
     doc("Get a user.")},
    {"update_user", "user_id, body", Verb::POST, kSecurity, "/v{}/users/{}", path("user_id"),
     body("body"), doc("Update a user.")},
    {"accept_tos", "", Verb::POST, kSecurity, "/v{}/users.accept-tos",
     doc("Accept the terms of service.")},
    {"create_org", "body", Verb::POST, kSecurity, "/v{}/orgs", body("body"),
     doc("Create the first organization of the user, once the terms of service are accepted.")},
    {"get_zones", "", Verb::GET, kSecurity, "v{}/zones", doc("Get the zones.")},
});

}  // namespace

// Passes the glossary by address, which stays valid because kTerms lives as long as the program.
// Both tables are filled during static initialisation, so calling this from another source file's
// static initialiser could find them still empty.
rt::Members organization_members() { return rt::members(kRows, &kTerms); }

}  // namespace zorith
