// Provisioning agents and deployments: listing, reading and deleting agents; listing,
// creating, changing, scaling, starting, stopping and deleting deployments.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Exposes provisioning agents and deployments as rows for one app. Listings put their whole
// signature in the query, calls on one item put its id in the path, and calls on several post a
// list as the body. Starting and stopping a deployment are the exceptions in their result, since
// both name a command class for it.
constexpr rt::App kProvisioning{"provisioning"};

// These keys are parameter names, so an entry applies only while its spelling matches a signature
// below: renaming num_instances in the scale row alone would leave its entry without a parameter
// to describe.
const rt::Glossary kDeploymentTerms = {
    {"version", "str", "Provisioning agent version to filter by."},
    {"agent_id", "str", "Provisioning agent ID."},
    {"deployment_status", "str", "Deployment status to filter by."},
    {"num_instances", "int", "Number of engine instances the deployment is to run."},
};

// Scaling and starting are POST calls without a body: the deployment id goes into the path and the
// remaining argument into the query. scale_deployment("d1", 3) posts to /deployment/d1/scale with
// num_instances=3. The query_except() there keeps the id from being sent twice. Deleting has two
// forms, a DELETE with one id in the path and a POST to deleteDeployments with a list. In the
// listings, parameters without a default, such as order_by, must be given by the caller, while
// version and with_wrapper may be left out.
const std::vector<rt::Row> kDeploymentRows = {
    {"return_all_provisioning_agents",
     "organization, offset, len, order_by, order, version=None, with_wrapper=False", Verb::GET,
     kProvisioning, "/v{}/qrnAgents", query(), doc("Get all provisioning agents.")},
    {"return_all_provisioning_agent_versions", "organization, offset, len, with_wrapper=False",
     Verb::GET, kProvisioning, "v{}/qrnAgents/versions", query(),
     doc("Get the versions of all provisioning agents.")},
    {"get_provisioning_agent", "agent_id", Verb::GET, kProvisioning, "/v{}/qrnAgent/{}",
     path("agent_id"), doc("Get a provisioning agent.")},
    {"delete_provisioning_agent", "agent_id", Verb::DELETE, kProvisioning, "/v{}/qrnAgent/{}",
     path("agent_id"), doc("Delete a provisioning agent.")},
    {"return_all_deployments",
     "organization, offset, len, order_by, order, qrn_agent_id, deployment_status, "
     "with_wrapper=False",
     Verb::GET, kProvisioning, "/v{}/deployments", query(), doc("Get all deployments.")},
    {"get_deployments_by_status",
     "organization, offset, len, order_by, order, deployment_status, with_wrapper=False",
     Verb::GET, kProvisioning, "/v{}/deployments/byStatus", query(),
     doc("Get the deployments of one status.")},
    {"get_deployment_status", "organization, offset, len, with_wrapper=False", Verb::GET,
     kProvisioning, "/v{}/deployments/status", query(), doc("Get the statuses of deployments.")},
    {"create_deployment", "body", Verb::PUT, kProvisioning, "/v{}/deployments", body("body"),
     doc("Create a deployment."), arg("body", "dict", "The new deployment.")},
    {"update_deployment", "deployment_id, body", Verb::POST, kProvisioning, "/v{}/deployment/{}",
     path("deployment_id"), body("body"), doc("Update a deployment."),
     arg("body", "dict", "The changed deployment.")},
    {"scale_deployment", "deployment_id, num_instances", Verb::POST, kProvisioning,
     "/v{}/deployment/{}/scale", path("deployment_id"), query_except("deployment_id"),
     doc("Scale a deployment.")},
    {"start_deployment", "deployment_id, qrn_agent_id", Verb::POST, kProvisioning,
     "/v{}/deployment/{}/start", path("deployment_id"), query_except("deployment_id"),
     returns("DeploymentStartStopCommand"), doc("Start a deployment.")},
    {"stop_deployment", "deployment_id", Verb::POST, kProvisioning, "/v{}/deployment/{}/stop",
     path("deployment_id"), returns("DeploymentStartStopCommand"), doc("Stop a deployment.")},
    {"deployments_acknowledge_errors", "body", Verb::POST, kProvisioning,
     "/v{}/deployments/acknowledgeErrors", body("body"),
     doc("Acknowledge the errors of deployments."), arg("body", "list", "Deployment IDs.")},
    {"delete_deployment", "deployment_id", Verb::DELETE, kProvisioning, "/v{}/deployment/{}",
     path("deployment_id"), doc("Delete a deployment.")},
    {"delete_deployments", "body", Verb::POST, kProvisioning,
     "/v{}/deployments/deleteDeployments", body("body"), doc("Delete deployments."),
     arg("body", "list", "Deployment IDs.")},
};

}  // namespace

// The table is filled during static initialisation, so this must be called only after that has
// finished.
rt::Members deployment_members() { return rt::members(kDeploymentRows, &kDeploymentTerms); }

}  // namespace hly
