// What every client's transport does alike: the query, the body bytes, the kit's error mapping.
#pragma once

#include "runtime/function.hpp"

namespace rt {

// `params` when it is truthy, else a new empty dict.
py::object query_or_empty(py::handle params);

// The session calls of every client's transport, the query sent as `params or {}`:
// session.<verb>(url, params=...) for a GET or DELETE,
py::object send_query(py::handle session, PyObject* verb, py::handle url, py::handle params);
// session.post(url, params=..., data=body, files=files, headers=headers),
py::object send_post(py::handle session, py::handle url, py::handle params, py::handle body,
                     py::handle files, py::handle headers);
// and session.put(url, params=..., data=body).
py::object send_put(py::handle session, py::handle url, py::handle params, py::handle body);

// A str body as its UTF-8 bytes, whatever characters it holds; other bodies as they are.
py::object utf8_body(py::handle data);

// The kit's error mapping: InternalServerError for 500, BadRequestError for 400, then
// response.raise_for_status() for any other failure. None, or an empty object with the error
// pending, for the transport method to return.
py::object map_error_status(const Call& c, py::handle response);

// `response` after the client's own `_handle_http_error(response)`; an empty object, with the
// mapped error pending, when that raised.
py::object checked(const Call& c, py::object response);

}  // namespace rt
