// The engines registered with the job runner: listings, one engine's labels, thresholds and
// pipelines, its deletion, and balancing jobs across engines.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

#define ENGINE_ID_ARG \
    "\n\n        Args:\n            gathermill_id (:obj:`str`): ID of the engine."
#define ENGINE_JSON_ARGS                                               \
    "\n\n        Args:\n"                                              \
    "            gathermill_id (:obj:`str`): ID of the engine.\n"      \
    "            gathermill_json (:obj:`dict` or :obj:`str`): The engine document."
#define LISTING_ARGS                                                                     \
    "\n\n        Args:\n"                                                                \
    "            organization (:obj:`str`): Organization ID.\n"                          \
    "            executor_type (:obj:`str`): Engine type, e.g. ``GATHERMILL``.\n"        \
    "            rimlet (:obj:`bool`, optional): Default: ``False``.\n"                  \
    "            offset (:obj:`int`, optional): Default: ``0``.\n"                       \
    "            len (:obj:`int`, optional): Default: ``-1``.\n"                         \
    "            with_wrapper (:obj:`bool`, optional): Default: ``False``."

const std::vector<rt::Row> kExecutorRows = {
    {"get_all_registered_executors",
     "organization, executor_type, rimlet, label, version, offset, len_, order_by, order, "
     "with_wrapper=False",
     Verb::GET, kJobRunner, "/v{}/gmills", query(),
     doc("Get all registered engines.\n\n"
         "        Args:\n"
         "            organization (:obj:`str`): Organization ID.\n"
         "            executor_type (:obj:`str`): Engine type, e.g. ``GATHERMILL``.\n"
         "            rimlet (:obj:`bool`): Whether to list Rimlet engines.\n"
         "            label (:obj:`str`): Engine label to filter by.\n"
         "            version (:obj:`str`): Engine version to filter by.\n"
         "            offset (:obj:`int`): Index of the first engine.\n"
         "            len_ (:obj:`int`): Number of engines.\n"
         "            order_by (:obj:`str`): Field to sort by.\n"
         "            order (:obj:`str`): Sort direction, ``ASC`` or ``DESC``.\n"
         "            with_wrapper (:obj:`bool`, optional): Default: ``False``."
         HLY_RETURNS("Command"))},
    {"get_all_registered_executor_labels",
     "organization, executor_type, rimlet=False, offset=0, len=-1, with_wrapper=False", Verb::GET,
     kJobRunner, "/v{}/gmills/labels", query(),
     doc("Get the labels of all registered engines." LISTING_ARGS HLY_RETURNS("Command"))},
    {"get_all_registered_executor_versions",
     "organization, executor_type, rimlet=False, offset=0, len=-1, with_wrapper=False", Verb::GET,
     kJobRunner, "/v{}/gmills/versions", query(),
     doc("Get the versions of all registered engines." LISTING_ARGS HLY_RETURNS("Command"))},
    {"get_gmill", "gathermill_id", Verb::GET, kJobRunner, "/v{}/gmill/{}", path("gathermill_id"),
     doc("Get a registered engine." ENGINE_ID_ARG HLY_RETURNS("Command"))},
    {"delete_gmill", "gathermill_id", Verb::DELETE, kJobRunner, "/v{}/gmill/{}",
     path("gathermill_id"),
     doc("Delete a registered engine." ENGINE_ID_ARG HLY_RETURNS("Command"))},
    {"update_gmill_labels", "gathermill_id, gathermill_json", Verb::POST, kJobRunner,
     "/v{}/gmill/{}/updateLabels", path("gathermill_id"), body("gathermill_json"),
     doc("Update the labels of a registered engine." ENGINE_JSON_ARGS HLY_RETURNS("Command"))},
    {"get_gmill_lables", "gathermill_id", Verb::GET, kJobRunner, "/v{}/gmill/{}/labels",
     path("gathermill_id"),
     doc("Get the labels of a registered engine." ENGINE_ID_ARG HLY_RETURNS("Command"))},
    {"get_pipelines_running_in_gmill", "gathermill_id", Verb::GET, kJobRunner,
     "/v{}/gmill/{}/pipelines", path("gathermill_id"),
     doc("Get the pipelines running in a registered engine." ENGINE_ID_ARG
         HLY_RETURNS("Command"))},
    {"balance_gathermills", "body", Verb::POST, kJobRunner, "/v{}/jobs/balanceGMILLs", body("body"),
     doc("Balance jobs across registered engines.\n\n"
         "        Args:\n"
         "            body (:obj:`list`): IDs of the engines whose jobs are balanced."
         HLY_RETURNS("Command"))},
    {"update_gmill_resource_thresholds", "gathermill_id, gathermill_json", Verb::POST, kJobRunner,
     "/v{}/gmill/{}/updateGmillResourceThresholds", path("gathermill_id"), body("gathermill_json"),
     doc("Update the resource thresholds of a registered engine." ENGINE_JSON_ARGS
         HLY_RETURNS("Command"))},
    {"clear_pipelines_committed_from_gathermill", "gathermill_id", Verb::POST, kJobRunner,
     "/v{}/gmill/clearPipelinesCommitted/{}", path("gathermill_id"),
     doc("Clear the pipelines committed to a registered engine." ENGINE_ID_ARG
         HLY_RETURNS("Command"))},
};

}  // namespace

rt::Members executor_members() { return rt::members(kExecutorRows); }

}  // namespace hly
