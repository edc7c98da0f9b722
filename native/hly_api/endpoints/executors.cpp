// The engines registered with the job runner: listings, one engine's labels, thresholds and
// pipelines, its deletion, and balancing jobs across engines.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Gives access to the engines known to the job runner through a single table. Listings use the
// plural gmills path with filters in the query, while calls on one engine use the singular gmill
// path with its id. Updates send a document as the body beside that id. The names in path() and
// body() are plain strings that must match the signature, so the compiler won't catch a misspelt
// one.
const rt::Glossary kExecutorTerms = {
    {"rimlet", "bool", "Whether to list Rimlet engines."},
    {"label", "str", "Engine label to filter by."},
    {"version", "str", "Engine version to filter by."},
    {"gathermill_id", "str", "ID of the engine."},
    {"gathermill_json", "dict or str", "The engine document."},
};

// The id does not have the same place in each path: updateLabels follows it, as in
// /gmill/g1/updateLabels, but clearPipelinesCommitted comes before it, as in
// /gmill/clearPipelinesCommitted/g1. Balancing sits under /jobs and takes its engine ids as a list
// in the body. The label and version listings default rimlet to False, offset to 0 and len to -1,
// while the full listing requires the caller to give those filters and its paging and order
// values.
const std::vector<rt::Row> kExecutorRows = {
    {"get_all_registered_executors",
     "organization, executor_type, rimlet, label, version, offset, len_, order_by, order, "
     "with_wrapper=False",
     Verb::GET, kJobRunner, "/v{}/gmills", query(), doc("Get all registered engines.")},
    {"get_all_registered_executor_labels",
     "organization, executor_type, rimlet=False, offset=0, len=-1, with_wrapper=False", Verb::GET,
     kJobRunner, "/v{}/gmills/labels", query(), doc("Get the labels of all registered engines.")},
    {"get_all_registered_executor_versions",
     "organization, executor_type, rimlet=False, offset=0, len=-1, with_wrapper=False", Verb::GET,
     kJobRunner, "/v{}/gmills/versions", query(),
     doc("Get the versions of all registered engines.")},
    {"get_gmill", "gathermill_id", Verb::GET, kJobRunner, "/v{}/gmill/{}", path("gathermill_id"),
     doc("Get a registered engine.")},
    {"delete_gmill", "gathermill_id", Verb::DELETE, kJobRunner, "/v{}/gmill/{}",
     path("gathermill_id"), doc("Delete a registered engine.")},
    {"update_gmill_labels", "gathermill_id, gathermill_json", Verb::POST, kJobRunner,
     "/v{}/gmill/{}/updateLabels", path("gathermill_id"), body("gathermill_json"),
     doc("Update the labels of a registered engine.")},
    {"get_gmill_lables", "gathermill_id", Verb::GET, kJobRunner, "/v{}/gmill/{}/labels",
     path("gathermill_id"), doc("Get the labels of a registered engine.")},
    {"get_pipelines_running_in_gmill", "gathermill_id", Verb::GET, kJobRunner,
     "/v{}/gmill/{}/pipelines", path("gathermill_id"),
     doc("Get the pipelines running in a registered engine.")},
    {"balance_gathermills", "body", Verb::POST, kJobRunner, "/v{}/jobs/balanceGMILLs", body("body"),
     doc("Balance jobs across registered engines."),
     arg("body", "list", "IDs of the engines whose jobs are balanced.")},
    {"update_gmill_resource_thresholds", "gathermill_id, gathermill_json", Verb::POST, kJobRunner,
     "/v{}/gmill/{}/updateGmillResourceThresholds", path("gathermill_id"), body("gathermill_json"),
     doc("Update the resource thresholds of a registered engine.")},
    {"clear_pipelines_committed_from_gathermill", "gathermill_id", Verb::POST, kJobRunner,
     "/v{}/gmill/clearPipelinesCommitted/{}", path("gathermill_id"),
     doc("Clear the pipelines committed to a registered engine.")},
};

}  // namespace

// Member names come from the first field of each row, so changing one there changes the Python
// interface.
rt::Members executor_members() { return rt::members(kExecutorRows, &kExecutorTerms); }

}  // namespace hly
