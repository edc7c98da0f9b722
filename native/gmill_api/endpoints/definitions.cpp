// What the engine reports about its installation and condition: definitions, stage
// libraries, alerts, health reports and support bundles.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using namespace rt::row;
using rt::Verb;

// One glossary serves both the table and the hand-written get_bundle, which takes its generators
// entry from here.
const rt::Glossary kDefinitionTerms = {
    {"repo_url", "str", "URL of the stage library repository."},
    {"installed_only", "bool", "Whether to list only the installed stage libraries."},
    {"categories", "list", "Health categories to report on."},
    {"generators", "list", "Names of the support bundle generators to use."},
};

// Rows with a bare query() name no parameters, in contrast to query_map and query_except
// elsewhere; get_stage_libraries_list and get_health_report have no path or body parameters to
// keep apart. The rows also differ in how they treat the answer, so changing a marker such as
// json_list() changes what callers receive.
const std::vector<rt::Row> kDefinitionRows = {
    // Every answer is decoded, an empty one included.
    {"get_definitions", "", Verb::GET, "/v{0}/definitions", decoded(),
     doc("Get the stage definitions.")},
    {"get_connection_definitions", "", Verb::GET, "/v{0}/definitions/connections",
     doc("Get the connection definitions.")},
    {"get_stage_libraries_list", "repo_url, installed_only", Verb::GET, "/v{}/stageLibraries/list",
     query(), doc("Get the stage libraries of a repository.")},
    {"get_classpath_health", "", Verb::GET, "/v{}/stageLibraries/classpathHealth", json_list(),
     doc("Get the classpath health of the stage libraries.")},
    {"get_alerts", "", Verb::GET, "/v{}/pipelines/alerts", json_list(),
     doc("Get the alerts of the pipelines.")},
    {"get_bundle_generators", "", Verb::GET, "/v{}/system/bundle/list", json_list(),
     doc("Get the support bundle generators.")},
    {"get_health_categories", "", Verb::GET, "/v{}/system/health/categories",
     doc("Get the health report categories.")},
    {"get_health_report", "categories=None", Verb::GET, "/v{}/system/health/report", query(),
     doc("Get a health report.")},
};

// The single slot is the API version, which endpoint_of fills without being given a value for it.
const rt::PathTemplate kBundle("/v{}/system/bundle/generate");

// The bundle is a zip archive, read wholly into memory and opened there.
py::object get_bundle(const rt::Call& c) {
    // None and an empty list both leave the empty string, and the generators entry is still put
    // into the query dictionary.
    py::object generators = py::str("");
    // The names become one comma-separated value: ["A", "B"] turns into A,B. The argument must be
    // an iterable of strings. A single string is iterable too, so "AB" would also become A,B, and
    // a non-string item raises TypeError.
    if (rt::truthy(c[1])) generators = rt::call_method(py::str(","), RT_NAME("join"), {c[1]});
    py::dict params;
    params["generators"] = generators;
    py::object response = rt::call_method(c.self(), RT_NAME("_get"),
                                          {endpoint_of(c, kBundle), params},
                                          RT_KWNAMES("endpoint", "params"));
    // ZipFile needs a seekable source, because a zip archive's directory sits at its end. BytesIO
    // provides that over the downloaded bytes, and the archive stays usable without the response.
    py::object stream = rt::call_method(c.global(RT_NAME("io")), RT_NAME("BytesIO"),
                                        {rt::attr(response, RT_NAME("content"))});
    // Opening reads the archive's directory at once, so an answer that is not a zip archive raises
    // BadZipFile here and not at the first member read.
    return rt::call_method(c.global(RT_NAME("zipfile")), RT_NAME("ZipFile"),
                           {stream, py::str("r")});
}

}  // namespace

rt::Members definition_members() {
    rt::Members members = rt::members(kDefinitionRows, &kDefinitionTerms);
    rt::Doc bundle;
    bundle.summary = "Generate a support bundle.";
    bundle.returns = "A :py:class:`zipfile.ZipFile` opened over the bundle, held in memory.";
    bundle.terms = &kDefinitionTerms;
    // The method is registered by hand because it joins its argument and returns an opened
    // archive, steps that no row in the table expresses.
    members.push_back(rt::method("get_bundle", "generators=None", get_bundle, bundle));
    return members;
}

}  // namespace gmill
