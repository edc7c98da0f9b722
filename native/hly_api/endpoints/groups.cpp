// The groups of an organisation, and the user reports that take a group.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Combines the upkeep of groups with user reports that can be narrowed by group, all on the
// security app. Group calls live under /organization and reports under /metrics, but both take the
// organization id as the first value after the version. What is left of a report's signature goes
// into the query.
const rt::Glossary kGroupTerms = {
    {"group_id", "str", "Group ID."},
    {"deleted", "bool", "Whether to list deleted groups."},
    {"group", "str", "The group."},
};

// Shared by the two login reports. The report of created users takes the same names but has group
// second, so it spells out its own signature; using this macro there would change the meaning of
// positional calls.
#define REPORT_ARGS "org_id, offset, len, sort_field, sort_order, group, start_time, end_time"

// Calls on one group need two path names in placeholder order: "o1" and "g1" give
// /organization/o1/group/g1. Deleting several groups instead posts their ids as a list to
// /groups/delete, with only the organization in the path.
const std::vector<rt::Row> kGroupRows = {
    {"create_group", "org_id, body", Verb::PUT, kSecurity, "/v{}/organization/{}/groups",
     path("org_id"), body("body"), doc("Create a group in an organization."),
     arg("body", "dict", "The new group, a GroupJson document.")},
    {"get_all_groups",
     "org_id, offset=None, len=None, order_by=\"ID\", order=\"ASC\", filter_text=None, "
     "deleted=None, with_wrapper=False",
     Verb::GET, kSecurity, "/v{}/organization/{}/groups", path("org_id"), query_except("org_id"),
     doc("Get the groups of an organization.")},
    {"get_group", "org_id, group_id", Verb::GET, kSecurity, "/v{}/organization/{}/group/{}",
     path("org_id", "group_id"), doc("Get a group.")},
    {"update_group", "org_id, group_id, body", Verb::POST, kSecurity,
     "/v{}/organization/{}/group/{}", path("org_id", "group_id"), body("body"),
     doc("Update a group."), arg("body", "dict", "The group, a GroupJson document.")},
    {"delete_group", "org_id, group_id", Verb::DELETE, kSecurity,
     "/v{}/organization/{}/group/{}", path("org_id", "group_id"), doc("Delete a group.")},
    {"delete_groups", "org_id, body", Verb::POST, kSecurity, "/v{}/organization/{}/groups/delete",
     path("org_id"), body("body"), doc("Delete groups."),
     arg("body", "list", "IDs of the groups to delete.")},
    {"get_users_not_belonging_to_group", "org_id, offset, len, sort_field, sort_order, group",
     Verb::GET, kSecurity, "/v{}/metrics/{}/usersNotInGroup", path("org_id"),
     query_except("org_id"), doc("Get the users that do not belong to a group.")},
    {"get_logged_in_users", REPORT_ARGS, Verb::GET, kSecurity, "/v{}/metrics/{}/loggedInUsers",
     path("org_id"), query_except("org_id"),
     doc("Get the users with login activity within a time frame.")},
    {"get_user_with_no_login_activity", REPORT_ARGS, Verb::GET, kSecurity,
     "/v{}/metrics/{}/notLoggedInUsers", path("org_id"), query_except("org_id"),
     doc("Get the users without login activity within a time frame.")},
    {"get_users_created_during_time_frame",
     "org_id, group, offset, len, sort_field, sort_order, start_time, end_time", Verb::GET,
     kSecurity, "/v{}/metrics/{}/usersCreated", path("org_id"), query_except("org_id"),
     doc("Get the users created within a time frame.")},
};

#undef REPORT_ARGS

}  // namespace

// The glossary must remain at namespace scope, since only its address is handed over.
rt::Members group_members() { return rt::members(kGroupRows, &kGroupTerms); }

}  // namespace hly
