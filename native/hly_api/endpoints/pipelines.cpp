// Whole pipelines in the pipeline store: labels, tags, deletion, duplication, export, import
// and the move of pipelines from one fragment commit to another.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// parent_id means a label here and a tag in the job catalogue, so the two glossaries cannot be
// merged as they are. The parameter fragments is absent because its meaning changes between export
// and import, and each of those rows describes it with arg().
const rt::Glossary kPipelineTerms = {
    {"parent_id", "str", "ID of the parent label."},
    {"pipelines_file", "file", "An open file holding the zip archive."},
    {"from_fragment_commit_id", "str", "Commit ID of the fragment the pipelines use now."},
    {"to_fragment_commit_id", "str", "Commit ID of the fragment the pipelines are to use."},
};

// Arguments are bound by name, not by their place in the signature.
// update_pipelines_with_fragment_commit_version lists body first, yet its path is filled in the
// order given to path(): from f1 to f2 ends in /updateFragmentVersion/f1/f2, and swapping the two
// names would reverse the move. Export leaves credentials out of plain text unless the caller sets
// include_plain_text_credentials, so that default should stay False. Import sends the archive
// through upload() and its other two arguments in the query, which is why query_except() names
// pipelines_file.
const std::vector<rt::Row> kPipelineRows = {
    {"get_all_pipeline_labels", "organization, parent_id=None, offset=None, len=None, order=None",
     Verb::GET, kPipelineStore, "/v{}/pipelineLabels", query(),
     doc("Get the pipeline labels of an organization.")},
    {"delete_pipeline_labels", "body", Verb::POST, kPipelineStore,
     "/v{}/pipelineLabels/deleteLabels", body("body"), doc("Delete pipeline labels."),
     arg("body", "list", "The pipeline labels to delete.")},
    {"get_pipeline_tags", "pipeline_id", Verb::GET, kPipelineStore, "/v{}/pipeline/{}/tags",
     path("pipeline_id"), doc("Get the tags of a pipeline.")},
    {"delete_pipeline", "pipeline_id", Verb::DELETE, kPipelineStore, "/v{}/pipeline/{}",
     path("pipeline_id"), doc("Delete a pipeline with all its versions.")},
    {"duplicate_pipeline", "pipeline_commit_id, body", Verb::POST, kPipelineStore,
     "/v{}/pipelineCommit/{}/duplicate", path("pipeline_commit_id"), body("body"),
     doc("Duplicate the pipeline of a commit."),
     arg("body", "dict", "The duplication request.")},
    {"export_pipelines", "fragments=None, body=None, include_plain_text_credentials=False",
     Verb::POST, kPipelineStore, "/v{}/pipelines/exportPipelineCommits", query_except("body"),
     body("body"), doc("Export pipeline commits as a zip archive."),
     arg("fragments", "bool", "Whether to export the fragments too."),
     arg("body", "list or str", "Pipeline commit IDs, or their JSON text."),
     arg("include_plain_text_credentials", "bool",
         "Whether the archive holds credentials in plain text.")},
    {"import_pipelines", "commit_message, pipelines_file, fragments", Verb::POST, kPipelineStore,
     "/v{}/pipelines/importPipelineCommits", query_except("pipelines_file"),
     upload("pipelines_file"), doc("Import pipelines from a zip archive."),
     arg("fragments", "bool", "Whether the pipelines contain fragments.")},
    {"update_pipelines_with_fragment_commit_version",
     "body, from_fragment_commit_id, to_fragment_commit_id", Verb::POST, kPipelineStore,
     "/v{}/pipelines/updateFragmentVersion/{}/{}",
     path("from_fragment_commit_id", "to_fragment_commit_id"), body("body"),
     doc("Move pipelines from one fragment commit to another."),
     arg("body", "list", "Commit IDs of the pipelines to move.")},
};

}  // namespace

// Parameters named in neither the glossary nor an arg() get no description from this file, so a
// new parameter should be given one of the two.
rt::Members pipeline_members() { return rt::members(kPipelineRows, &kPipelineTerms); }

}  // namespace hly
