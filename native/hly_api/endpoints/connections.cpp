// Connections of the connection app: creating, listing, reading, updating and deleting them,
// the pipeline commits that use one, their audits and their tags.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::App;
using rt::Verb;
using namespace rt::row;

// Covers the life of a connection and the reports about it through one table for the connection
// app. Arguments go to one of three places: ids into the path, filters into the query, and
// documents into the body. PUT creates and POST updates, so the verb decides what a call does
// where paths are equal, as with reading, updating and deleting one connection.
constexpr App kConnectionApp{"connection"};

// "body" is left out here because its meaning differs by row, a new connection in one and a
// changed one in another; those rows describe it themselves with arg().
const rt::Glossary kConnectionTerms = {
    {"connection_type", "str", "Connection type to filter by."},
    {"with_total_count", "bool", "Whether the answer holds the total count."},
    {"parent_id", "str", "ID of the parent tag."},
};

// Where the signature says len_, rename_key() sends the value as len, so len_=50 reaches the
// server under the key len. The rows that already spell it len need no such step. The segment
// after /connections/ also changes meaning: it is an organization id before connectionAudits and
// connectionAuditsTime, but a connection id before audit, so the name given to path() must follow
// the row's own path.
const std::vector<rt::Row> kConnectionRows = {
    {"create_connection", "body", Verb::PUT, kConnectionApp, "/v{}/connections", body("body"),
     doc("Create a connection."),
     arg("body", "dict", "The new connection, a ConnectionJson document.")},
    {"get_all_connections",
     "organization, connection_type=None, filter_text=None, offset=None, len=None, "
     "order_by=\"NAME\", order=\"ASC\", with_total_count=False",
     Verb::GET, kConnectionApp, "/v{}/connections", query(),
     doc("Get all connections of an organization.")},
    {"get_connection", "connection_id", Verb::GET, kConnectionApp, "/v{}/connection/{}",
     path("connection_id"), doc("Get a connection.")},
    {"update_connection", "connection_id, body", Verb::POST, kConnectionApp, "/v{}/connection/{}",
     path("connection_id"), body("body"), doc("Update a connection."),
     arg("body", "dict", "The changed connection, a ConnectionJson document.")},
    {"delete_connection", "connection_id", Verb::DELETE, kConnectionApp, "/v{}/connection/{}",
     path("connection_id"), doc("Delete a connection.")},
    {"get_pipeline_commits_using_connection", "connection_id", Verb::GET, kConnectionApp,
     "/v{}/connection/{}/getPipelineCommits", path("connection_id"),
     doc("Get the pipeline commits that use a connection.")},
    {"get_pipeline_commit_counts_using_connection", "connection_id", Verb::GET, kConnectionApp,
     "/v{}/connection/{}/countPipelineCommits", path("connection_id"),
     doc("Get the number of pipeline commits that use a connection.")},
    {"get_all_connection_audits",
     "org_id, offset=None, len_=None, sort_field=None, sort_order=None, start_time=0, "
     "end_time=-1",
     Verb::GET, kConnectionApp, "/v{}/connections/{}/connectionAuditsTime", path("org_id"),
     query_except("org_id"), rename_key("len_", "len"),
     doc("Get the connection audits of an organization within a time range.")},
    {"get_all_connection_audits_last_30_days",
     "org_id, offset=None, len_=None, sort_field=None, sort_order=None", Verb::GET,
     kConnectionApp, "/v{}/connections/{}/connectionAudits", path("org_id"),
     query_except("org_id"), rename_key("len_", "len"),
     doc("Get the connection audits of an organization of the last 30 days.")},
    {"get_audits_for_connection", "connection_id", Verb::GET, kConnectionApp,
     "/v{}/connections/{}/audit", path("connection_id"), doc("Get the audits of a connection.")},
    {"get_all_connection_tags",
     "organization, parent_id=None, offset=None, len_=None, order=\"ASC\"", Verb::GET,
     kConnectionApp, "/v{}/connections/tags", query(), rename_key("len_", "len"),
     doc("Get the connection tags of an organization.")},
};

}  // namespace

// Rows and glossary both have static storage, so the address passed here outlives the call.
rt::Members connection_members() { return rt::members(kConnectionRows, &kConnectionTerms); }

}  // namespace hly
