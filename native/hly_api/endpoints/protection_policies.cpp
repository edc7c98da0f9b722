// Protection policies and procedures of the policy app: listing, obtaining and creating them,
// the default policies for writing and reading, and export and import of policies.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::App;
using rt::Verb;
using namespace rt::row;

// Being constexpr, it is complete before the row vector below is built at run time.
constexpr App kPolicy{"policy"};

// The pageId part belongs to the path, not to a query, so it stays after any ID: policy p1 as the
// write default ends in /o:default/write/p1/pageId=PolicyManagePage. The write and read defaults
// differ in that one segment only. query_map() pairs the name used in the query with the argument,
// so export sends policy_ids under the name id. Each row carries kXmv, and a new one should follow
// suit.
const std::vector<rt::Row> kProtectionPolicyRows = {
    {"get_protection_policy_list", "", Verb::GET, kPolicy,
     "/v{}/policy/o:list/pageId=PolicyListPage", kXmv},
    {"get_new_protection_policy", "", Verb::GET, kPolicy,
     "/v{}/policy/o:new/pageId=PolicyNewPage", kXmv},
    {"create_protection_policy", "body", Verb::PUT, kPolicy,
     "/v{}/policy/o:create/pageId=PolicyManagePage", body("body"), kXmv},
    {"set_default_write_protection_policy", "policy_id", Verb::POST, kPolicy,
     "/v{}/policy/o:default/write/{}/pageId=PolicyManagePage", path("policy_id"), kXmv},
    {"set_default_read_protection_policy", "policy_id", Verb::POST, kPolicy,
     "/v{}/policy/o:default/read/{}/pageId=PolicyManagePage", path("policy_id"), kXmv},
    {"export_protection_policies", "policy_ids", Verb::GET, kPolicy,
     "/v{}/policy/o:exportPolicies/pageId=PolicyManagePage", query_map({{"id", "policy_ids"}}),
     kXmv},
    {"import_protection_policies", "policies_file", Verb::POST, kPolicy,
     "/v{}/policy/o:importPolicies/pageId=PolicyManagePage", upload("policies_file"), kXmv},
    {"get_new_policy_procedure", "id_", Verb::GET, kPolicy,
     "/v{}/procedure/o:new/{}/pageId=ProcedureNewPage", path("id_"), kXmv},
    {"create_policy_procedure", "body", Verb::PUT, kPolicy,
     "/v{}/procedure/o:create/pageId=ProcedureManagePage", body("body"), kXmv},
};

}  // namespace

// No glossary is passed, and the rows have neither doc() nor arg(), so these members come without
// descriptions.
rt::Members protection_policy_members() { return rt::members(kProtectionPolicyRows); }

}  // namespace hly
