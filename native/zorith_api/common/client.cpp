// Construction with the session's headers and attributes, and the token login and logout.
#include "zorith_api/common/members.hpp"
#include "runtime/session.hpp"

namespace zorith {
namespace {

using rt::Call;

py::object init(const Call& c) {
    // Argument positions, with self at 0. They must follow the parameter order of
    // settings.init_signature, which is written elsewhere.
    enum { self, server_url, authentication_token, api_version, session_attributes, headers };
    py::handle client = c.self();
    rt::set_attr(client, RT_NAME("_base_url"), c[server_url]);
    rt::set_attr(client, RT_NAME("_authentication_token"), c[authentication_token]);
    rt::set_attr(client, RT_NAME("_api_version"), c[api_version]);
    py::object session = rt::call_method(c.global(RT_NAME("requests")), RT_NAME("Session"), {});
    rt::set_attr(client, RT_NAME("_session"), session);
    // Headers are passed before session attributes, the reverse of their order in the signature.
    rt::configure_session(c, session, c[headers], c[session_attributes]);
    return py::none();
}

py::object session_headers(const Call& c) {
    return rt::attr(rt::attr(c.self(), RT_NAME("_session")), RT_NAME("headers"));
}

// Sends no request: it writes the token into the session's headers. A token changed on the client
// later takes effect at the next login().
py::object login(const Call& c) {
    py::object value =
        rt::format("Bearer {}", {rt::attr(c.self(), RT_NAME("_authentication_token"))});
    if (PyObject_SetItem(session_headers(c).ptr(), RT_NAME("Authorization"), value.ptr()) < 0)
        throw rt::PythonError();
    return py::none();
}

py::object logout(const Call& c) {
    // Deleting fails when the session has no such header, so a logout without a login raises.
    if (PyObject_DelItem(session_headers(c).ptr(), RT_NAME("Authorization")) < 0)
        throw rt::PythonError();
    return py::none();
}

}  // namespace

rt::Members client_members(const Settings& settings) {
    // `__init__` takes its signature from the settings because the two modules name their version
    // constant differently.
    return {
        rt::method("__init__", settings.init_signature, init),
        rt::method("login", "", login, "Login to Zorith."),
        rt::method("logout", "", logout, "Logout of Zorith."),
    };
}

}  // namespace zorith
