// Construction and login: the session with the default headers, then the login token.
#include "hly_api/members.hpp"
#include "runtime/session.hpp"
#include "runtime/path.hpp"

namespace hly {
namespace {

using rt::Call;

py::object init(const Call& c) {
    // The positions follow the `__init__` signature in `client_members`, self included, and have
    // to change together with it.
    enum { self, server_url, username, password, api_version, xmv_api_version, session_attributes };
    py::handle client = c.self();
    rt::set_attr(client, RT_NAME("base_url"), c[server_url]);
    rt::set_attr(client, RT_NAME("username"), c[username]);
    rt::set_attr(client, RT_NAME("password"), c[password]);
    rt::set_attr(client, RT_NAME("api_version"), c[api_version]);
    rt::set_attr(client, RT_NAME("xmv_api_version"), c[xmv_api_version]);

    py::object session = new_session(c);
    // The caller's attributes are applied after the default headers are in place, so they can
    // replace what `new_session` set. The client gets the session only after this step has
    // succeeded.
    rt::set_attributes(session, c[session_attributes]);
    rt::set_attr(client, RT_NAME("session"), session);
    rt::set_attr(client, RT_NAME("connection_pool_disabled"), Py_False);
    return py::none();
}

const rt::PathTemplate kLoginPath("/v{}/authentication/login");

// The credentials are posted as JSON data, and the token comes back in a cookie. From then on it
// travels as a session header, so later requests through this session need no argument for it. The
// returned Command wraps the login response.
py::object login(const Call& c) {
    py::handle client = c.self();
    py::dict credentials;
    credentials["userName"] = rt::attr(client, RT_NAME("username"));
    credentials["password"] = rt::attr(client, RT_NAME("password"));
    // The version is read at login, not at construction. With an `api_version` of 1 the path
    // becomes "/v1/authentication/login".
    py::str endpoint = kLoginPath.fill(rt::attr(client, RT_NAME("api_version")), {});
    // Passing the arguments by keyword keeps this call independent of the parameter order of
    // `_post`.
    py::object response = rt::call_method(
        client, RT_NAME("_post"),
        {py::str("security"), endpoint, py::str("public-rest"), credentials},
        RT_KWNAMES("app", "endpoint", "rest", "data"));

    py::object token = rt::call_method(rt::attr(response, RT_NAME("cookies")), RT_NAME("get"),
                                       {py::str("KQ-SSO-LOGIN")});
    py::dict header;
    header["X-KQ-User-Auth-Token"] = token;
    // `update` adds the token beside the headers already there. A second login overwrites the old
    // token.
    rt::call_method(rt::attr(rt::attr(client, RT_NAME("session")), RT_NAME("headers")),
                    RT_NAME("update"), {header});
    return rt::call(c.global(RT_NAME("Command")), {client, response});
}

rt::Doc login_doc() {
    rt::Doc doc;
    doc.summary = "Log in to HLY.";
    doc.note = "The session keeps the login token for every later request.";
    doc.returns_class = "Command";
    return doc;
}

}  // namespace

// The module globals of the calling method supply both `requests` and `REQUIRED_HEADERS`, so each
// module whose methods call this needs the two names. The update keeps the library's own default
// headers unless a required one has the same name.
py::object new_session(const Call& c) {
    py::object session = rt::call_method(c.global(RT_NAME("requests")), RT_NAME("Session"), {});
    rt::call_method(rt::attr(session, RT_NAME("headers")), RT_NAME("update"),
                    {c.global(RT_NAME("REQUIRED_HEADERS"))});
    return session;
}

rt::Members client_members() {
    return {
        rt::method("__init__",
                   "server_url, username, password, api_version=DEFAULT_HLY_API_VERSION, "
                   "xmv_api_version=DEFAULT_XMV_API_VERSION, session_attributes=None",
                   init),
        rt::method("login", "", login, login_doc()),
    };
}

}  // namespace hly
