// The event log of a caller-chosen app, and the releases and distributions of "entitlements".
#include "zorith_api/common/members.hpp"
#include "runtime/path.hpp"

namespace zorith {
namespace {

using rt::Call;
using rt::Verb;
using namespace rt::row;

// pageNumber and pageSize are described here because the shared glossary has just page and size.
// The other paging parameters are found there.
const rt::Glossary kTerms = {
    {"app_name", "str", "Name of the app whose event log is read, e.g. ``security``."},
    {"event_id", "str", "Event ID."},
    {"pageNumber", "int", "Page number."},
    {"pageSize", "int", "Page size."},
    {"distribution_key", "str", "Key of the distribution."},
    {"platform", "str", "Platform to download for."},
};

// A macro, not a constant, so that it joins the neighbouring literals into one signature string at
// compile time.
#define PAGING "offset=None, pageNumber=None, pageSize=None, paged=None, search=None, " \
               "sort_sorted=None, sort_unsorted=None, unpaged=None"

// Query key first, then the parameter that supplies it: a Python parameter name cannot contain a
// dot.
const std::vector<std::pair<const char*, const char*>> kSortKeys = {
    {"sort.sorted", "sort_sorted"}, {"sort.unsorted", "sort_unsorted"}};

// Arguments used for the app or the path, or sent under another key, are named in query_except()
// so that they do not also go out under their Python names. For example, sort_sorted is excluded
// there and added back as "sort.sorted". In get_distribution the key fills the path and is also
// sent as distributionKey.
const std::vector<rt::Row> kRows = versioned({
    {"get_event_log", "app_name, " PAGING, Verb::GET, "v{0}/eventlog", app_from("app_name"),
     query_except("app_name", "sort_sorted", "sort_unsorted"), query_add(kSortKeys),
     doc("Get the event log of an app.")},
    {"get_event_log_for_an_event", "app_name, event_id, " PAGING, Verb::GET, "v{}/eventlog/{}",
     app_from("app_name"), path("event_id"),
     query_except("event_id", "app_name", "sort_sorted", "sort_unsorted"), query_add(kSortKeys),
     doc("Get the event log of one event.")},
    {"get_distribution", "distribution_key, platform", Verb::GET, kEntitlements,
     "v{}/releases/{}", path("distribution_key"), query_except("distribution_key", "platform"),
     query_add({{"distributionKey", "distribution_key"}, {"platform", "platform"}}),
     doc("Get a distribution of a release for a platform.")},
});

#undef PAGING

const rt::PathTemplate kReleasesPath("v{0}/releases");

// Its query is a fixed map, not made of arguments.
py::object return_all_releases(const Call& c) {
    py::dict query;
    // This is a query parameter of the request, not the `verify` option of requests, so
    // certificate checking is unaffected.
    query["verify"] = py::bool_(true);
    // There are no IDs to fill in; with an `_api_version` of 3 the endpoint is "v3/releases".
    py::str endpoint = kReleasesPath.fill(rt::attr(c.self(), RT_NAME("_api_version")), {});
    // Going through the client's own `_get` brings in its URL building and error mapping.
    py::object response =
        rt::call_method(c.self(), RT_NAME("_get"), {py::str(kEntitlements.name), endpoint, query},
                        RT_KWNAMES("app", "endpoint", "params"));
    // Command is looked up in the module's globals at call time, so setup() may create it after
    // ApiClient.
    return rt::call(c.global(RT_NAME("Command")), {c.self(), response});
}

}  // namespace

rt::Members event_log_members() {
    rt::Members members = rt::members(kRows, &kTerms);
    rt::Doc doc;
    doc.summary = "Get all releases.";
    doc.returns_class = "Command";
    members.push_back(rt::method("return_all_releases", "", return_all_releases, std::move(doc)));
    return members;
}

}  // namespace zorith
