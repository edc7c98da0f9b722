// What the engine reports about its installation and condition: definitions, stage
// libraries, alerts, health reports and support bundles.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using namespace rt::row;
using rt::Verb;

const std::vector<rt::Row> kDefinitionRows = {
    // Every answer is decoded, an empty one included.
    {"get_definitions", "", Verb::GET, "/v{0}/definitions", decoded()},
    {"get_connection_definitions", "", Verb::GET, "/v{0}/definitions/connections"},
    {"get_stage_libraries_list", "repo_url, installed_only", Verb::GET, "/v{}/stageLibraries/list",
     query()},
    {"get_classpath_health", "", Verb::GET, "/v{}/stageLibraries/classpathHealth", json_list()},
    {"get_alerts", "", Verb::GET, "/v{}/pipelines/alerts", json_list()},
    {"get_bundle_generators", "", Verb::GET, "/v{}/system/bundle/list", json_list()},
    {"get_health_categories", "", Verb::GET, "/v{}/system/health/categories"},
    {"get_health_report", "categories=None", Verb::GET, "/v{}/system/health/report", query()},
};

const rt::PathTemplate kBundle("/v{}/system/bundle/generate");

// The bundle is a zip archive, read wholly into memory and opened there.
py::object get_bundle(const rt::Call& c) {
    py::object generators = py::str("");
    if (rt::truthy(c[1])) generators = rt::call_method(py::str(","), RT_NAME("join"), {c[1]});
    py::dict params;
    params["generators"] = generators;
    py::object response = rt::call_method(c.self(), RT_NAME("_get"),
                                          {endpoint_of(c, kBundle), params},
                                          RT_KWNAMES("endpoint", "params"));
    py::object stream = rt::call_method(c.global(RT_NAME("io")), RT_NAME("BytesIO"),
                                        {rt::attr(response, RT_NAME("content"))});
    return rt::call_method(c.global(RT_NAME("zipfile")), RT_NAME("ZipFile"),
                           {stream, py::str("r")});
}

}  // namespace

rt::Members definition_members() {
    rt::Members members = rt::members(kDefinitionRows);
    members.push_back(rt::method("get_bundle", "generators=None", get_bundle));
    return members;
}

}  // namespace gmill
