// The accounts-service client module: the identity-platform client's shared members, with
// this module's header value, version constant and POST body form.
#include "zorith_api/common/members.hpp"
#include "runtime/members.hpp"

namespace {

// Defines the ledra_api Python module by handing one settings constant to shared helpers. The same
// kSettings goes to the set-up call, the client members and the transport members, so a change to
// it reaches all three.
const zorith::Settings kSettings{
    "sdk.ledra_api",
    "ledra_api",
    "Accounts",
    "DEFAULT_LEDRA_API_VERSION",
    "server_url, authentication_token, api_version=DEFAULT_LEDRA_API_VERSION, "
    "session_attributes=None, headers=None",
    true,
};

void setup_module(rt::Namespace& ns) {
    // The name list sets the order of the members, while the groups after it supply their
    // definitions and may come in a different order.
    zorith::setup(ns, kSettings,
                  rt::in_order({"__init__", "login", "logout", "get_current_user", "get_event_log",
                                "get_event_log_for_an_event", "return_all_releases",
                                "get_distribution", "_delete", "_get", "_post", "_put",
                                "_handle_http_error"},
                               {zorith::client_members(kSettings), zorith::current_user_members(),
                                zorith::event_log_members(),
                                zorith::transport_members(kSettings)}));
}

}  // namespace

RT_MODULE(ledra_api, "Abstractions to interact with the Accounts REST API.", setup_module)
