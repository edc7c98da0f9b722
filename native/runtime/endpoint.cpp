/*
 * Turns table rows into Python methods that call a REST endpoint. members() makes one member per
 * row; they share run_row as their code and differ in the row behind them. prepare resolves a
 * row's parameter names to argument indexes once and rejects rows that do not fit, so run_row can
 * index a call's arguments without searching by name. A call then runs in a fixed order: query,
 * path, keyword values, transport call, result. Rows are held by pointer, so the vector given to
 * members() must outlive its members and keep its elements in place.
 */
#include "runtime/endpoint.hpp"

#include "runtime/kit.hpp"
#include "runtime/signature.hpp"

#include <stdexcept>
#include <string>

namespace rt {

namespace {

// Parameter names of a signature, `self` first.
std::vector<std::string> parameter_names(const char* signature) {
    // `self` takes index 0, so with parameters id and limit the index of limit is 2. run_row uses
    // the same numbering on the Call.
    std::vector<std::string> names{"self"};
    for (Parameter& parameter : split_signature(signature)) names.push_back(std::move(parameter.name));
    return names;
}

// Marks "no index" in two places: a row without a version argument, and a result argument that
// comes from the response's JSON.
constexpr size_t npos = static_cast<size_t>(-1);

// A row made ready once, when its member is made: indexes, template, tuples and names.
struct BoundRow {
    // Borrowed from the caller's table and read again at each call.
    const Row* row;
    PathTemplate path;
    std::vector<size_t> path_args;
    // Either the bare string "self" or a tuple that starts with it. It is used only when
    // rebound_get_params gives a function to call.
    py::object exclusions;
    // The parameters that the kit's get_params would send, with the keys it sends them under.
    std::vector<std::pair<size_t, py::object>> query_params;
    std::vector<std::pair<py::object, py::object>> renamed_keys;
    std::vector<std::pair<py::object, size_t>> query_map;
    std::vector<std::pair<py::object, size_t>> query_added;
    // Zero is also the index of `self`, so app_argument, body and upload mean something only when
    // the row names the matching argument. run_row tests the row's field first.
    size_t app_argument = 0;
    size_t body = 0;
    size_t upload = 0;
    py::object app;                                  // None, or the interned app name
    py::object rest;
    PyObject* transport;
    PyObject* version;
    size_t version_arg = npos;
    PyObject* result_class;
    // Pairs by position with the args array that run_row fills.
    py::object kwnames;
    // Runs parallel to result_members: an index here goes with an empty object there, and npos
    // with the member's name.
    std::vector<size_t> result_args;                 // argument index, or npos for a member
    std::vector<py::object> result_members;

