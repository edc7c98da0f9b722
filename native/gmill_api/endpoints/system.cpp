// The engine's system-level reads and writes: directories, configuration, identifier,
// statistics, JMX metrics, current user, password change and logs.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using namespace rt::row;
using rt::Verb;

// Here pipeline is a text filter for get_logs, unlike the documents that bear this name in other
// groups. data_json is used only by the hand-written change_password.
const rt::Glossary kSystemTerms = {
    {"opt", "bool", "The opt-in choice for system statistics."},
    {"data_json", "dict", "The password change document."},
    {"ending_offset", "int", "Log offset to end the read at."},
    {"extra_message", "str", "Extra message to filter by."},
    {"pipeline", "str", "Pipeline to filter by."},
    {"severity", "str", "Severity to filter by."},
};

// opt_for_system_stats and get_system_stats share one path and are told apart by the verb. The
// first sends its argument as the query entry active, so opt=True travels under that name and
// there is no body. get_current_user has to keep its decoded answer, because change_password
// indexes into it.
const std::vector<rt::Row> kSystemRows = {
    {"get_gmill_directories", "", Verb::GET, "/v{0}/system/directories", json(),
     doc("Get GMILL directories.")},
    {"get_gmill_configuration", "", Verb::GET, "/v{0}/system/configuration",
     doc("Get GMILL configuration.")},
    {"get_gmill_ui_configuration", "", Verb::GET, "/v{0}/system/configuration/ui",
     doc("Get GMILL UI configuration.")},
    {"get_gmill_id", "", Verb::GET, "/v{0}/system/info/id", doc("Get GMILL ID.")},
    {"opt_for_system_stats", "opt", Verb::POST, "/v{0}/system/stats",
     query_map({{"active", "opt"}}), doc("Opt in or out of GMILL system statistics.")},
    {"get_system_stats", "", Verb::GET, "/v{0}/system/stats", doc("Get GMILL system statistics.")},
    {"get_jmx_metrics", "", Verb::GET, "/v{}/system/jmx", doc("Get GMILL JMX metrics.")},
    {"get_current_user", "", Verb::GET, "/v{0}/system/info/currentUser", json(),
     doc("Get the current user.")},
    {"get_logs", "ending_offset=-1, extra_message=None, pipeline=None, severity=None", Verb::GET,
     "/v{0}/system/logs", query(), doc("Get GMILL logs.")},
};

// The first slot is the API version and the second the user name.
const rt::PathTemplate kChangePassword("/v{}/usermanagement/users/{}/changePassword");

// The engine names the user of this session; the change is always addressed to that user.
py::object change_password(const rt::Call& c) {
    py::handle self = c.self();
    // This costs an extra request on each call, but the name cannot go stale after set_user has
    // switched the session to another user. If the request raises, no password change is sent.
    py::object current_user = rt::call_method(self, RT_NAME("get_current_user"), {});
    // An answer without "user" raises KeyError here, again before anything is changed.
    py::object user = current_user[py::str("user")];
    // For a user reported as ann, the path ends in users/ann/changePassword.
    py::str endpoint = endpoint_of(c, kChangePassword, {user});
    // The document is sent as the caller built it; the name in the path comes from the engine and
    // is not compared with the document's content.
    py::object response =
        rt::call_method(self, RT_NAME("_post"), {endpoint, c[1]}, RT_KWNAMES("endpoint", "data"));
    return rt::call(c.global(RT_NAME("Command")), {self, response});
}

}  // namespace

// change_password is appended by hand because it needs the answer of one request to address the
// next, while each row of the table describes a single request.
rt::Members system_members() {
    rt::Members members = rt::members(kSystemRows, &kSystemTerms);
    rt::Doc password;
    password.summary = "Change the password of the current user.";
    password.note = "The change goes to the user that the engine reports as this session's user.";
    password.returns_class = "Command";
    password.terms = &kSystemTerms;
    members.push_back(rt::method("change_password", "data_json", change_password, password));
    return members;
}

}  // namespace gmill
