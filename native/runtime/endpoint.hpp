// Endpoint methods as table rows: most REST methods differ only in the data a row holds,
// and one routine carries every row out through the client's own transport methods.
#pragma once

#include "runtime/module.hpp"
#include "runtime/path.hpp"

#include <utility>
#include <vector>

namespace rt {

enum class Verb { GET, POST, PUT, DELETE };

// The management server's app segment, passed as `app=`; engine rows have none.
// App{nullptr} passes app=None (a path served without an app segment).
struct App {
    const char* name;
};

struct Row {
    enum class Query { none, get_params, written_out };
    enum class Result { command, json, json_list, decoded };

    const char* name;
    const char* signature;  // parameters after self
    Verb verb;
    bool has_app = false;
    const char* app = nullptr;
    const char* rest = nullptr;            // the REST segment, passed as `rest=` when set
    const char* path;
    // Documentation: the summary line, then an optional note, the parameters as the glossaries
    // and `args` describe them, and a Returns line made from the result (unless `returns` says).
    const char* summary = nullptr;  // nullptr: the member has no documentation
    const char* note = nullptr;
    const char* returns = nullptr;
    std::vector<Term> args;
    const char* version = "api_version";  // the client attribute that fills "v{}"
    const char* version_arg = nullptr;     // or this argument, as one encoded segment
    bool version_arg_or_own = false;       // ... unless it is None
    std::vector<const char*> path_args;
    Query query = Query::none;
    bool bare_self = false;                // exclusions given as the bare name "self"
    std::vector<const char*> excluded;     // after "self"
    // Keys that get_params' map holds under one name and the server reads under another:
    // {from, to}, moved where the map has `from`.
    std::vector<std::pair<const char*, const char*>> renamed_keys;
    std::vector<std::pair<const char*, const char*>> query_map;  // query key, argument
    // Entries set on the query map once it is made: query key, argument; with
    // `query_added_given` an entry whose argument is None is left out.
    std::vector<std::pair<const char*, const char*>> query_added;
    bool query_added_given = false;
    // The argument whose value is passed as `app=`, in place of a fixed app.
    const char* app_argument = nullptr;
    const char* body = nullptr;
    bool body_as_is = false;               // is_data_format_json=False
    const char* upload = nullptr;          // the argument sent as the multipart field "file"
    Result result = Result::command;
    const char* result_class = "Command";  // a module name, looked up at each call
    // Constructor arguments after (client, response): argument names, or "@member" for a
    // member of the response's JSON.
    std::vector<const char*> result_args;

    template <class... Options>
    Row(const char* name, const char* signature, Verb verb, const char* path, Options&&... options)
        : name(name), signature(signature), verb(verb), path(path) {
        (options(*this), ...);
    }

    template <class... Options>
    Row(const char* name, const char* signature, Verb verb, App app, const char* path,
        Options&&... options)
        : name(name), signature(signature), verb(verb), has_app(true), app(app.name), path(path) {
        (options(*this), ...);
    }
};

namespace row {

// The ids that fill the placeholders after the version, in template order.
template <class... Names>
auto path(Names... names) {
    return [=](Row& r) { r.path_args = {names...}; };
}
// get_params over every argument, exclusions the bare name "self".
inline auto query() {
    return [](Row& r) { r.query = Row::Query::get_params; r.bare_self = true; };
}
// get_params with the exclusions ("self", names...).
template <class... Names>
auto query_except(Names... names) {
    return [=](Row& r) { r.query = Row::Query::get_params; r.excluded = {names...}; };
}
// After get_params: the value under the key `from`, where the map has one, moves to `to`.
inline auto rename_key(const char* from, const char* to) {
    return [=](Row& r) { r.renamed_keys.emplace_back(from, to); };
}
// A written-out query: {key, argument} pairs.
inline auto query_map(std::vector<std::pair<const char*, const char*>> entries) {
    return [=](Row& r) { r.query = Row::Query::written_out; r.query_map = entries; };
}
// Entries set on the query map after get_params or the written-out map: {key, argument}.
inline auto query_add(std::vector<std::pair<const char*, const char*>> entries) {
    return [=](Row& r) { r.query_added = entries; };
}
// The same, each entry only when its argument is not None.
inline auto query_add_given(std::vector<std::pair<const char*, const char*>> entries) {
    return [=](Row& r) { r.query_added = entries; r.query_added_given = true; };
}
// The app is the caller's: the value of `argument` is passed as `app=`.
inline auto app_from(const char* argument) {
    return [=](Row& r) { r.has_app = true; r.app_argument = argument; };
}
inline auto body(const char* argument) {
    return [=](Row& r) { r.body = argument; };
}
inline auto body_as_is(const char* argument) {
    return [=](Row& r) { r.body = argument; r.body_as_is = true; };
}
inline auto upload(const char* argument) {
    return [=](Row& r) { r.upload = argument; };
}
// The decoded JSON; an empty body gives a new empty map (or list).
inline auto json() {
    return [](Row& r) { r.result = Row::Result::json; };
}
inline auto json_list() {
    return [](Row& r) { r.result = Row::Result::json_list; };
}
// response.json() as it is: an empty or non-JSON body raises the decoder's error.
inline auto decoded() {
    return [](Row& r) { r.result = Row::Result::decoded; };
}
inline auto rest(const char* segment) {
    return [=](Row& r) { r.rest = segment; };
}
template <class... Args>
auto returns(const char* command_class, Args... args) {
    return [=](Row& r) { r.result_class = command_class; r.result_args = {args...}; };
}
// The summary line of the member's documentation; a row without one has none.
inline auto doc(const char* summary) {
    return [=](Row& r) { r.summary = summary; };
}
// A paragraph after the summary, for what the summary and arguments cannot say.
inline auto note(const char* text) {
    return [=](Row& r) { r.note = text; };
}
// A parameter that this member describes its own way, not as its group or module does.
inline auto arg(const char* name, const char* type, const char* text) {
    return [=](Row& r) { r.args.push_back({name, type, text}); };
}
// The Returns text, where the result kind does not tell what the caller gets.
inline auto returns_text(const char* text) {
    return [=](Row& r) { r.returns = text; };
}
inline auto version(const char* attribute) {
    return [=](Row& r) { r.version = attribute; };
}
// The version segment filled from an argument of the call, encoded as an id is.
inline auto version_arg(const char* argument) {
    return [=](Row& r) { r.version_arg = argument; };
}
// The same, but None takes the client's own version at call time.
inline auto version_arg_or_own(const char* argument) {
    return [=](Row& r) { r.version_arg = argument; r.version_arg_or_own = true; };
}

}  // namespace row

// The class members that carry the rows out; `terms` describes the parameters of the group's
// own, read before the module's glossary.
Members members(const std::vector<Row>& rows, const Glossary* terms = nullptr);

// The decoded JSON of a response; an empty body gives a new empty map (list if `list`).
py::object json_or_empty(py::handle response, bool list = false);

}  // namespace rt
