// The parameters that many engine members share, described once.
#include "gmill_api/members.hpp"

namespace gmill {

// Gives the documentation composer one shared table of parameter names with their type text and
// description, built on the first call and returned by reference afterwards; the module set-up
// points its DocStyle at it.
const rt::Glossary& glossary() {
    // A function-local static is initialised once even when first calls run concurrently, and the
    // heap table is not freed, so pointers to it hold until the process ends.
    static const rt::Glossary* const terms = new rt::Glossary{
        {"api_client", ":py:class:`gmill_api.ApiClient`", "GMILL API client."},
        {"response", ":py:class:`requests.Response`", "Command response."},
        {"pipeline_id", "str", "Pipeline ID."},
        {"rev", "int", "Pipeline revision."},
        {"previewer_id", "str", "Previewer ID."},
        {"snapshot_name", "str", "Name of the snapshot."},
        {"snapshot_label", "str", "Label of the snapshot."},
        {"description", "str", "Description of the pipeline."},
        {"draft", "bool", "Whether the engine leaves it out of its pipeline store."},
        {"include_library_definitions", "bool", "Whether to include the library definitions."},
        {"auto_generate_pipeline_id", "bool",
         "Whether the engine makes the pipeline ID from the title and a UUID, instead of using "
         "the title."},
        {"runtime_parameters", "dict", "Runtime parameter values that override the pipeline's."},
        {"timeout_sec", "int", "Timeout for wait, in seconds."},
    };
    return *terms;
}

}  // namespace gmill