    explicit BoundRow(const Row* r) : row(r), path(r->path) {}
};

// A name the signature lacks throws with the row's name in the message, so a misspelt table entry
// fails while the row is prepared and not in the middle of a call.
size_t index_of(const std::vector<std::string>& names, const char* name, const Row& row) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return i;
    throw std::invalid_argument(std::string(row.name) + " has no parameter " + name);
}

PyObject* transport_name(Verb verb) {
    switch (verb) {
        case Verb::GET: return RT_NAME("_get");
        case Verb::POST: return RT_NAME("_post");
        case Verb::PUT: return RT_NAME("_put");
        case Verb::DELETE: return RT_NAME("_delete");
    }
    return nullptr;
}

// Builds the BoundRow that run_row reads through Call::data(). The caller owns the result and
// frees it with release; if a check throws, the half-built object is deleted here and the
// exception goes on.
void* prepare(const void* data, py::handle) {
    const Row& row = *static_cast<const Row*>(data);
    std::vector<std::string> names = parameter_names(row.signature);
    auto* bound = new BoundRow(&row);
    try {
        // The version fills the first placeholder; a template without any takes no ids either.
        size_t slots = bound->path.placeholders(), ids = row.path_args.size();
        // A template with three placeholders needs two path ids, because the version takes the
        // first: 3 == 2 + 1. The limit of 8 is the size of the ids array in run_row, which is
        // filled without a bounds check.
        bool fits = slots == ids + 1 || (slots == 0 && ids == 0);
        if (!fits || ids > 8)
            throw std::invalid_argument(std::string(row.name) + ": path ids do not match " +
                                        row.path);
        for (const char* arg : row.path_args) bound->path_args.push_back(index_of(names, arg, row));
        if (row.query == Row::Query::get_params) {
            if (row.bare_self) {
                bound->exclusions = py::str("self");
            } else {
                py::tuple exclusions(row.excluded.size() + 1);
                exclusions[0] = py::str("self");
                for (size_t i = 0; i < row.excluded.size(); ++i) {
                    // The index is dropped; the call is here to throw when an exclusion names no
                    // parameter.
                    index_of(names, row.excluded[i], row);
                    exclusions[i + 1] = py::str(row.excluded[i]);
                }
                bound->exclusions = std::move(exclusions);
            }
            // Starts at 1 to leave `self` out. With the names self, id, limit and id excluded,
            // only index 2 is kept, under the key that query_key makes from limit.
            for (size_t i = 1; i < names.size(); ++i) {
                bool excluded = false;
                for (const char* name : row.excluded) excluded = excluded || names[i] == name;
                if (!excluded)
                    bound->query_params.emplace_back(
                        i, py::reinterpret_steal<py::object>(intern(query_key(names[i]).c_str())));
            }
        }
        if (!row.renamed_keys.empty() && row.query != Row::Query::get_params)
            throw std::invalid_argument(std::string(row.name) + ": renames need get_params");
        for (const auto& [from, to] : row.renamed_keys)
            bound->renamed_keys.emplace_back(py::reinterpret_steal<py::object>(intern(from)),
                                             py::reinterpret_steal<py::object>(intern(to)));
        for (const auto& entry : row.query_map)
            bound->query_map.emplace_back(py::str(entry.first), index_of(names, entry.second, row));
        // run_row merges these entries by calling update on the query map, which exists only when
        // the row has a query.
        if (!row.query_added.empty() && row.query == Row::Query::none)
            throw std::invalid_argument(std::string(row.name) + ": query entries without a query");
        for (const auto& entry : row.query_added)
            bound->query_added.emplace_back(py::str(entry.first),
                                            index_of(names, entry.second, row));
        if (row.app_argument) bound->app_argument = index_of(names, row.app_argument, row);
        if (row.body) bound->body = index_of(names, row.body, row);
        if (row.upload) bound->upload = index_of(names, row.upload, row);
        // An app taken from an argument is read at call time, so only a fixed app is stored. A row
        // with an app segment but no name stores None, which is still passed.
        if (row.has_app && !row.app_argument)
            bound->app = row.app ? py::reinterpret_steal<py::object>(intern(row.app))
                                 : py::object(py::none());
        if (row.rest) bound->rest = py::reinterpret_steal<py::object>(intern(row.rest));
        bound->transport = transport_name(row.verb);
        bound->version = intern(row.version);
        if (row.version_arg) bound->version_arg = index_of(names, row.version_arg, row);
        bound->result_class = intern(row.result_class);
        for (const char* arg : row.result_args) {
            // "@id" stores npos and the member name "id"; a plain name stores its index and an
            // empty object. Both branches push to both lists to keep them the same length.
            if (arg[0] == '@') {
                bound->result_args.push_back(npos);
                bound->result_members.push_back(py::str(arg + 1));
            } else {
                bound->result_args.push_back(index_of(names, arg, row));
                bound->result_members.push_back(py::object());
            }
        }
        // These names label the values that run_row puts in args, so both places must add entries
        // under the same conditions and in the same order. A row with an app, a query and a body
        // gives app, endpoint, params, data.
        std::vector<const char*> kw;
        if (row.has_app) kw.push_back("app");
        kw.push_back("endpoint");
        if (row.rest) kw.push_back("rest");
        if (row.query != Row::Query::none) kw.push_back("params");
        if (row.body) kw.push_back("data");
        if (row.upload) {
            kw.push_back("files");
            kw.push_back("headers");
        }
        if (row.body_as_is) kw.push_back("is_data_format_json");
        py::tuple kwnames(kw.size());
        for (size_t i = 0; i < kw.size(); ++i)
            kwnames[i] = py::reinterpret_steal<py::object>(intern(kw[i]));
        bound->kwnames = std::move(kwnames);
    } catch (...) {
        delete bound;
        throw;
    }
    return bound;
}

void release(void* data) { delete static_cast<BoundRow*>(data); }

// What the kit's get_params gives for the call, made without building the parameter map.
py::object kit_query(const Call& c, const BoundRow& b) {
    py::dict query;
    for (const auto& [index, key] : b.query_params) {
        py::handle value = c[index];
        // Arguments that are None are left out here, while a written-out query keeps them.
        if (value.is_none()) continue;
        if (PyDict_SetItem(query.ptr(), key.ptr(), value.ptr()) < 0) throw PythonError();
    }
    return std::move(query);
}

py::object run_row(const Call& c) {
    const BoundRow& b = *static_cast<const BoundRow*>(c.data());
    const Row& row = *b.row;
    py::handle self = c.self();

    // The query comes first: a failure there sends nothing.
    py::object params;
    if (row.query == Row::Query::get_params) {
        // If a function comes back, it gets the full locals and the exclusions as keywords;
        // otherwise the map is built from the indexes chosen in prepare.
        py::object rebound = rebound_get_params(c);
        params = rebound ? call(rebound, {c.locals(), b.exclusions},
                                RT_KWNAMES("parameters", "exclusions"))
                         : kit_query(c, b);
        // Renames run in table order and each sees the result of the one before: with a to b and
        // then b to c, a value under a ends under c. The map may come from a rebound function, so
        // it is changed through general object calls and not as a dict.
        for (const auto& [from, to] : b.renamed_keys) {
            if (!contains(params, from)) continue;
            py::object value = call_method(params, RT_NAME("pop"), {from});
            if (PyObject_SetItem(params.ptr(), to.ptr(), value.ptr()) < 0)
                throw rt::PythonError();
        }
    } else if (row.query == Row::Query::written_out) {
        py::dict map;
        for (const auto& entry : b.query_map) map[entry.first] = c[entry.second];
        params = std::move(map);
    }
    if (!b.query_added.empty()) {
        // Collected in a separate dict and merged in one update, so an added entry replaces one
        // already in the map under the same key. If every entry was left out, update is not
        // called.
        py::dict added;
        for (const auto& entry : b.query_added)
            if (!row.query_added_given || !c[entry.second].is_none())
                added[entry.first] = c[entry.second];
        if (PyDict_GET_SIZE(added.ptr())) call_method(params, RT_NAME("update"), {added});
    }

    // Borrowed pointers: the call's arguments stay alive until it returns.
    PyObject* ids[8];
    for (size_t i = 0; i < b.path_args.size(); ++i) ids[i] = c[b.path_args[i]].ptr();
    py::object endpoint;
    // False when the row has no version argument, or when it allows the client's own version and
    // the caller passed None. A None without that permission is still used as the given version.
    bool given = b.version_arg != npos &&
                 !(row.version_arg_or_own && c[b.version_arg].is_none());
    if (!b.path.placeholders())
        endpoint = b.path.fill(py::none(), ids, b.path_args.size());
    else if (given)
        endpoint = b.path.fill_given_version(c[b.version_arg], ids, b.path_args.size());
    else
        endpoint = b.path.fill(attr(self, b.version), ids, b.path_args.size());

    // At most eight entries are added below: app, endpoint, rest, params, data, files, headers and
    // is_data_format_json. An added keyword needs room here and its name in prepare.
    PyObject* args[9];
    size_t n = 0;
    // Declared outside the upload branch because args holds only borrowed pointers, and the two
    // dicts must live until the transport call is done.
    py::object files, headers;
    if (row.has_app) args[n++] = row.app_argument ? c[b.app_argument].ptr() : b.app.ptr();
    args[n++] = endpoint.ptr();
    if (row.rest) args[n++] = b.rest.ptr();
    if (params) args[n++] = params.ptr();
    if (row.body) args[n++] = c[b.body].ptr();
    if (row.upload) {
        py::dict file_map, header_map;
        file_map["file"] = c[b.upload];
        header_map["content-type"] = py::none();
        files = std::move(file_map);
        headers = std::move(header_map);
        args[n++] = files.ptr();
        args[n++] = headers.ptr();
    }
    if (row.body_as_is) args[n++] = Py_False;
    py::object response = try_call_method(self, b.transport, args, n, b.kwnames.ptr());
    if (!response) return response;  // the transport's error, passed on as it is

    switch (row.result) {
        case Row::Result::json: return json_or_empty(response);
        case Row::Result::json_list: return json_or_empty(response, true);
        case Row::Result::decoded: return call_method(response, RT_NAME("json"), {});
        case Row::Result::command: break;
    }
    py::object cls = c.global(b.result_class);
    // Without extra arguments the class is called with just the client and the response; otherwise
    // the extras follow those two in table order.
    if (b.result_args.empty()) return call(cls, {self, response});
    py::tuple ctor_args(2 + b.result_args.size());
    ctor_args[0] = self;
    ctor_args[1] = response;
    py::object decoded;
    for (size_t i = 0; i < b.result_args.size(); ++i) {
        if (b.result_args[i] == npos) {
            // The body is decoded at the first JSON member and reused for later ones; a row that
            // takes only call arguments never decodes it.
            if (!decoded) decoded = call_method(response, RT_NAME("json"), {});
            ctor_args[2 + i] = decoded[b.result_members[i]];
        } else {
            ctor_args[2 + i] = c[b.result_args[i]];
        }
    }
    PyObject* command = PyObject_Call(cls.ptr(), ctor_args.ptr(), nullptr);
    if (!command) throw rt::PythonError();
    return py::reinterpret_steal<py::object>(command);
}

// What the caller gets back, for the Returns line.
const char* returns_of(const Row& row) {
    // A text in the row wins over the result kind. A null return tells members() to name the
    // result class in the documentation instead.
    if (row.returns) return row.returns;
    switch (row.result) {
        case Row::Result::json:
            return "A :obj:`dict`: the decoded JSON body, or an empty one for an empty body.";
        case Row::Result::json_list:
            return "A :obj:`list`: the decoded JSON body, or an empty one for an empty body.";
        case Row::Result::decoded: return "The decoded JSON body of the response.";
        case Row::Result::command: break;
    }
    return nullptr;
}

}  // namespace

py::object json_or_empty(py::handle response, bool list) {
    py::object content = attr(response, RT_NAME("content"));
    // Tests the raw body first, so json() is not called on an empty response. The container is new
    // each time, so a caller may change it.
    if (!truthy(content)) return list ? py::object(py::list()) : py::object(py::dict());
    return call_method(response, RT_NAME("json"), {});
}

Members members(const std::vector<Row>& rows, const Glossary* terms) {
    Members out;
    out.reserve(rows.size());
    for (const Row& row : rows) {
        Doc doc;
        doc.summary = row.summary;
        doc.note = row.note;
        doc.args = row.args;
        doc.terms = terms;
        doc.returns = returns_of(row);
        if (!doc.returns) doc.returns_class = row.result_class;
        Member member = method(row.name, row.signature, run_row, std::move(doc));
        // data starts as the plain row, which prepare takes as input; run_row expects the BoundRow
        // that prepare returns.
        member.data = &row;
        member.prepare = prepare;
        member.free_data = release;
        out.push_back(member);
    }
    return out;
}

}  // namespace rt
