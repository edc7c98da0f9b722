// Pipelines and fragments in the engine's store: creation, update, listing, deletion, and
// the run control whose commands wait for the pipeline's status.
#include "gmill_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace gmill {
namespace {

using namespace rt::row;
using rt::Verb;

// The entries serve the table and create_pipeline alike; pipeline_title and pipeline_type are used
// only by the latter.
const rt::Glossary kPipelineTerms = {
    {"pipeline", "dict", "The new definition of the pipeline."},
    {"filter_text", "str", "Text to filter the pipelines by."},
    {"label", "str", "Pipeline label to filter by."},
    {"offset", "int", "Index of the first pipeline."},
    {"len_", "int", "Number of pipelines."},
    {"order_by", "str", "Field to sort by."},
    {"order", "str", "Sort direction, ``ASC`` or ``DESC``."},
    {"include_status", "bool", "Whether to include the status of each pipeline."},
    {"title", "str", "Title of the new fragment."},
    {"execution_mode", "str", "Execution mode of the new fragment."},
    {"pipeline_title", "str", "Title of the new pipeline."},
    {"pipeline_type", "str", "Kind of pipeline to create."},
};

// A parameter that goes into the path or the body is kept out of the query, either by query_except
// or by a query_map that names rev alone. start_pipeline shows the second way: rev is the query
// and runtime_parameters is the body. returns() names the command class for the result, and a
// normal stop and a forced stop share StopPipelineCommand.
const std::vector<rt::Row> kPipelineRows = {
    {"update_pipeline", "pipeline_id, pipeline, rev=0, description=None", Verb::POST,
     "/v{}/pipeline/{}", path("pipeline_id"), query_except("pipeline_id", "pipeline"),
     body("pipeline"), doc("Update a pipeline.")},
    {"get_all_pipeline_configuration_info",
     "filter_text=None, label=None, offset=None, len_=-1, order_by=\"NAME\", order=\"ASC\", "
     "include_status=None",
     Verb::GET, "/v{}/pipelines", query(), doc("Get the configuration info of all pipelines.")},
    // The fragment body is sent as given; it is the body only, never part of the query.
    {"create_fragment", "title, description=None, draft=None, execution_mode=None, body=None",
     Verb::PUT, "/v{0}/fragment/{1}", path("title"), query_except("title", "body"),
     body_as_is("body"), doc("Create a fragment."),
     arg("description", "str", "Description of the fragment."),
     arg("body", "str", "The body of the new fragment, sent as given.")},
    {"delete_pipeline", "pipeline_id", Verb::DELETE, "/v{0}/pipeline/{1}", path("pipeline_id"),
     doc("Delete a pipeline.")},
    {"start_pipeline", "pipeline_id, rev=0, runtime_parameters=None", Verb::POST,
     "/v{}/pipeline/{}/start", path("pipeline_id"), query_map({{"rev", "rev"}}),
     body("runtime_parameters"), returns("StartPipelineCommand"), doc("Start a pipeline.")},
    {"stop_pipeline", "pipeline_id, rev=0", Verb::POST, "/v{}/pipeline/{}/stop",
     path("pipeline_id"), query_map({{"rev", "rev"}}), returns("StopPipelineCommand"),
     doc("Stop a pipeline.")},
    {"force_stop_pipeline", "pipeline_id, rev=0", Verb::POST, "/v{}/pipeline/{}/forceStop",
     path("pipeline_id"), query_map({{"rev", "rev"}}), returns("StopPipelineCommand"),
     doc("Force stop a pipeline.")},
};

// Slot 0 is the API version and slot 1 the pipeline title, so creation addresses a pipeline by
// title where the other methods use its id.
const rt::PathTemplate kCreatePipeline("/v{0}/pipeline/{1}");

// Engines before 2.5.0.0 know the id-generation flag by its older name.
py::object create_pipeline(const rt::Call& c) {
    // The order follows the signature string registered in pipeline_members, and both must change
    // together.
    enum { self, pipeline_title, description, auto_generate_pipeline_id, draft, pipeline_type };
    py::object version_class = c.global(RT_NAME("Version"));
    // This is the version recorded by the connectivity poll during construction, so no further
    // request is made to find it.
    py::object recorded = rt::call(version_class, {rt::attr(c.self(), RT_NAME("version"))});
    py::object first_new = rt::call(version_class, {py::str("2.5.0.0")});
    int older = PyObject_RichCompareBool(recorded.ptr(), first_new.ptr(), Py_LT);
    // The comparison returns 1, 0 or -1, and -1 means that a Python exception is pending. It has
    // to be handled before older is used as a condition, where -1 would count as true.
    if (older < 0) throw rt::PythonError();

    py::dict parameters;
    parameters[older ? RT_NAME("auto_generate_name") : RT_NAME("auto_generate_pipeline_id")] =
        c[auto_generate_pipeline_id];
    parameters[RT_NAME("description")] = c[description];
    parameters[RT_NAME("draft")] = c[draft];
    parameters[RT_NAME("pipeline_title")] = c[pipeline_title];
    parameters[RT_NAME("pipeline_type")] = c[pipeline_type];
    // The dictionary holds every argument under its name, self included, and the exclusions below
    // then name the entries that do not belong in the query.
    parameters[RT_NAME("self")] = c.self();
    // The title is excluded because it already stands in the path. What is left to send is the
    // id-generation flag, description, draft and pipeline_type.
    py::object params = rt::call(c.global(RT_NAME("get_params")),
                                 {parameters, RT_KWNAMES("self", "pipeline_title")},  // made once
                                 RT_KWNAMES("parameters", "exclusions"));

    py::str endpoint = endpoint_of(c, kCreatePipeline, {c[pipeline_title]});
    // No data: the transport sends "{}".
    py::object response = rt::call_method(c.self(), RT_NAME("_put"), {endpoint, params},
                                          RT_KWNAMES("endpoint", "params"));
    // The raw response is not returned directly; the caller gets a Command built from this client
    // and the response.
    return rt::call(c.global(RT_NAME("Command")), {c.self(), response});
}

}  // namespace

// create_pipeline stays outside the table because its query key depends on the engine's version,
// which a fixed row cannot express.
rt::Members pipeline_members() {
    rt::Members members = rt::members(kPipelineRows, &kPipelineTerms);
    rt::Doc create;
    create.summary = "Create a pipeline.";
    // The note puts the renamed key into the documentation, since the Python parameter keeps one
    // name for all engines.
    create.note = "Engines before 2.5.0.0 get ``auto_generate_pipeline_id`` under its older name, "
                  "``auto_generate_name``.";
    create.returns_class = "Command";
    create.terms = &kPipelineTerms;
    members.push_back(rt::method(
        "create_pipeline",
        "pipeline_title, description=None, auto_generate_pipeline_id=None, draft=None, "
        "pipeline_type=\"GATHERMILL\"",
        create_pipeline, create));
    return members;
}

}  // namespace gmill
