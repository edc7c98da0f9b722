// The engine's system-level reads and writes: directories, configuration, identifier,
// statistics, JMX metrics, current user, password change and logs.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using namespace rt::row;
using rt::Verb;

const std::vector<rt::Row> kSystemRows = {
    {"get_gmill_directories", "", Verb::GET, "/v{0}/system/directories", json()},
    {"get_gmill_configuration", "", Verb::GET, "/v{0}/system/configuration"},
    {"get_gmill_ui_configuration", "", Verb::GET, "/v{0}/system/configuration/ui"},
    {"get_gmill_id", "", Verb::GET, "/v{0}/system/info/id"},
    {"opt_for_system_stats", "opt", Verb::POST, "/v{0}/system/stats", query_map({{"active", "opt"}})},
    {"get_system_stats", "", Verb::GET, "/v{0}/system/stats"},
    {"get_jmx_metrics", "", Verb::GET, "/v{}/system/jmx"},
    {"get_current_user", "", Verb::GET, "/v{0}/system/info/currentUser", json()},
    {"get_logs", "ending_offset=-1, extra_message=None, pipeline=None, severity=None", Verb::GET,
     "/v{0}/system/logs", query()},
};

const rt::PathTemplate kChangePassword("/v{}/usermanagement/users/{}/changePassword");

// The engine names the user of this session; the change is always addressed to that user.
py::object change_password(const rt::Call& c) {
    py::handle self = c.self();
    py::object current_user = rt::call_method(self, RT_NAME("get_current_user"), {});
    py::object user = current_user[py::str("user")];
    py::str endpoint = endpoint_of(c, kChangePassword, {user});
    py::object response =
        rt::call_method(self, RT_NAME("_post"), {endpoint, c[1]}, RT_KWNAMES("endpoint", "data"));
    return rt::call(c.global(RT_NAME("Command")), {self, response});
}

}  // namespace

rt::Members system_members() {
    rt::Members members = rt::members(kSystemRows);
    members.push_back(rt::method("change_password", "data_json", change_password));
    return members;
}

}  // namespace gmill
