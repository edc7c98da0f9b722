// The four transport methods with the one resend after a dropped connection, and the
// mapping of error answers to exceptions: the only management-server code that sends.
#include "hly_api/members.hpp"
#include "runtime/transport.hpp"
#include "runtime/json.hpp"
#include "runtime/kit.hpp"

#include <vector>

namespace hly {

using rt::Call;

namespace {
enum { self, app, endpoint, rest, params };
}  // namespace

py::object request_url(const Call& c) {
    // The default segment, as nearly every call has it, without formatting it anew.
    py::handle segment = c[rest];
    bool plain = PyUnicode_CheckExact(segment.ptr()) &&
                 PyUnicode_CompareWithASCIIString(segment.ptr(), "rest") == 0;
    py::object rest_part = plain ? py::reinterpret_borrow<py::object>(RT_NAME("/rest"))
                                 : rt::format("/{}", {segment});
    return rt::join_url(c, {rt::attr(c.self(), RT_NAME("base_url")), c[app], rest_part,
                            c[endpoint]});
}

py::object post_body(const Call& c, py::handle data) {
    if (!rt::truthy(data)) return py::none();
    if (PyUnicode_Check(data.ptr())) return rt::utf8_body(data);
    return rt::json_body(c, data);
}

py::object put_body(const Call& c, py::handle data) {
    return rt::json_body(c, rt::truthy(data) ? py::reinterpret_borrow<py::object>(data)
                                         : py::object(py::dict()));
}

py::object error_in_context(py::object error, py::handle context) {
    PyException_SetContext(error.ptr(), context.inc_ref().ptr());
    PyObject* type = reinterpret_cast<PyObject*>(Py_TYPE(error.ptr()));
    Py_INCREF(type);
    PyErr_Restore(type, error.release().ptr(), nullptr);
    return py::object();
}

void raise_in_context(py::object error, py::handle context) {
    error_in_context(std::move(error), context);
    throw rt::PythonError();
}

namespace {

py::object session_of(const Call& c) { return rt::attr(c.self(), RT_NAME("session")); }

// A file object of an upload and where it stood before the first send; no position when it
// cannot seek back there.
struct Noted {
    py::object file;
    py::object position;
};

// What a probe of an upload gave, or an empty object when the file cannot tell or seek: the
// attribute is missing, or io.UnsupportedOperation (an OSError) or another OSError was raised.
// Every other error propagates.
py::object probe(PyObject* result) {
    if (result) return py::reinterpret_steal<py::object>(result);
    if (!PyErr_ExceptionMatches(PyExc_OSError) && !PyErr_ExceptionMatches(PyExc_AttributeError))
        throw rt::PythonError();
    PyErr_Clear();
    return py::object();
}

bool can_seek(py::handle file) {
    if (!probe(PyObject_GetAttr(file.ptr(), RT_NAME("seek")))) return false;
    py::object seekable = probe(PyObject_GetAttr(file.ptr(), RT_NAME("seekable")));
    if (!seekable) return true;
    py::object answer = probe(PyObject_CallNoArgs(seekable.ptr()));
    return answer && rt::truthy(answer);
}

// The upload parts as requests takes them: {field: value} or [(field, value)], a value being
// the file object itself or a (filename, file object, ...) tuple.
std::vector<Noted> note_positions(py::handle files) {
    std::vector<Noted> noted;
    if (!rt::truthy(files)) return noted;
    py::object items = probe(PyObject_GetAttr(files.ptr(), RT_NAME("items")));
    py::object entries = items ? rt::call(items, {}) : py::reinterpret_borrow<py::object>(files);
    for (py::handle entry : entries) {
        py::object value = py::reinterpret_borrow<py::object>(entry)[py::int_(1)];
        if (PyTuple_Check(value.ptr()) || PyList_Check(value.ptr())) {
            if (py::len(value) < 2) continue;
            value = value[py::int_(1)];
        }
        // text or bytes go again as is
        if (!probe(PyObject_GetAttr(value.ptr(), RT_NAME("read")))) continue;
        Noted note{value, py::object()};
        if (can_seek(value))
            note.position = probe(PyObject_CallMethodNoArgs(value.ptr(), RT_NAME("tell")));
        noted.push_back(std::move(note));
    }
    return noted;
}

// Sends once; after a dropped connection switches the pool off (the first time) and sends
// again, with every upload back where it started. The answer passes the error mapping.
template <class Send>
py::object send(const Call& c, py::handle files, Send send_once) {
    std::vector<Noted> noted = note_positions(files);
    py::object response;
    // The connection error's class is looked up only once a send has failed.
    py::object dropped = rt::caught(PyExc_Exception, [&] { response = send_once(); });
    if (dropped) {
        py::object exceptions = rt::attr(c.global(RT_NAME("requests")), RT_NAME("exceptions"));
        if (!rt::is_instance(dropped, rt::attr(exceptions, RT_NAME("ConnectionError")).ptr()))
            rt::reraise(dropped);
        if (!rt::truthy(rt::attr(c.self(), RT_NAME("connection_pool_disabled"))))
            rt::call_method(c.self(), RT_NAME("disable_connection_pool"), {});
        // A part that cannot be rewound would go out short: give up instead.
        for (const Noted& note : noted)
            if (!note.position) rt::reraise(dropped);
        for (const Noted& note : noted)
            rt::call_method(note.file, RT_NAME("seek"), {note.position});
        response = send_once();
    }
    return rt::checked(c, std::move(response));
}

py::object get(const Call& c) {
    py::object url = request_url(c);
    return send(c, py::none(), [&] {
        return rt::send_query(session_of(c), RT_NAME("get"), url, c[params]);
    });
}

py::object delete_(const Call& c) {
    py::object url = request_url(c);
    return send(c, py::none(), [&] {
        return rt::send_query(session_of(c), RT_NAME("delete"), url, c[params]);
    });
}

py::object post(const Call& c) {
    enum { data = params + 1, files, headers };
    py::object url = request_url(c);
    py::object body = post_body(c, c[data]);
    return send(c, c[files], [&] {
        return rt::send_post(session_of(c), url, c[params], body, c[files], c[headers]);
    });
}

py::object put(const Call& c) {
    enum { data = params + 1 };
    py::object url = request_url(c);
    py::object body = put_body(c, c[data]);
    return send(c, py::none(), [&] {
        return rt::send_put(session_of(c), url, c[params], body);
    });
}

// The "ISSUES" list of an error body; an empty list for a body that is not JSON or has
// another shape, so that every odd body still maps to the HTTP error.
py::object issues_of(py::handle response) {
    py::object decoded = rt::try_call_method(response, RT_NAME("json"), {});
    if (!decoded) {
        if (!rt::fetch_error(PyExc_ValueError)) throw rt::PythonError();
        return py::list();
    }
    if (!PyDict_Check(decoded.ptr())) return py::list();
    py::object issues = rt::dict_get(decoded, RT_NAME("ISSUES"));
    if (!issues || !PyList_Check(issues.ptr())) return py::list();
    return issues;
}

py::object handle_http_error(const Call& c) {
    py::handle response = c[1];
    if (rt::try_call_method(response, RT_NAME("raise_for_status"), {})) return py::none();
    // As an except clause does, the HTTPError class is looked up only once the check failed.
    py::object raised = rt::fetch_error(PyExc_Exception);
    if (!raised) return py::object();
    py::object http_error;
    py::object failed = rt::caught(PyExc_BaseException, [&] {
        py::object exceptions = rt::attr(c.global(RT_NAME("requests")), RT_NAME("exceptions"));
        http_error = rt::attr(exceptions, RT_NAME("HTTPError"));
    });
    if (failed) {
        PyException_SetContext(failed.ptr(), raised.release().ptr());
        rt::reraise(failed);
    }
    if (!rt::is_instance(raised, http_error.ptr())) rt::reraise(raised);

    for (py::handle issue : issues_of(response)) {
        if (!PyDict_Check(issue.ptr())) continue;
        py::object code = rt::dict_get(issue, RT_NAME("code"));
        if (!code) code = py::str("");
        if (!PyUnicode_Check(code.ptr())) continue;
        PyObject* kind = nullptr;
        if (PyUnicode_Tailmatch(code.ptr(), RT_NAME("JOBRUNNER"), 0, PY_SSIZE_T_MAX, -1) == 1)
            kind = RT_NAME("JobRunnerError");
        else if (PyUnicode_Tailmatch(code.ptr(), RT_NAME("CONNECTION"), 0, PY_SSIZE_T_MAX, -1) == 1)
            kind = RT_NAME("ConnectionError");
        if (!kind) continue;
        py::object message = rt::dict_get(issue, RT_NAME("message"));
        if (!message) message = py::none();
        return error_in_context(
            rt::call(c.global(kind), {code, message}, RT_KWNAMES("code", "message")), raised);
    }
    return error_in_context(rt::call(http_error, {rt::attr(response, RT_NAME("text")), response},
                                     RT_KWNAMES("response")),
                            raised);
}

py::object disable_connection_pool(const Call& c) {
    debug(c, {py::str("Remote disconnected. Retrying with connection pool disabled ...")});
    py::object session = session_of(c);
    py::object adapters = rt::attr(c.global(RT_NAME("requests")), RT_NAME("adapters"));
    for (const char* prefix : {"https://", "http://"}) {
        py::object adapter = rt::call(rt::attr(adapters, RT_NAME("HTTPAdapter")), {py::int_(1)},
                                      RT_KWNAMES("pool_connections"));
        rt::call_method(session, RT_NAME("mount"), {py::str(prefix), adapter});
    }
    rt::set_attr(c.self(), RT_NAME("connection_pool_disabled"), Py_True);
    return py::none();
}

}  // namespace

rt::Members transport_members() {
    return {
        rt::method("_delete", "app, endpoint, rest=\"rest\", params=None", delete_),
        rt::method("_get", "app, endpoint, rest=\"rest\", params=None", get),
        rt::method("_post",
                   "app, endpoint, rest=\"rest\", params=None, data=None, files=None, headers=None",
                   post),
        rt::method("_put", "app, endpoint, rest=\"rest\", params=None, data=None", put),
        rt::method("_handle_http_error", "response", handle_http_error),
        rt::method("disable_connection_pool", "", disable_connection_pool),
    };
}

}  // namespace hly
