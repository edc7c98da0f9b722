// Access control of the engine's pipelines: the subjects, one pipeline's list and its
// permissions.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using namespace rt::row;
using rt::Verb;

const std::vector<rt::Row> kAclRows = {
    {"get_acl_subjects", "", Verb::GET, "/v{}/pipelines/subjects", json()},
    {"set_acl_subjects", "subjects_json", Verb::POST, "/v{0}/pipeline/subjects",
     body("subjects_json")},
    {"get_pipeline_acl", "pipeline_id", Verb::GET, "/v{}/acl/{}", path("pipeline_id"), json()},
    {"set_pipeline_acl", "pipeline_id, pipeline_acl_json", Verb::POST, "/v{}/acl/{}",
     path("pipeline_id"), body("pipeline_acl_json")},
    {"get_pipeline_permissions", "pipeline_id", Verb::GET, "/v{}/acl/{}/permissions",
     path("pipeline_id"), json_list()},
};

}  // namespace

rt::Members acl_members() { return rt::members(kAclRows); }

}  // namespace gmill
