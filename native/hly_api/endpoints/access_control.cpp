// Access-control lists of the management server's resources: for each kind, reading the list,
// setting it whole, and updating the permissions of one subject.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

#include <deque>
#include <string>

namespace hly {
namespace {

using rt::App;
using rt::Verb;
using namespace rt::row;

const rt::Glossary kAccessControlTerms = {
    {"subscription_id", "str", "Event subscription ID."},
    {"scheduled_task_id", "str", "Scheduled task ID."},
    {"alert_id", "str", "Alert ID."},
    {"subject_id", "str", "ID of the subject whose permissions change."},
};

// Texts composed once for the rows; plain C++ strings, kept for the life of the process.
const char* kept(std::string text) {
    // A deque does not move its elements when it grows at the end, so pointers handed out earlier
    // stay valid; in a vector, growth could invalidate them. The static is made on first use,
    // which lets the row table below call this during its own initialisation, and it is never
    // deleted, so the texts outlast static destruction.
    static auto* const texts = new std::deque<std::string>;
    return texts->emplace_back(std::move(text)).c_str();
}

// A resource kind: its app, the path segment that names it, and how the documentation names
// one resource of the kind.
struct Kind {
    // The segment goes into the URL as written, and `one` goes into sentences, so it must bring
    // its own article. Both are plain pointers and need text that lives as long as the rows, such
    // as literals.
    App app;
    const char* segment;
    const char* one;  // "a pipeline"
};

const char* acl_path(const Kind& kind) {
    // The segment "pipeline" gives "/v{}/pipeline/{}/acl". Reading and setting share this path and
    // differ only in the verb. The later placeholder takes the resource id.
    return kept(std::string("/v{}/") + kind.segment + "/{}/acl");
}

// `id` serves twice, as the whole signature of the method and as the name of the argument that
// fills the path, so the two cannot drift apart.
rt::Row read_acl(const char* name, const Kind& kind, const char* id) {
    return {name, id, Verb::GET, kind.app, acl_path(kind), path(id),
            doc(kept(std::string("Get the ACL of ") + kind.one + "."))};
}

// The resource id first, the whole new list second.
rt::Row set_acl(const char* name, const Kind& kind, const char* id, const char* list) {
    // For a pipeline the signature becomes "pipeline_id, pipeline_acl_json". The name in `list`
    // also marks the argument sent as the body and the one being documented, so a single spelling
    // serves all three.
    return {name, kept(std::string(id) + ", " + list), Verb::POST, kind.app, acl_path(kind),
            path(id), body(list), doc(kept(std::string("Set the ACL of ") + kind.one + ".")),
            arg(list, "dict or str", "The whole new ACL, or its JSON text.")};
}

// The permission attributes first, then the resource id and the subject id.
rt::Row update_permissions(const char* name, const Kind& kind, const char* attributes,
                           const char* id) {
    // The signature order differs from the path order. For a pipeline it is "data, pipeline_id,
    // subject_id", while the path "/v{}/pipeline/{}/permissions/{}" takes the resource and then
    // the subject. `path` therefore names its arguments instead of relying on their position.
    return {name, kept(std::string(attributes) + ", " + id + ", subject_id"), Verb::POST,
            kind.app, kept(std::string("/v{}/") + kind.segment + "/{}/permissions/{}"),
            path(id, "subject_id"), body(attributes),
            doc(kept(std::string("Update the permissions of a subject on ") + kind.one + ".")),
            arg(attributes, "dict", "The permission attributes to change.")};
}

// The kinds must stay above the row table: objects in one source file are initialised from top to
// bottom, and the rows copy the app and the texts out of them.
const Kind kPipeline{App{"pipelinestore"}, "pipeline", "a pipeline"};
const Kind kTopology{App{"topology"}, "topology", "a topology"};
// Jobs and engines live in the same app and are told apart by the segment alone.
const Kind kJob{kJobRunner, "job", "a job"};
const Kind kEngine{kJobRunner, "gmill", "an engine"};
const Kind kConnection{App{"connection"}, "connection", "a connection"};
const Kind kSubscription{App{"notification"}, "eventsub", "an event subscription"};
const Kind kProvisioningAgent{App{"provisioning"}, "qrnAgent", "a provisioning agent"};
const Kind kDeployment{App{"provisioning"}, "deployment", "a deployment"};
// The segment here is "jobs", in the scheduler app, and is distinct from the "job" segment of
// `kJob`.
const Kind kScheduledTask{App{"scheduler"}, "jobs", "a scheduled task"};
const Kind kAlert{App{"notification"}, "alerts", "an alert"};
const Kind kReportDefinition{App{"reporting"}, "report", "a report definition"};

// The strings are the Python method and argument names, so changing one breaks callers that use
// it, keywords included. They are not uniform: the body argument is "data" in some update rows and
// "body" in others, and the engine rows take `executor_id` for the list but `gmill_id` for the
// permissions.
const std::vector<rt::Row> kAccessControlRows = {
    read_acl("get_pipeline_acl", kPipeline, "pipeline_id"),
    set_acl("set_pipeline_acl", kPipeline, "pipeline_id", "pipeline_acl_json"),
    update_permissions("update_pipeline_permissions", kPipeline, "data", "pipeline_id"),

    read_acl("get_topology_acl", kTopology, "topology_id"),
    set_acl("set_topology_acl", kTopology, "topology_id", "topology_acl_json"),
    update_permissions("update_topology_permissions", kTopology, "body", "topology_id"),

    read_acl("get_job_acl", kJob, "job_id"),
    set_acl("set_job_acl", kJob, "job_id", "job_acl_json"),
    update_permissions("update_job_permissions", kJob, "data", "job_id"),

    read_acl("get_executor_acl", kEngine, "executor_id"),
    set_acl("set_executor_acl", kEngine, "executor_id", "executor_acl_json"),
    update_permissions("update_gmill_permissions", kEngine, "data", "gmill_id"),

    read_acl("get_connection_acl", kConnection, "connection_id"),
    set_acl("update_connection_acl", kConnection, "connection_id", "body"),
    update_permissions("update_connection_permissions", kConnection, "body", "connection_id"),

    read_acl("get_subscription_acl", kSubscription, "subscription_id"),
    set_acl("set_subscription_acl", kSubscription, "subscription_id", "subscription_acl_json"),
    update_permissions("update_subscription_permissions", kSubscription, "body",
                       "subscription_id"),

    read_acl("get_provisioning_agent_acl", kProvisioningAgent, "qrn_agent_id"),
    set_acl("set_provisioning_agent_acl", kProvisioningAgent, "qrn_agent_id",
            "qrn_agent_acl_json"),
    update_permissions("update_provisioning_agent_permissions", kProvisioningAgent, "body",
                       "qrn_agent_id"),

    read_acl("get_deployment_acl", kDeployment, "deployment_id"),
    set_acl("set_deployment_acl", kDeployment, "deployment_id", "deployment_acl_json"),
    update_permissions("update_deployment_permissions", kDeployment, "body", "deployment_id"),

    read_acl("get_scheduled_task_acl", kScheduledTask, "scheduled_task_id"),
    set_acl("set_scheduled_task_acl", kScheduledTask, "scheduled_task_id",
            "scheduled_task_acl_json"),
    update_permissions("update_scheduled_task_permissions", kScheduledTask, "body",
                       "scheduled_task_id"),

    read_acl("get_alert_acl", kAlert, "alert_id"),
    set_acl("set_alert_acl", kAlert, "alert_id", "alert_acl_json"),
    update_permissions("update_alert_permissions", kAlert, "body", "alert_id"),

    read_acl("get_report_definition_acl", kReportDefinition, "report_definition_id"),
    set_acl("set_report_definition_acl", kReportDefinition, "report_definition_id",
            "report_definition_acl_json"),
    update_permissions("update_report_definition_permissions", kReportDefinition, "data",
                       "report_definition_id"),
};

}  // namespace

rt::Members access_control_members() {
    // Rows and glossary are joined here: the glossary supplies the text for shared argument names
    // such as `subject_id`, while the body arguments bring their description in the row itself.
    return rt::members(kAccessControlRows, &kAccessControlTerms);
}

}  // namespace hly
