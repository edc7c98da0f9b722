// The security service's audit trail and session state: login and action audits, the
// actions of users and organisations, login lists and active sessions.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Builds the read-only audit members from a table in which each row is a GET on the security app.
// Arguments named in path() fill the placeholders after the version, and the rest of the signature
// becomes the query. The argument macros hold signature text shared between rows, so an edit to
// one changes the Python signature of each row that uses it. They are undefined after the table,
// which keeps them out of the code below.
#define AUDIT_ARGS \
    "org_id, offset=None, len_=None, sort_field=None, sort_order=None, start_time=0, end_time=-1"
// path() lists names in placeholder order, not signature order. A call with user_id "u1" and
// org_id "o1" therefore needs path("org_id", "user_id") to give
// /organization/o1/user/u1/listActions; swapped names would still compile and ask for the wrong
// pair. Both ids must also appear in query_except().
#define USER_ACTION_ARGS                                                                  \
    "user_id, org_id, offset=None, len=None, sort_field=\"TIME\", sort_order=None, "      \
    "with_wrapper=False"
// Has no org_id, so the row for all organizations can use it alone. The row for one organization
// puts "org_id, " in front by literal concatenation, and the comma and space inside that literal
// keep the joined signature well formed.
#define SESSION_ARGS \
    "offset=None, len=None, sort_field=\"EXPIRY_TIME\", sort_order=\"DESC\", with_wrapper=False"

// The per-user paths put the organisation first, though the user id is the first argument.
const std::vector<rt::Row> kAuditRows = {
    {"get_all_login_audits", AUDIT_ARGS, Verb::GET, kSecurity, "/v{}/metrics/{}/loginAudits",
     path("org_id"), query_except("org_id"),
     doc("Get the login audits of an organization within a time frame.")},
    {"get_all_action_audits", AUDIT_ARGS, Verb::GET, kSecurity, "/v{}/metrics/{}/actionAudits",
     path("org_id"), query_except("org_id"),
     doc("Get the action audits of an organization within a time frame.")},
    {"get_all_user_actions_for_user", USER_ACTION_ARGS, Verb::GET, kSecurity,
     "/v{}/organization/{}/user/{}/listActions", path("org_id", "user_id"),
     query_except("user_id", "org_id"), doc("Get the actions done by a user.")},
    {"get_all_user_actions_for_org",
     "org_id, offset=None, len=None, sort_field=\"TIME\", sort_order=None, with_wrapper=False",
     Verb::GET, kSecurity, "/v{}/organization/{}/users/listActions", path("org_id"),
     query_except("org_id"), doc("Get the actions of all users of an organization.")},
    {"get_all_user_actions_requested_by_user", USER_ACTION_ARGS, Verb::GET, kSecurity,
     "/v{}/organization/{}/user/{}/listActionsRequested", path("org_id", "user_id"),
     query_except("user_id", "org_id"), doc("Get the actions requested by a user.")},
    {"get_all_login_audits_for_user",
     "user_id, org_id, offset=None, len=None, sort_field=None, sort_order=None, "
     "with_wrapper=False",
     Verb::GET, kSecurity, "/v{}/organization/{}/user/{}/listLogins", path("org_id", "user_id"),
     query_except("user_id", "org_id"), doc("Get the login audits of a user.")},
    {"get_all_login_audits_for_org",
     "org_id, offset=None, len=None, sort_field=None, sort_order=None, with_wrapper=False",
     Verb::GET, kSecurity, "/v{}/organization/{}/users/listLogins", path("org_id"),
     query_except("org_id"), doc("Get the login audits of all users of an organization.")},
    {"get_all_active_user_sessions_for_org", "org_id, " SESSION_ARGS, Verb::GET, kSecurity,
     "/v{}/sessions/{}/active", path("org_id"), query_except("org_id"),
     doc("Get the active user sessions of an organization.")},
    {"get_all_active_user_sessions_for_all_orgs", SESSION_ARGS, Verb::GET, kSecurity,
     "/v{}/sessions/active", query(), doc("Get the active user sessions of all organizations.")},
};

#undef AUDIT_ARGS
#undef USER_ACTION_ARGS
#undef SESSION_ARGS

}  // namespace

// These rows are registered without a glossary, unlike those of the alerts.
rt::Members audit_members() { return rt::members(kAuditRows); }

}  // namespace hly
