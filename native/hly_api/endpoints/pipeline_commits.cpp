// Pipeline commits in the pipeline store: committing, reading by commit, by selection, by
// history and the latest one, saving, publishing, drafting and deleting one commit.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// These texts hold for this table only: only_published speaks of commits here, while the glossary
// of the pipeline listings words the same name for pipelines.
const rt::Glossary kPipelineCommitTerms = {
    {"only_published", "bool", "Whether to consider published commits only."},
    {"user", "str", "User whose commits to consider."},
};

// Reading, saving and deleting a commit share /v{}/pipelineCommit/{} and differ by GET, POST and
// DELETE. Saving splits its arguments three ways: commit_id fills the path, body is the request
// body, and validate and include_library_definitions go to the query, so query_except() must name
// both of the others. GMILL_DEFAULT_EXECUTION_MODE stands inside a string literal, where the
// preprocessor replaces nothing, so it reaches the runtime as a name and not as a value.
const std::vector<rt::Row> kPipelineCommitRows = {
    {"commit_pipeline",
     "organization=None, new_pipeline=None, execution_mode=GMILL_DEFAULT_EXECUTION_MODE, "
     "template_commit_id=None, import_pipeline=None, fragment=None, pipeline_type=None, "
     "body=None",
     Verb::PUT, kPipelineStore, "/v{}/pipelines", query_except("body"), body("body")},
    {"get_pipeline_commit", "commit_id", Verb::GET, kPipelineStore, "/v{}/pipelineCommit/{}",
     path("commit_id")},
    {"get_pipeline_commits",
     "pipeline_id, organization=None, offset=None, len_=None, order=\"ASC\", "
     "only_published=None, with_wrapper=False",
     Verb::GET, kPipelineStore, "/v{}/pipeline/{}/log", path("pipeline_id"),
     query_except("pipeline_id"), doc("Get the commits of a pipeline.")},
    {"get_pipelines_commit", "body", Verb::POST, kPipelineStore, "/v{}/pipelineCommit",
     body("body")},
    {"get_latest_pipeline_commit", "pipeline_id, user=None, only_published=None", Verb::GET,
     kPipelineStore, "/v{}/pipeline/{}/latest", path("pipeline_id"), query_except("pipeline_id"),
     doc("Get the latest commit of a pipeline.")},
    {"save_pipeline_commit",
     "commit_id, validate=None, include_library_definitions=None, body=None", Verb::POST,
     kPipelineStore, "/v{}/pipelineCommit/{}", path("commit_id"),
     query_except("commit_id", "body"), body("body")},
    {"publish_pipeline_commit", "commit_id, commit_message=None", Verb::POST, kPipelineStore,
     "/v{}/pipelineCommit/{}/publish", path("commit_id"), query_except("commit_id")},
    {"create_pipeline_draft", "commit_id, authoring_gmill_id=None, authoring_gmill_version=None",
     Verb::POST, kPipelineStore, "/v{}/pipelineCommit/{}/createDraft", path("commit_id"),
     query_except("commit_id")},
    {"delete_pipeline_commit", "pipeline_commit_id", Verb::DELETE, kPipelineStore,
     "/v{}/pipelineCommit/{}", path("pipeline_commit_id"),
     doc("Delete one commit (version) of a pipeline.")},
};

}  // namespace

// A row added to the table above becomes a member without a change here, as this function hands
// over the whole table.
rt::Members pipeline_commit_members() {
    // The glossary is passed by address, so it has to stay an object with static storage; a local
    // one would leave a dangling pointer if the result kept it.
    return rt::members(kPipelineCommitRows, &kPipelineCommitTerms);
}

}  // namespace hly
