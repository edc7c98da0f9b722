// The failure switches and the system administrator's views of organisations, instances,
// zones and users.
#include "zorith_api/members.hpp"

namespace zorith {
namespace {

using rt::Verb;
using namespace rt::row;

// Here "id" stands for an organization, as in update_admin_organization. get_admin_user uses the
// same name for a user and therefore carries its own arg() description. Parameters missing from
// this list, such as org_id, body and payload, are described in the shared glossary.
const rt::Glossary kTerms = {
    {"id", "str", "Organization ID."},
    {"admin_instance_id", "str", "Instance ID."},
    {"admin_zone_id", "str", "Zone ID."},
    {"org_ids", "list", "IDs of the organizations to delete."},
};

// Documentation text for the organization and user rows; nothing in a row checks the caller's
// role.
const char* const kAdminOnly = "Available to system administrators only.";

// In a template the first placeholder is the API version, set up by versioned(), and the second
// takes the argument named in path(). With an `_api_version` of 3, get_admin_zone("z1") fills
// "v3/admin/zones/z1". Names given to path() and body() must match the row's signature, which also
// fixes the keywords callers use. Bulk deletions are POST requests with the list of IDs as the
// body. Two of them call that list admin_zone_ids, once for instances and once for zones, so each
// describes it with arg() instead of sharing an entry in kTerms.
const std::vector<rt::Row> kRows = versioned({
    {"activate_failure", "body", Verb::POST, kSecurity, "/v{}/admin/failure/activate",
     body("body"), doc("Activate a failure."),
     arg("body", "dict", "The failure to activate, as the platform defines it.")},
    {"deactivate_failure", "", Verb::GET, kSecurity, "/v{}/admin/failure/deactivate",
     doc("Deactivate the failure.")},
    {"get_admin_organizations", kPaging, Verb::GET, kSecurity, "v{}/admin/orgs", paged_query(),
     doc("Get all organizations."), note(kAdminOnly)},
    {"get_admin_organization", "org_id", Verb::GET, kSecurity, "v{}/admin/orgs/{}",
     path("org_id"), doc("Get an organization."), note(kAdminOnly)},
    {"create_admin_organization", "body", Verb::POST, kSecurity, "/v{}/admin/orgs", body("body"),
     doc("Create an organization in a specific instance."), note(kAdminOnly)},
    {"delete_admin_organizations", "org_ids", Verb::POST, kSecurity, "/v{}/admin/orgs.delete",
     body("org_ids"), doc("Delete organizations."), note(kAdminOnly)},
    {"update_admin_organization", "id, payload", Verb::POST, kSecurity, "/v{}/admin/orgs/{}",
     path("id"), body("payload"), doc("Update an organization."), note(kAdminOnly)},
    {"get_admin_instances", kPaging, Verb::GET, kSecurity, "v{}/admin/instances", paged_query(),
     doc("Get all instances.")},
    {"get_admin_instance", "admin_instance_id", Verb::GET, kSecurity, "v{}/admin/instances/{}",
     path("admin_instance_id"), doc("Get an instance.")},
    {"create_admin_instance", "body", Verb::POST, kSecurity, "/v{}/admin/instances",
     body("body"), doc("Create an instance.")},
    {"update_admin_instance", "admin_instance_id, body", Verb::POST, kSecurity,
     "/v{}/admin/instances/{}", path("admin_instance_id"), body("body"),
     doc("Update an instance.")},
    {"delete_admin_instances", "admin_zone_ids", Verb::POST, kSecurity,
     "/v{}/admin/instances.delete", body("admin_zone_ids"), doc("Delete instances."),
     arg("admin_zone_ids", "list", "IDs of the instances to delete.")},
    {"get_admin_zones", kPaging, Verb::GET, kSecurity, "v{}/admin/zones", paged_query(),
     doc("Get all zones.")},
    {"get_admin_zone", "admin_zone_id", Verb::GET, kSecurity, "v{}/admin/zones/{}",
     path("admin_zone_id"), doc("Get a zone.")},
    {"create_admin_zone", "body", Verb::POST, kSecurity, "/v{}/admin/zones", body("body"),
     doc("Create a zone.")},
    {"update_admin_zone", "admin_zone_id, body", Verb::POST, kSecurity, "/v{}/admin/zones/{}",
     path("admin_zone_id"), body("body"), doc("Update a zone.")},
    {"delete_admin_zones", "admin_zone_ids", Verb::POST, kSecurity, "/v{}/admin/zones.delete",
     body("admin_zone_ids"), doc("Delete zones."),
     arg("admin_zone_ids", "list", "IDs of the zones to delete.")},
    {"get_admin_users", "page=None, search=None, size=None, sort=None", Verb::GET, kSecurity,
     "v{}/admin/users", query(), doc("Get all users."), note(kAdminOnly)},
    {"get_admin_user", "id", Verb::GET, kSecurity, "v{}/admin/users/{}", path("id"),
     doc("Get a user."), note(kAdminOnly), arg("id", "str", "User ID.")},
});

}  // namespace

// The glossary is passed by address; it has static storage, so the pointer stays valid after this
// call returns.
rt::Members admin_members() { return rt::members(kRows, &kTerms); }

}  // namespace zorith
