// The status, metrics, snapshot and preview reads that the command waits poll.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using rt::Row;
using rt::Verb;
namespace row = rt::row;

// Describes the client's polling endpoints as a table of rows from which rt::members makes the
// Python methods. The command waits and model properties call those methods by name, so method and
// parameter names here are part of their contract.
const rt::Glossary kReadTerms = {
    {"only_if_exists", "bool", "Only return the status if the pipeline exists."},
};

// The first placeholder takes the API version and the rest take the row::path arguments in order:
// version 1 and pipeline "p1" turn "/v{}/pipeline/{}/status" into "/v1/pipeline/p1/status". Where
// row::returns is given, it names the command class that wraps the response and the arguments its
// constructor needs.
const std::vector<Row> kReadRows = {
    {"get_pipeline_status", "pipeline_id, rev=0, only_if_exists=None", Verb::GET,
     "/v{}/pipeline/{}/status", row::path("pipeline_id"), row::query_except("pipeline_id"),
     row::returns("PipelineCommand"), row::doc("Get status of a pipeline.")},
    {"get_pipeline_metrics", "pipeline_id, rev=0", Verb::GET, "/v{0}/pipeline/{1}/metrics",
     row::path("pipeline_id"), row::query_map({{"rev", "rev"}}), row::doc("Get pipeline metrics.")},
    {"get_snapshot_status", "pipeline_id, snapshot_name, rev=0", Verb::GET,
     "/v{}/pipeline/{}/snapshot/{}/status", row::path("pipeline_id", "snapshot_name"),
     row::query_except("pipeline_id", "snapshot_name"), row::doc("Get the status of a snapshot.")},
    {"get_snapshot_data", "pipeline_id, snapshot_name, snapshot_label, rev=0", Verb::GET,
     "/v{}/pipeline/{}/snapshot/{}", row::path("pipeline_id", "snapshot_name"),
     row::query_except("pipeline_id", "snapshot_name"),
     row::returns("SnapshotCommand", "pipeline_id", "snapshot_name", "snapshot_label"),
     row::doc("Get snapshot data.")},
    {"get_preview_status", "pipeline_id, previewer_id", Verb::GET,
     "/v{}/pipeline/{}/preview/{}/status", row::path("pipeline_id", "previewer_id"),
     row::doc("Get the status of a preview.")},
    {"get_preview_data", "pipeline_id, previewer_id", Verb::GET, "/v{}/pipeline/{}/preview/{}",
     row::path("pipeline_id", "previewer_id"),
     row::returns("PreviewCommand", "pipeline_id", "previewer_id"), row::doc("Get preview data.")},
};

}  // namespace

// Passes kReadTerms for only_if_exists, which the shared glossary does not describe.
rt::Members read_members() { return rt::members(kReadRows, &kReadTerms); }

}  // namespace gmill
