// The identity-platform client module: its namespace, in the order the set-up binds it.
#include "zorith_api/members.hpp"
#include "runtime/members.hpp"

namespace zorith {
namespace {

// The values are matched to the fields of Settings by position, so their order matters.
// DEFAULT_ZORITH_API_VERSION occurs twice, once as a value of its own and once as the default of
// api_version inside the signature text, and both spellings have to change together. The same
// object goes to setup(), client_members() and transport_members(), so an edit here reaches all
// three.
const Settings kSettings{
    "sdk.zorith_api",
    "zorith_api",
    "Zorith",
    "DEFAULT_ZORITH_API_VERSION",
    "server_url, authentication_token, api_version=DEFAULT_ZORITH_API_VERSION, "
    "session_attributes=None, headers=None",
    false,
};

// Fills the namespace it is given from two inputs: a list of names that fixes the order, and the
// member groups that supply the definitions. The endpoint rows are written in their own files, so
// adding an endpoint takes two edits, a row there and its name here, spelled identically.
void setup_module(rt::Namespace& ns) {
    // Within the list, the names from get_admin_org_users to get_zones follow the rows of
    // organization_members() one for one, and those from get_saml_configuration to
    // get_saml_metadata follow saml_members(). Keeping both sides in the same sequence makes a
    // forgotten name easy to spot. The groups are built from left to right, as C++ guarantees for
    // a braced list, starting with client_members() and ending with transport_members().
    setup(ns, kSettings,
          rt::in_order({"__init__",
                        "login",
                        "logout",
                        "get_current_user",
                        "get_admin_org_users",
                        "get_admin_org_user",
                        "update_admin_org_user",
                        "get_org_users",
                        "get_org_user",
                        "update_org_user",
                        "delete_org_users",
                        "delete_admin_org_users",
                        "activate_org_users",
                        "deactivate_org_users",
                        "invite_org_users",
                        "leave_org_users",
                        "get_orgs",
                        "get_org",
                        "update_org",
                        "get_user",
                        "update_user",
                        "accept_tos",
                        "create_org",
                        "get_zones",
                        "activate_failure",
                        "deactivate_failure",
                        "get_admin_organizations",
                        "get_admin_organization",
                        "create_admin_organization",
                        "delete_admin_organizations",
                        "update_admin_organization",
                        "get_admin_instances",
                        "get_admin_instance",
                        "create_admin_instance",
                        "update_admin_instance",
                        "delete_admin_instances",
                        "get_admin_zones",
                        "get_admin_zone",
                        "create_admin_zone",
                        "update_admin_zone",
                        "delete_admin_zones",
                        "get_admin_users",
                        "get_admin_user",
                        "get_event_log",
                        "get_event_log_for_an_event",
                        "return_all_releases",
                        "get_distribution",
                        "get_saml_configuration",
                        "create_saml_configuration",
                        "copy_saml_configuration_to_production",
                        "delete_saml_configuration",
                        "disable_saml_configuration",
                        "enable_saml_configuration",
                        "reset_saml_draft_configuration",
                        "update_saml_configuration",
                        "update_saml_configuration_with_idp_metadata",
                        "create_saml_certificate",
                        "delete_saml_certificate",
                        "get_saml_metadata",
                        "_delete",
                        "_get",
                        "_post",
                        "_put",
                        "_handle_http_error"},
                       {client_members(kSettings), current_user_members(), organization_members(),
                        admin_members(), event_log_members(), saml_members(),
                        transport_members(kSettings)}));
}

}  // namespace
}  // namespace zorith

// Stands outside the namespace, so the set-up function needs its zorith:: prefix. That function
// sits in an unnamed namespace and can be named only within this source file, which is why the
// registration has to stay here too.
RT_MODULE(zorith_api, "Abstractions to interact with the Zorith REST API.", zorith::setup_module)
