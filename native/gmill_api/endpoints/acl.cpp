// Access control of the engine's pipelines: the subjects, one pipeline's list and its
// permissions.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using namespace rt::row;
using rt::Verb;

// Terms are matched to parameters by name, so a renamed parameter needs its entry renamed too. The
// rows below also use pipeline_id, which has no entry in this glossary.
const rt::Glossary kAclTerms = {
    {"subjects_json", "dict", "The subjects of the pipeline access control lists."},
    {"pipeline_acl_json", "dict", "The access control list of the pipeline."},
};

// A row ties a Python signature to a request. The names in path() and body() must be spelled as in
// that signature. Reading and updating one pipeline's list share the same path and differ only in
// verb, with the update carrying pipeline_acl_json as its body.
const std::vector<rt::Row> kAclRows = {
    {"get_acl_subjects", "", Verb::GET, "/v{}/pipelines/subjects", json(),
     doc("Get the subjects of the pipeline access control lists.")},
    {"set_acl_subjects", "subjects_json", Verb::POST, "/v{0}/pipeline/subjects",
     body("subjects_json"), doc("Update the subjects of the pipeline access control lists.")},
    {"get_pipeline_acl", "pipeline_id", Verb::GET, "/v{}/acl/{}", path("pipeline_id"), json(),
     doc("Get the access control list of a pipeline.")},
    {"set_pipeline_acl", "pipeline_id, pipeline_acl_json", Verb::POST, "/v{}/acl/{}",
     path("pipeline_id"), body("pipeline_acl_json"),
     doc("Update the access control list of a pipeline.")},
    {"get_pipeline_permissions", "pipeline_id", Verb::GET, "/v{}/acl/{}/permissions",
     path("pipeline_id"), json_list(), doc("Get the permissions of a pipeline.")},
};

}  // namespace

rt::Members acl_members() { return rt::members(kAclRows, &kAclTerms); }

}  // namespace gmill
