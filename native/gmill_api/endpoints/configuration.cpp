// What the engine keeps about one stored pipeline besides its run state: configuration,
// rules, history, stage error messages and committed offsets.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using namespace rt::row;
using rt::Verb;

// The meanings hold for this group of methods only: pipeline is a rules document here, while the
// glossary of the pipeline store methods uses the same name for a pipeline definition. Keeping the
// glossaries apart lets both descriptions stand.
const rt::Glossary kConfigurationTerms = {
    {"get", "str", "What to read of the pipeline; ``pipeline`` reads its configuration."},
    {"pipeline_json", "dict", "The pipeline configuration to store."},
    {"pipeline", "dict", "The rules configuration to store."},
    {"stage_instance_name", "str", "Name of the stage instance whose error messages are read."},
    {"size", "int", "Number of error messages."},
    {"rimlet", "bool", "The Rimlet flag of the error message read."},
};

// Rows choose their query in two ways. query_map lists pairs of query name and parameter, so a new
// parameter stays out of the query until it is added. query_except lists what to leave out, so a
// new parameter joins the query by itself and must be excluded if it belongs in the path or body.
// For example, get_pipeline_configuration puts pipeline_id into the path and leaves rev and get
// for the query, while update_pipeline_rules also excludes pipeline because that is its body.
const std::vector<rt::Row> kConfigurationRows = {
    {"get_pipeline_committed_offsets", "pipeline_id, rev=0", Verb::GET,
     "/v{}/pipeline/{}/committedOffsets", path("pipeline_id"), query_map({{"rev", "rev"}}),
     doc("Get the committed offsets of a pipeline.")},
    {"update_pipeline_committed_offsets", "pipeline_id, rev=0, body=None", Verb::POST,
     "/v{}/pipeline/{}/committedOffsets", path("pipeline_id"), query_except("pipeline_id", "body"),
     body("body"), doc("Update the committed offsets of a pipeline."),
     arg("body", "dict", "The committed offsets to store.")},
    {"reset_origin_offset", "pipeline_id, rev=0", Verb::POST, "/v{}/pipeline/{}/resetOffset",
     path("pipeline_id"), query_except("pipeline_id"),
     doc("Reset the origin offset of a pipeline.")},
    {"get_pipeline_configuration", "pipeline_id, rev=0, get=\"pipeline\"", Verb::GET,
     "/v{}/pipeline/{}", path("pipeline_id"), query_except("pipeline_id"), json(),
     doc("Get the configuration of a pipeline.")},
    {"update_pipeline_configuration", "pipeline_id, pipeline_json, rev=0, description=None",
     Verb::POST, "/v{}/pipeline/{}", path("pipeline_id"),
     query_map({{"rev", "rev"}, {"description", "description"}}), body("pipeline_json"), json(),
     doc("Update the configuration of a pipeline.")},
    {"get_pipeline_rules", "pipeline_id, rev=0", Verb::GET, "/v{}/pipeline/{}/rules",
     path("pipeline_id"), query_except("pipeline_id"), doc("Get the rules of a pipeline.")},
    {"update_pipeline_rules", "pipeline_id, pipeline, rev=0", Verb::POST, "/v{}/pipeline/{}/rules",
     path("pipeline_id"), query_except("pipeline_id", "pipeline"), body("pipeline"),
     doc("Update the rules of a pipeline.")},
    {"get_pipeline_history", "pipeline_id, rev=0", Verb::GET, "/v{0}/pipeline/{1}/history",
     path("pipeline_id"), query_map({{"rev", "rev"}}), json_list(),
     doc("Get the run history of a pipeline.")},
    {"get_pipeline_error_messages",
     "pipeline_id, stage_instance_name, rev=0, size=10, rimlet=False", Verb::GET,
     "/v{0}/pipeline/{1}/errorMessages", path("pipeline_id"), query_except("pipeline_id"),
     doc("Get the error messages of a stage of a pipeline.")},
};

}  // namespace

// No method of this group needs code of its own, so the table and its glossary are all there is to
// register. A method that must combine several requests or reshape its arguments would have to be
// appended separately, as the other groups do.
rt::Members configuration_members() {
    return rt::members(kConfigurationRows, &kConfigurationTerms);
}

}  // namespace gmill
