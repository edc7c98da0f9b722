// The four transport methods and the HTTP error mapping: the only engine code that sends.
#include "gmill_api/members.hpp"
#include "runtime/transport.hpp"
#include "runtime/json.hpp"
#include "runtime/kit.hpp"

namespace gmill {
namespace {

using rt::Call;

// The server address is read from the object on each call, so a later change of `server_url` takes
// effect at once. The fixed "/rest" part stands between the address and the endpoint.
py::object relative_url(const Call& c, py::handle endpoint) {
    return rt::join_url(c, {rt::attr(c.self(), RT_NAME("server_url")), RT_NAME("/rest"), endpoint});
}

// With a truthy `absolute` the endpoint already is the whole URL and goes out unchanged, without
// `server_url` or "/rest". The borrow gives the caller its own reference to it.
py::object url_of(const Call& c, py::handle endpoint, py::handle absolute) {
    return rt::truthy(absolute) ? py::reinterpret_borrow<py::object>(endpoint)
                                : relative_url(c, endpoint);
}

py::object session_of(const Call& c) { return rt::attr(c.self(), RT_NAME("session")); }

py::object delete_(const Call& c) {
    py::object response =
        rt::send_query(session_of(c), RT_NAME("delete"), relative_url(c, c[1]), c[2]);
    // The status check is made here directly, where the other three verbs pass their response
    // through `rt::checked`. A failed delete therefore raises whatever `raise_for_status` raises.
    rt::call_method(response, RT_NAME("raise_for_status"), {});
    return response;
}

py::object get(const Call& c) {
    // These positions mirror the signature text given in `transport_members`, with self at 0.
    // Reordering one without the other makes the method read the wrong arguments.
    enum { self, endpoint, params, absolute_endpoint };
    py::object url = url_of(c, c[endpoint], c[absolute_endpoint]);
    return rt::checked(c, rt::send_query(session_of(c), RT_NAME("get"), url, c[params]));
}

py::object post(const Call& c) {
    enum { self, endpoint, absolute_endpoint, params, data, files, headers, is_data_format_json };
    py::object url = url_of(c, c[endpoint], c[absolute_endpoint]);
    py::object body;
    // Raw data skips the JSON encoder altogether. In JSON mode empty data means no body: `data={}`
    // sends None here, while `put` encodes an empty dict for the same input.
    if (!rt::truthy(c[is_data_format_json]))
        body = rt::utf8_body(c[data]);
    else if (rt::truthy(c[data]))
        body = rt::json_body(c, c[data], c.global(RT_NAME("pipeline_json_encoder")));
    else
        body = py::none();
    return rt::checked(c, rt::send_post(session_of(c), url, c[params], body, c[files], c[headers]));
}

py::object put(const Call& c) {
    enum { self, endpoint, params, data, is_data_format_json };
    py::object url = relative_url(c, c[endpoint]);
    py::object body;
    // In JSON mode missing or empty data is replaced by an empty dict, so a JSON body is still
    // produced. Unlike `post`, no `pipeline_json_encoder` is handed over.
    if (!rt::truthy(c[is_data_format_json]))
        body = rt::utf8_body(c[data]);
    else
        body = rt::json_body(c, rt::truthy(c[data]) ? py::reinterpret_borrow<py::object>(c[data])
                                                    : py::object(py::dict()));
    return rt::checked(c, rt::send_put(session_of(c), url, c[params], body));
}

py::object handle_http_error(const Call& c) { return rt::map_error_status(c, c[1]); }

}  // namespace

rt::Members transport_members() {
    return {
        rt::method("_delete", "endpoint, params=None", delete_),
        rt::method("_get", "endpoint, params=None, absolute_endpoint=False", get),
        rt::method("_post",
                   "endpoint, absolute_endpoint=False, params=None, data=None, files=None, "
                   "headers=None, is_data_format_json=True",
                   post),
        rt::method("_put", "endpoint, params=None, data=None, is_data_format_json=True", put),
        rt::method("_handle_http_error", "response", handle_http_error,
                   "Specific error handling for GMILL, to make better error reporting where "
                   "applicable."),
    };
}

}  // namespace gmill
