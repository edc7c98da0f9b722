// Pipeline store listings: the pipeline count, pages of pipelines, fragments and templates,
// the pipelines using a fragment commit and those created by a group's users.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Holds the filters whose meaning is the same in each row that uses them, so that no row needs an
// arg() for them.
const rt::Glossary kPipelineListingTerms = {
    {"pipeline_label_id", "str", "ID of the pipeline label to filter by."},
    {"only_published", "bool", "Whether to list published pipelines only."},
    {"execution_modes", "str", "Execution modes to filter by."},
    {"user_ids", "list", "IDs of the users whose pipelines to list."},
    {"draft", "bool", "Whether to list draft pipelines."},
    {"fragment_commit_id", "str", "Pipeline commit ID of the fragment."},
    {"group", "str", "Group whose users created the pipelines."},
};

// One parameter list for the pages of pipelines and of fragments, so the two signatures cannot
// drift apart. The compiler joins the adjacent literals into one string, which is why each piece
// but the last ends in a comma and a space: without them, filter_text and only_published would run
// together into one name.
#define PIPELINE_FILTERS                                                                       \
    "organization, pipeline_label_id, offset, len, order_by, order, system, filter_text, "     \
    "only_published, execution_modes, start_time=-1, end_time=-1, user_ids=None, draft=None"

// The template page spells out its own parameters because it takes no organization, only_published
// or draft. start_time and end_time default to -1 in the three paged listings, but the group
// listing requires both. For get_pipelines_using_fragment the commit ID is part of the path, so
// query_except() leaves offset, len, order_by and order for the query.
const std::vector<rt::Row> kPipelineListingRows = {
    {"get_pipelines_count", "organization, system", Verb::GET, kPipelineStore,
     "/v{}/pipelines/count", query(), doc("Get the number of pipelines.")},
    {"return_all_pipelines", PIPELINE_FILTERS, Verb::GET, kPipelineStore, "/v{}/pipelines",
     query(), doc("Get a page of the pipelines.")},
    {"return_all_pipeline_fragments", PIPELINE_FILTERS, Verb::GET, kPipelineStore,
     "/v{}/pipelines/fragments", query(), doc("Get a page of the pipeline fragments.")},
    {"return_all_pipeline_templates",
     "pipeline_label_id, offset, len, order_by, order, system, filter_text, execution_modes, "
     "start_time=-1, end_time=-1, user_ids=None",
     Verb::GET, kPipelineStore, "v{}/pipelines/templates", query(),
     doc("Get a page of the pipeline templates.")},
    {"get_pipelines_using_fragment", "fragment_commit_id, offset, len, order_by, order",
     Verb::GET, kPipelineStore, "/v{}/pipelineCommit/{}/pipelinesUsingFragment",
     path("fragment_commit_id"), query_except("fragment_commit_id"),
     doc("Get a page of the latest committed pipelines that use a fragment commit.")},
    {"get_pipelines_created_by_users_in_a_group",
     "group, organization, offset, len, order_by, order, system, filter_text, only_published, "
     "execution_modes, start_time, end_time",
     Verb::GET, kPipelineStore, "/v{}/metrics/pipelines", query(),
     doc("Get a page of the pipelines that a group's users created within a time frame.")},
};

#undef PIPELINE_FILTERS

}  // namespace

// Must be called after this file's tables are initialised, so not from a static initialiser
// elsewhere.
rt::Members pipeline_listing_members() {
    // Passing the glossary with its own table keeps the wording of only_published here apart from
    // that of the commit members.
    return rt::members(kPipelineListingRows, &kPipelineListingTerms);
}

}  // namespace hly
