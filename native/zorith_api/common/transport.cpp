// The four transport methods and the error mapping: the only code of both modules that sends.
#include "zorith_api/common/members.hpp"
#include "runtime/transport.hpp"
#include "runtime/json.hpp"
#include "runtime/kit.hpp"
#include "runtime/path.hpp"

namespace zorith {
namespace {

using rt::Call;

enum { self, app, endpoint, params };

// The app is one path segment: a caller-chosen name cannot move the request elsewhere.
py::object url_of(const Call& c) {
    py::str prefix("/api/" + rt::encode_segment(c[app]));
    return rt::join_url(c, {rt::attr(c.self(), RT_NAME("_base_url")), prefix, c[endpoint]});
}

py::object session_of(const Call& c) { return rt::attr(c.self(), RT_NAME("_session")); }

// A request with a query and no body: GET or DELETE.
py::object without_body(const Call& c, PyObject* verb) {
    py::object url = url_of(c);
    return rt::checked(c, rt::send_query(session_of(c), verb, url, c[params]));
}

py::object get(const Call& c) { return without_body(c, RT_NAME("get")); }
py::object delete_(const Call& c) { return without_body(c, RT_NAME("delete")); }

// A string goes out as it is, an empty value as no body, anything else as JSON: plain, or
// wrapped as {"data": ...} where the module's settings say so.
py::object post(const Call& c) {
    enum { data = params + 1, files, headers };
    const Settings& settings = *static_cast<const Settings*>(c.data());
    py::object url = url_of(c);
    py::object body;
    if (!rt::truthy(c[data]) || PyUnicode_Check(c[data].ptr())) {
        body = rt::utf8_body(c[data]);
    } else if (settings.post_wraps_data) {
        py::dict wrapped;
        wrapped["data"] = c[data];
        body = rt::json_body(c, wrapped);
    } else {
        body = rt::json_body(c, c[data]);
    }
    return rt::checked(c, rt::send_post(session_of(c), url, c[params], body, c[files], c[headers]));
}

py::object put(const Call& c) {
    enum { data = params + 1 };
    py::object url = url_of(c);
    py::dict wrapped;
    wrapped["data"] = rt::truthy(c[data]) ? py::reinterpret_borrow<py::object>(c[data])
                                          : py::object(py::dict());
    py::object body = rt::json_body(c, wrapped);
    return rt::checked(c, rt::send_put(session_of(c), url, c[params], body));
}

py::object handle_http_error(const Call& c) { return rt::map_error_status(c, c[1]); }

}  // namespace

rt::Members transport_members(const Settings& settings) {
    rt::Member post_member = rt::method(
        "_post", "app, endpoint, params=None, data=None, files=None, headers=None", post);
    post_member.data = &settings;
    return {
        rt::method("_delete", "app, endpoint, params=None", delete_),
        rt::method("_get", "app, endpoint, params=None", get),
        post_member,
        rt::method("_put", "app, endpoint, params=None, data=None", put),
        rt::method("_handle_http_error", "response", handle_http_error),
    };
}

}  // namespace zorith
