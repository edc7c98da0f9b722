// Whole pipeline and fragment documents into and out of the engine.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using namespace rt::row;
using rt::Verb;

const std::vector<rt::Row> kImportExportRows = {
    {"import_fragment", "fragment_id, fragment_json, draft=False, include_library_definitions=None",
     Verb::POST, "/v{}/fragment/{}/import", path("fragment_id"),
     query_except("fragment_id", "fragment_json"), body("fragment_json"), json()},
    {"import_pipeline",
     "pipeline_id, pipeline_json, rev=0, overwrite=False, draft=False, "
     "include_library_definitions=None, auto_generate_pipeline_id=None",
     Verb::POST, "/v{}/pipeline/{}/import", path("pipeline_id"),
     query_except("pipeline_id", "pipeline_json"), body("pipeline_json"), json()},
    {"import_pipelines", "pipelines_file", Verb::POST, "/v{}/pipelines/import",
     upload("pipelines_file"), json()},
    {"export_pipeline",
     "pipeline_id, rev=0, attachment=False, include_library_definitions=False, "
     "include_plain_text_credentials=True",
     Verb::GET, "/v{0}/pipeline/{1}/export", path("pipeline_id"), query_except("pipeline_id"),
     json()},
    {"export_pipelines",
     "body, include_library_definitions=False, include_plain_text_credentials=True", Verb::POST,
     "/v{}/pipelines/export", query_except("body"), body("body")},
};

}  // namespace

rt::Members import_export_members() { return rt::members(kImportExportRows); }

}  // namespace gmill
