// Whole pipeline and fragment documents into and out of the engine.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using namespace rt::row;
using rt::Verb;

// Entries cover parameters from several rows at once; include_plain_text_credentials, for
// instance, belongs to both export methods. The draft and include_library_definitions parameters
// have no entry here.
const rt::Glossary kImportExportTerms = {
    {"fragment_id", "str", "Fragment ID."},
    {"fragment_json", "dict", "The fragment to import."},
    {"pipeline_json", "dict", "The pipeline to import."},
    {"overwrite", "bool", "Whether to overwrite the pipeline if it already exists."},
    {"pipelines_file", "file", "An open file holding a zip archive of pipelines."},
    {"attachment", "bool", "Whether to export as an attachment."},
    {"include_plain_text_credentials", "bool", "Whether to include credentials in plain text."},
    {"body", "dict", "The export request document."},
};

// Each import excludes its path identifier and its document from the query, so only the options
// remain there: import_fragment sends draft and include_library_definitions. import_pipelines
// differs in taking an open file, passed through upload() instead of body(). Both exports default
// include_plain_text_credentials to True, so a caller who wants an export without them must pass
// False.
const std::vector<rt::Row> kImportExportRows = {
    {"import_fragment", "fragment_id, fragment_json, draft=False, include_library_definitions=None",
     Verb::POST, "/v{}/fragment/{}/import", path("fragment_id"),
     query_except("fragment_id", "fragment_json"), body("fragment_json"), json(),
     doc("Import a fragment.")},
    {"import_pipeline",
     "pipeline_id, pipeline_json, rev=0, overwrite=False, draft=False, "
     "include_library_definitions=None, auto_generate_pipeline_id=None",
     Verb::POST, "/v{}/pipeline/{}/import", path("pipeline_id"),
     query_except("pipeline_id", "pipeline_json"), body("pipeline_json"), json(),
     doc("Import a pipeline.")},
    {"import_pipelines", "pipelines_file", Verb::POST, "/v{}/pipelines/import",
     upload("pipelines_file"), json(), doc("Import pipelines from a zip archive.")},
    {"export_pipeline",
     "pipeline_id, rev=0, attachment=False, include_library_definitions=False, "
     "include_plain_text_credentials=True",
     Verb::GET, "/v{0}/pipeline/{1}/export", path("pipeline_id"), query_except("pipeline_id"),
     json(), doc("Export a pipeline.")},
    {"export_pipelines",
     "body, include_library_definitions=False, include_plain_text_credentials=True", Verb::POST,
     "/v{}/pipelines/export", query_except("body"), body("body"), doc("Export pipelines.")},
};

}  // namespace

// All methods of this group come from the table, so adding one means adding a row, plus a glossary
// entry for a parameter that needs describing.
rt::Members import_export_members() { return rt::members(kImportExportRows, &kImportExportTerms); }

}  // namespace gmill
