// Organisations of the security service: creation, update, the listing, and the
// configurations of one organisation and the global ones.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Only the creation is documented; the other members have no documentation.
const std::vector<rt::Row> kOrganizationRows = {
    {"create_organization", "body", Verb::PUT, kSecurity, "/v{}/organizations", body("body"),
     doc("Create an organization."),
     arg("body", "dict", "The new organization, a NewOrganizationJson document.")},
    {"update_organization", "org_id, body", Verb::POST, kSecurity, "/v{}/organization/{}",
     path("org_id"), body("body")},
    {"get_all_organizations",
     "offset=None, len=None, orderBy=\"ID\", order=\"ASC\", active=None, filterText=None, "
     "with_wrapper=False",
     Verb::GET, kSecurity, "/v{}/organizations", query()},
    {"get_organization_configuration", "org_id", Verb::GET, kSecurity,
     "/v{}/organization/{}/configs", path("org_id")},
    {"update_organization_configuration", "org_id, body", Verb::POST, kSecurity,
     "/v{}/organization/{}/configs", path("org_id"), body("body")},
    {"get_organization_global_configurations", "", Verb::GET, kSecurity,
     "/v{}/organizations/globalConfigs"},
    {"update_organization_global_configurations", "body", Verb::POST, kSecurity,
     "/v{}/organizations/globalConfigs", body("body")},
};

}  // namespace

rt::Members organization_members() { return rt::members(kOrganizationRows); }

}  // namespace hly
