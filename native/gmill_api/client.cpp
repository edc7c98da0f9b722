// Construction with its two authentication methods, the connectivity wait, set_user and
// the accounts-service login exchange.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"
#include "runtime/commands.hpp"
#include "runtime/session.hpp"

#include <string>

namespace gmill {
namespace {

using rt::Call;

// One poll of the connectivity wait: True once the engine answers its information read.
py::object gmill_connectivity_established(const Call& c) {
    // The client arrives as an ordinary first argument, because this function is not a method and
    // has no closure. init supplies it through condition_args.
    py::handle client = c[0];
    py::object requests = c.global(RT_NAME("requests"));
    py::object http_error = rt::attr(rt::attr(requests, RT_NAME("exceptions")), RT_NAME("HTTPError"));
    // HTTPError is the exception type handed over to be caught, and a caught one leaves failed
    // set. Both the request and the reading of its answer run inside this block.
    py::object failed = rt::caught(http_error.ptr(), [&] {
        py::object info = rt::call_method(client, RT_NAME("get_gmill_info"), {});
        py::object version = rt::call_method(info, RT_NAME("get"), {py::str("version")});
        // The version is stored on the client as soon as the engine answers. create_pipeline reads
        // this attribute to choose a parameter name, so it depends on a poll having succeeded.
        rt::set_attr(client, RT_NAME("version"), version);
        rt::log(c, RT_NAME("debug"), {py::str("Connected to GMILL v%s"), version});
    });
    if (!failed) return py::bool_(true);
    rt::log(c, RT_NAME("debug"), {py::str("Call to GMILL info endpoint failed. Trying again ...")});
    // None is falsy, so to the waiting code this poll counts as not yet fulfilled, whereas a
    // connected engine gives True.
    return py::none();
}

py::object init(const Call& c) {
    // These positions mirror the parameter order of the signature string that client_members
    // registers for __init__, with self at 0. A parameter inserted in one place must be inserted
    // at the same position in the other, or values get read under the wrong name.
    enum { self, server_url, token, accounts_url, method, username, password, api_version,
           session_attributes, headers };
    py::handle client = c.self();
    // The plain attributes are set before any request goes out, because the accounts login further
    // down reads server_url, api_version, the token and accounts_server_url back from the client
    // rather than taking them as arguments.
    rt::set_attr(client, RT_NAME("server_url"), c[server_url]);
    rt::set_attr(client, RT_NAME("authentication_method"), c[method]);
    rt::set_attr(client, RT_NAME("accounts_authentication_token"), c[token]);
    rt::set_attr(client, RT_NAME("accounts_server_url"), c[accounts_url]);
    py::object requests = c.global(RT_NAME("requests"));
    py::object session = rt::call_method(requests, RT_NAME("Session"), {});
    rt::set_attr(client, RT_NAME("session"), session);
    rt::set_attr(client, RT_NAME("api_version"), c[api_version]);
    rt::log(c, RT_NAME("info"), {py::str("Authentication method = %s"), c[method]});

    // The method decides how the session gets its credentials. A value equal to neither constant
    // goes straight on to configure_session, with no auth set here and no login made.
    py::handle chosen = c[method];
    if (chosen.equal(c.global(RT_NAME("ENGINE_AUTHENTICATION_METHOD_FORM")))) {
        // Only None is refused; an empty string passes this check.
        if (c[username].is_none() || c[password].is_none())
            rt::raise(PyExc_ValueError, "username and password are mandatory parameters");
        // requests treats a two-item tuple in auth as HTTP Basic credentials and adds them to each
        // request of the session, so this branch needs no login exchange of its own.
        rt::set_attr(session, RT_NAME("auth"), rt::tuple_of({c[username], c[password]}));
    } else if (chosen.equal(c.global(RT_NAME("ENGINE_AUTHENTICATION_METHOD_ZORITH")))) {
        // Both values are needed by the login: the token goes into its bearer header and the URL
        // is the base of the authorize address. Checking here fails before the first request is
        // sent.
        if (c[token].is_none() || c[accounts_url].is_none())
            rt::raise(PyExc_ValueError,
                      "accounts_authentication_token and accounts_server_url are mandatory "
                      "parameters");
        // The login is looked up by name on the client, so a subclass can override it. It runs
        // before configure_session, which means the caller's headers and session attributes are
        // applied only after the exchange.
        rt::call_method(client, RT_NAME("_login_with_kestrune_accounts"), {});
    }

    rt::configure_session(c, session, c[headers], c[session_attributes]);

    rt::log(c, RT_NAME("debug"), {py::str("Confirming connectivity to Gathermill server ...")});
    rt::FunctionSpec spec{"gmill_connectivity_established",
                          "ApiClient.__init__.<locals>.gmill_connectivity_established",
                          "api_client", nullptr, gmill_connectivity_established};
    // The poll becomes a real Python callable, because wait_for_condition is itself a Python
    // object that receives the condition and its argument list. The qualified name in the spec has
    // the form Python gives to a function nested in __init__.
    py::object condition = rt::make_function(spec, c.globals(), c.global(RT_NAME("__name__")));
    py::list condition_args;
    condition_args.append(client);
    // Construction finishes only when this call returns, and an exception it raises leaves
    // __init__ as well.
    rt::call(c.global(RT_NAME("wait_for_condition")), {condition, condition_args});
    return py::none();
}

py::object set_user(const Call& c) {
    // The existing session is changed in place, so its other settings survive the switch of user.
    // Clearing the cookies matters as much as the new tuple: a cookie from an earlier login could
    // still identify the former user.
    py::object session = rt::attr(c.self(), RT_NAME("session"));
    rt::set_attr(session, RT_NAME("auth"), rt::tuple_of({c[1], c[2]}));
    rt::call_method(rt::attr(session, RT_NAME("cookies")), RT_NAME("clear"), {});
    return py::none();
}

// The first value of a query parameter of a response's final URL, as parse_qs gives them.
py::object query_of(const Call& c, py::handle response) {
    py::object url = rt::call(c.global(RT_NAME("urlparse")), {rt::attr(response, RT_NAME("url"))});
    // The whole mapping is returned, with a list for each name, so callers pick item 0 themselves.
    // A query of lstate=abc&x=1 gives lstate as ["abc"] and x as ["1"]. parse_qs leaves out names
    // with blank values by default.
    return rt::call(c.global(RT_NAME("parse_qs")), {rt::attr(url, RT_NAME("query"))});
}

// The exchange has four requests, each needing the one before: the engine's start page yields
// lstate, the login endpoint turns it into authorize parameters, the accounts service answers
// those with a URL, and that URL's query is posted back to the login endpoint.
py::object login_with_kestrune_accounts(const Call& c) {
    py::handle client = c.self();
    py::object api_version = rt::attr(client, RT_NAME("api_version"));
    py::str login_endpoint = rt::format("/v{}/alogin", {api_version});

    // The server URL is passed as an absolute endpoint, since it is already complete. What counts
    // is the address the response ends at, not its body; without lstate in that query the lookup
    // raises KeyError.
    py::object base = rt::call_method(client, RT_NAME("_get"),
                                      {rt::attr(client, RT_NAME("server_url")), py::bool_(true)},
                                      RT_KWNAMES("absolute_endpoint"));
    py::object lstate_value = query_of(c, base)[py::str("lstate")][py::int_(0)];

    py::dict lstate;
    lstate["lstate"] = lstate_value;
    py::object login_page = rt::call_method(client, RT_NAME("_get"), {login_endpoint, lstate},
                                            RT_KWNAMES("endpoint", "params"));
    py::object json_data = rt::call_method(login_page, RT_NAME("json"), {})[py::str("parameters")];
    py::object urllib = c.global(RT_NAME("urllib"));
    // The parameters are form-encoded here, so the content type below and the false
    // is_data_format_json flag have to stay in step with this encoding.
    py::object data = rt::call(rt::attr(rt::attr(urllib, RT_NAME("parse")), RT_NAME("urlencode")),
                               {json_data});

    py::dict headers;
    // The token travels in a dictionary passed to the authorize request alone; it is not stored
    // among the session's headers.
    headers["Authorization"] =
        rt::format("Bearer {}", {rt::attr(client, RT_NAME("accounts_authentication_token"))});
    headers["Content-Type"] = py::str("application/x-www-form-urlencoded");

    py::object urllib3 = c.global(RT_NAME("urllib3"));
    rt::call_method(urllib3, RT_NAME("disable_warnings"),
                    {rt::attr(rt::attr(urllib3, RT_NAME("exceptions")), RT_NAME("InsecureRequestWarning"))});

    py::str authorize = rt::format("{}/api/security/oauth/authorize",
                                   {rt::attr(client, RT_NAME("accounts_server_url"))});
    py::object authorized = rt::call_method(
        client, RT_NAME("_post"), {authorize, py::bool_(true), headers, data, py::bool_(false)},
        RT_KWNAMES("endpoint", "absolute_endpoint", "headers", "data", "is_data_format_json"));

    py::dict params;
    // Each list is reduced to its first value, so code=a&code=b would be posted as code=a. The
    // names are passed on unchanged, whatever the accounts service returned.
    for (auto item : py::dict(query_of(c, authorized))) params[item.first] = item.second[py::int_(0)];
    py::object login = rt::call_method(client, RT_NAME("_post"), {login_endpoint, params},
                                       RT_KWNAMES("endpoint", "params"));

    // Checked always, also under python -O: a refused login must not pass as a login.
    int status = py::int_(rt::attr(login, RT_NAME("status_code")));
    // A 302 is accepted beside 200, so a redirect answer also counts as a completed login. Any
    // other status, such as 401, raises an AssertionError without a message, which also ends
    // __init__ when the login was started there.
    if (status != 200 && status != 302) {
        PyErr_SetNone(PyExc_AssertionError);
        throw rt::PythonError();
    }
    rt::log(c, RT_NAME("info"), {py::str("GMILL login complete with Kestrune Accounts")});
    return py::none();
}

// The connectivity poll calls get("version") on the result of this method, so the row has to keep
// yielding a decoded mapping.
const std::vector<rt::Row> kInfoRows = {
    {"get_gmill_info", "", rt::Verb::GET, "/v{0}/system/info", rt::row::json(),
     rt::row::doc("Get GMILL info.")},
};

const rt::Glossary kUserTerms = {
    {"username", "str", "GMILL username."},
    {"password", "str", "GMILL password."},
};

}  // namespace

// Methods that amount to a single request come from the table, while those with logic of their own
// are appended by hand.
rt::Members client_members() {
    rt::Members members = rt::members(kInfoRows);
    members.push_back(rt::method(
        "__init__",
        "server_url, accounts_authentication_token=None, accounts_server_url=None, "
        "authentication_method=None, username=None, password=None, "
        "api_version=DEFAULT_GMILL_API_VERSION, session_attributes=None, headers=None",
        init));
    rt::Doc user_doc;
    user_doc.summary = "Set the GMILL user to use for subsequent requests.";
    user_doc.note = "The session's cookies are dropped, so later requests authenticate with these "
                    "credentials only.";
    // The documentation keeps a pointer to the glossary, which is why the glossary is a
    // namespace-level constant and not a local of this function.
    user_doc.terms = &kUserTerms;
    members.push_back(rt::method("set_user", "username, password", set_user, user_doc));
    members.push_back(rt::method("_login_with_kestrune_accounts", "", login_with_kestrune_accounts));
    return members;
}

}  // namespace gmill
