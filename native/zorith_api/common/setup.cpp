// The module set-up both modules run: imports, constants, then the two classes.
#include "zorith_api/common/members.hpp"
#include "runtime/commands.hpp"
#include "runtime/kit.hpp"

namespace zorith {
namespace {

// Makes a new dict per call, so changing one header constant from Python does not alter the other.
py::object header_map(std::initializer_list<std::pair<const char*, const char*>> entries) {
    py::dict headers;
    for (const auto& entry : entries) headers[entry.first] = py::str(entry.second);
    return std::move(headers);
}

}  // namespace

std::vector<rt::Row> versioned(std::vector<rt::Row> rows) {
    // Stores the attribute's name, not a version, so the rows can be built at load time, before a
    // client exists.
    for (rt::Row& row : rows) row.version = "_api_version";
    return rows;
}

void setup(rt::Namespace& ns, const Settings& s, const rt::Members& members) {
    // Comes before the classes, whose member documentation draws on the glossary.
    ns.set_doc_style({s.short_name, &glossary()});
    ns.import("json");
    ns.import("logging");
    ns.import("urllib3");
    ns.import("requests");
    // map_error_status() looks up both error classes in the module's globals under these names.
    ns.import_from("exceptions", {"BadRequestError", "InternalServerError"}, 1);
    ns.import_from("utils", {"get_params", "join_url_parts"}, 1);
    rt::note_kit_helpers(ns);
    // Needs the logging import above, since it reads that name back from the namespace.
    ns.set("logger",
           rt::call(rt::attr(ns.get("logging"), RT_NAME("getLogger")), {ns.module_name()}));
    // Must be set before ApiClient is made: a default in the constructor's signature refers to
    // this constant by name.
    ns.set(s.version_constant, py::int_(3));
    ns.set("ACCESS_TOKEN_REQUIRED_HEADERS",
           header_map({{"content-Type", "application/x-www-form-urlencoded"},
                       {"X-Requested-By", s.requested_by}}));
    ns.set("REQUIRED_HEADERS", header_map({{"X-Requested-By", s.requested_by},
                                           {"X-KQ-REST-CALL", "true"},
                                           {"content-type", "application/json"}}));
    ns.make_class("ApiClient", {"object"}, "API client to communicate with a Zorith instance.",
                  members, s.module_name);
    // The parameter order matters to callers that pass the client and the response by position, as
    // return_all_releases does.
    ns.make_class("Command", {},
                  "Command to allow users to interact with commands submitted through Zorith REST "
                  "API.",
                  {rt::method("__init__", "api_client, response", rt::store_arguments)},
                  s.module_name);
}

}  // namespace zorith
