// The administration tool's client: basic credentials checked by one probe, the system
// components and logs, and a transport without resend that logs each failed request.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"
#include "runtime/commands.hpp"
#include "runtime/transport.hpp"

#include <string>

namespace hly {
namespace {

using rt::Call;
using rt::Verb;
using namespace rt::row;

// Argument positions shared by the four verbs, matching the start of their signatures in
// `admin_tool_members`. `post` and `put` number their further arguments from `params + 1`, that is
// from 5.
enum { self, app, endpoint, rest, params };

py::object session_of(const Call& c) { return rt::attr(c.self(), RT_NAME("session")); }

py::object init(const Call& c) {
    rt::store_arguments(c);  // base_url, username, password, api_version
    // The session comes from the same `new_session` as the main client's, so both start with the
    // required headers. No request is sent until `login`.
    rt::set_attr(c.self(), RT_NAME("session"), new_session(c));
    return py::none();
}

// The credentials are put on the session first, because the probe that tests them is an ordinary
// request through that session. Only a 401 answer counts as refused credentials; other HTTP errors
// are raised again unchanged.
py::object login(const Call& c) {
    py::handle client = c.self();
    py::object joined = rt::format("{}:{}", {rt::attr(client, RT_NAME("username")),
                                             rt::attr(client, RT_NAME("password"))});
    // Base64 works on bytes, hence the UTF-8 step before it and the ASCII decoding after it. User
    // "a" with password "b" gives "a:b", then "YTpi", and the header value "Basic YTpi".
    py::object encoded = rt::call(rt::attr(c.global(RT_NAME("base64")), RT_NAME("b64encode")),
                                  {rt::utf8_body(joined)});
    py::dict header;
    header["Authorization"] =
        rt::format("Basic {}", {rt::call_method(encoded, RT_NAME("decode"), {py::str("ascii")})});
    rt::call_method(rt::attr(session_of(c), RT_NAME("headers")), RT_NAME("update"), {header});

    py::object http_error = rt::attr(
        rt::attr(c.global(RT_NAME("requests")), RT_NAME("exceptions")), RT_NAME("HTTPError"));
    // Only `HTTPError` is asked for, so that a connection failure or a timeout is not taken for
    // bad credentials.
    py::object error = rt::caught(http_error.ptr(), [&] {
        rt::call_method(client, RT_NAME("get_system_components"), {});
    });
    if (error) {
        py::object response = rt::attr(error, RT_NAME("response"));
        // An HTTPError may carry no response, so None is tested before the status code is read. A
        // 403 or a 500 leaves through this branch too.
        if (response.is_none() || !rt::attr(response, RT_NAME("status_code")).equal(py::int_(401)))
            rt::reraise(error);
        raise_in_context(rt::call(c.global(RT_NAME("InvalidCredentialsError")),
                                  {py::str("Invalid credentials specified")}),
                         error);
    }
    return py::none();
}

// Logging out is local: it drops the header from the session and sends nothing. Without a previous
// login, or on a second logout, it raises KeyError.
py::object logout(const Call& c) {
    py::object headers = rt::attr(session_of(c), RT_NAME("headers"));
    if (!rt::contains(headers, RT_NAME("Authorization"))) rt::raise(PyExc_KeyError, "Authorization");
    if (PyObject_DelItem(headers.ptr(), RT_NAME("Authorization")) < 0) throw rt::PythonError();
    return py::none();
}

// Every request of this client passes the error handler once; nothing is resent.
py::object sent(const Call& c, py::object response) {
    // The handler is called by name on the Python object, so an override in a subclass is
    // honoured. It raises for an error status, and the response is then not returned.
    rt::call_method(c.self(), RT_NAME("_handle_http_error"), {response});
    return response;
}

// A request with a query and no body: GET or DELETE.
py::object without_body(const Call& c, PyObject* verb) {
    return sent(c, rt::send_query(session_of(c), verb, request_url(c), c[params]));
}

py::object get(const Call& c) { return without_body(c, RT_NAME("get")); }
py::object delete_(const Call& c) { return without_body(c, RT_NAME("delete")); }

py::object post(const Call& c) {
    // The numbering continues after `params`: `data` is 5, `files` 6 and `headers` 7, as in the
    // `_post` signature.
    enum { data = params + 1, files, headers };
    py::object url = request_url(c);
    py::object body = post_body(c, c[data]);
    return sent(c, rt::send_post(session_of(c), url, c[params], body, c[files], c[headers]));
}

py::object put(const Call& c) {
    // `_put` takes neither files nor headers, so `data` at 5 is the only further position named
    // here.
    enum { data = params + 1 };
    py::object url = request_url(c);
    py::object body = put_body(c, c[data]);
    return sent(c, rt::send_put(session_of(c), url, c[params], body));
}

// The mask has a fixed length, so it does not betray how long the hidden text was.
const char kMask[] = "********";

// The URL with any user part ("user:password@") masked.
py::object without_credentials(py::handle url) {
    // A value that is not a string, such as None, has nothing to search and is handed back as it
    // is.
    if (!PyUnicode_Check(url.ptr())) return py::reinterpret_borrow<py::object>(url);
    std::string text = static_cast<std::string>(py::reinterpret_borrow<py::str>(url));
    size_t scheme = text.find("://");
    size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    size_t end = text.find_first_of("/?#", start);
    // The last "@" up to `end` is taken, so a password that itself holds an "@" is masked whole.
    // An "@" further on, in the path or query, is left alone. In the example `at` is 14.
    size_t at = text.rfind('@', end == std::string::npos ? std::string::npos : end);
    if (at == std::string::npos || at < start) return py::reinterpret_borrow<py::object>(url);
    return py::str(text.substr(0, start) + kMask + text.substr(at));
}

// Response headers that carry cookies or credentials.
bool secret_header(py::handle name) {
    // HTTP header names are case-insensitive, so the name is lowered before the comparison and the
    // names in the list must be written in lower case.
    py::object lower = rt::call_method(name, RT_NAME("lower"), {});
    for (const char* secret :
         {"set-cookie", "set-cookie2", "cookie", "authorization", "proxy-authorization"})
        if (lower.equal(py::str(secret))) return true;
    return false;
}

// What the failure record tells of a response: its state, with every cookie value, every
// cookie-setting header and every user part of a URL masked.
py::str response_state(py::handle response) {
    // The state is gathered in a dict and turned into text at the end. Values go in already
    // masked, so the originals of masked fields do not reach the log line.
    py::dict state;
    state["status_code"] = rt::attr(response, RT_NAME("status_code"));
    state["reason"] = rt::attr(response, RT_NAME("reason"));
    state["url"] = without_credentials(rt::attr(response, RT_NAME("url")));
    py::dict headers;
    py::object items = rt::call_method(rt::attr(response, RT_NAME("headers")), RT_NAME("items"), {});
    for (py::handle item : items) {
        // Each item is a name and value pair. A secret header keeps its name in the record and
        // loses only its value, so a reader can still see that it was sent.
        py::object name = py::reinterpret_borrow<py::object>(item)[py::int_(0)];
        headers[name] = secret_header(name)
                            ? py::object(py::str(kMask))
                            : py::object(py::reinterpret_borrow<py::object>(item)[py::int_(1)]);
    }
    state["headers"] = headers;
    py::dict cookies;
    // Only the cookie names are asked for; the values are not read at all.
    for (py::handle name :
         rt::call_method(rt::attr(response, RT_NAME("cookies")), RT_NAME("keys"), {}))
        cookies[name] = py::str(kMask);
    state["cookies"] = cookies;
    state["body"] = rt::attr(response, RT_NAME("text"));
    state["encoding"] = rt::attr(response, RT_NAME("encoding"));
    // The duration is made text here because printing the dict would otherwise show the
    // constructor form of the timedelta. One and a half seconds reads as "0:00:01.500000".
    state["elapsed"] = py::str(rt::attr(response, RT_NAME("elapsed")));
    py::list history;
    // The history holds the redirects that led to this response. Each hop is cut down to status
    // and masked URL, so the headers and cookies of those earlier answers stay out of the record.
    for (py::handle earlier : rt::attr(response, RT_NAME("history"))) {
        py::dict hop;
        hop["status_code"] = rt::attr(earlier, RT_NAME("status_code"));
        hop["url"] = without_credentials(rt::attr(earlier, RT_NAME("url")));
        history.append(hop);
    }
    state["history"] = history;
    return py::str(state);
}

// `raise_for_status` decides what counts as a failure. On success nothing is logged and None is
// returned; on failure the record is written first and the same error then continues to the
// caller, which lets `login` look at its status.
py::object handle_http_error(const Call& c) {
    py::handle response = c[1];
    py::object error = rt::caught(PyExc_BaseException, [&] {
        rt::call_method(response, RT_NAME("raise_for_status"), {});
    });
    if (error) {
        py::object request = rt::attr(response, RT_NAME("request"));
        // A response without a request is still logged, with None for both method and URL, instead
        // of failing on the attribute lookup and hiding the real error.
        py::object method = request.is_none() ? py::none() : rt::attr(request, RT_NAME("method"));
        py::object url = request.is_none() ? py::none()
                                           : without_credentials(rt::attr(request, RT_NAME("url")));
        rt::log(c, RT_NAME("error"),
                {py::str("Encountered an error while doing %s on %s. Response: %s"), method, url,
                 response_state(response)});
        rt::reraise(error);
    }
    return py::none();
}

const rt::Glossary kAdminToolTerms = {
    {"component_url", "str", "URL of the component whose log is read."},
    {"ending_offset", "int", "Log offset at which the read ends."},
};

// The order of these rows matters, because `admin_tool_members` picks them by index. `login` also
// calls `get_system_components` by name, so renaming that row breaks the probe.
const std::vector<rt::Row> kAdminToolRows = {
    {"get_system_components", "", Verb::GET, rt::App{nullptr}, "v{}/system/components",
     doc("Get the system components.")},
    {"get_system_logs", "component_url, ending_offset=-1", Verb::GET, rt::App{nullptr},
     "v{}/system/log", query(), doc("Get the log of a system component.")},
};

}  // namespace

rt::Members admin_tool_members() {
    // The two rows are placed one by one in the list below. A row added to the table does not
    // become a member until it gets an entry there as well.
    rt::Members reads = rt::members(kAdminToolRows, &kAdminToolTerms);
    rt::Doc login_doc;
    login_doc.summary = "Log in to the admin tool with basic credentials.";
    login_doc.note = "Raises :py:class:`exceptions.InvalidCredentialsError` when they are refused.";
    rt::Doc logout_doc;
    logout_doc.summary = "Log out of the admin tool.";
    return {
        rt::method("__init__", "base_url, username, password, api_version=DEFAULT_HLY_API_VERSION",
                   init),
        rt::method("login", "", login, login_doc),
        rt::method("logout", "", logout, logout_doc),
        reads[0],
        reads[1],
        rt::method("_delete", "app, endpoint, rest=\"rest\", params=None", delete_),
        rt::method("_get", "app, endpoint, rest=\"rest\", params=None, base_url=None", get),
        rt::method("_post",
                   "app, endpoint, rest=\"rest\", params=None, data=None, files=None, "
                   "headers=None, base_url=None",
                   post),
        rt::method("_put", "app, endpoint, rest=\"rest\", params=None, data=None, base_url=None",
                   put),
        rt::method("_handle_http_error", "response", handle_http_error),
    };
}

}  // namespace hly
