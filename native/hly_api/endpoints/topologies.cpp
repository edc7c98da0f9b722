// Topologies and their commits: listing, reading, creating, drafting, updating, validating,
// publishing, importing, exporting and deleting.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// topologies_json and commits_json are lists of IDs in spite of their names, and only
// topology_json is a whole document. The update_ names also occur in the job catalogue, where
// their texts speak of jobs, so each table keeps its own wording.
const rt::Glossary kTopologyTerms = {
    {"commit_id", "str", "Topology commit ID."},
    {"validate", "bool", "Whether the server validates the topology."},
    {"topology_json", "dict", "The topology, a TopologyJson document."},
    {"topologies_json", "list", "IDs of the topologies to delete."},
    {"commits_json", "list", "IDs of the topology commits to delete."},
    {"topologies_file", "file", "An open file holding the archive."},
    {"update_num_instances", "bool", "Whether to update the numbers of instances."},
    {"update_runtime_parameters", "bool", "Whether to update the runtime parameters."},
    {"update_labels", "bool", "Whether to update the labels."},
    {"update_migrate_offsets", "bool", "Whether to migrate the offsets."},
};

// Most single-topology calls are addressed by commit ID, so reading and updating share
// /v{}/topology/{} and differ by GET and POST. Import leaves all four update_ switches off, unlike
// the job import, which turns on update_migrate_offsets; copying defaults from one to the other
// would change what callers get. Publishing uses query_map() because the query name differs from
// the parameter: commit c1 with the message ready posts to /topology/c1/publish with commitMessage
// set to ready. Deleting takes topology IDs in one row and commit IDs in the other, so the two
// lists are not interchangeable.
const std::vector<rt::Row> kTopologyRows = {
    {"return_all_topologies",
     "organization, offset, len, order_by, order, with_wrapper=False, filter_text=None",
     Verb::GET, kTopology, "/v{}/topologies", query(), doc("Get the topologies of an organization.")},
    {"get_topology_for_commit_id", "commit_id, organization=None, validate=None", Verb::GET,
     kTopology, "/v{}/topology/{}", path("commit_id"), query_except("commit_id"),
     doc("Get the topology of a commit.")},
    {"get_topology_commits",
     "topology_id, organization, offset=0, len=-1, order=\"ASC\", with_wrapper=False", Verb::GET,
     kTopology, "v{}/topology/{}/log", path("topology_id"), query_except("topology_id"),
     doc("Get the commits of a topology.")},
    {"create_topology", "topology_json", Verb::PUT, kTopology, "/v{}/topologies",
     body("topology_json"), doc("Create a topology.")},
    {"create_topology_draft", "commit_id", Verb::POST, kTopology, "/v{}/topology/{}/createDraft",
     path("commit_id"), doc("Create a draft of a topology from a commit.")},
    {"update_topology", "commit_id, topology_json", Verb::POST, kTopology, "/v{}/topology/{}",
     path("commit_id"), body("topology_json"), doc("Update the topology of a commit.")},
    {"validate_topology", "commit_id", Verb::POST, kTopology, "/v{}/topology/{}/validate",
     path("commit_id"), doc("Validate the topology of a commit.")},
    {"import_topologies",
     "topologies_file, update_num_instances=False, update_runtime_parameters=False, "
     "update_labels=False, update_migrate_offsets=False",
     Verb::POST, kTopology, "/v{}/topologies/importTopologies", query_except("topologies_file"),
     upload("topologies_file"), doc("Import topologies from an archive.")},
    {"export_topologies", "body=None", Verb::POST, kTopology, "/v{}/topologies/exportTopologies",
     body("body"), doc("Export topology commits."),
     arg("body", "list", "IDs of the topology commits to export.")},
    {"delete_topologies", "topologies_json", Verb::POST, kTopology,
     "/v{}/topologies/deleteTopologies", body("topologies_json"), doc("Delete topologies.")},
    {"delete_topology_versions", "commits_json", Verb::POST, kTopology,
     "/v{}/topologies/deleteTopologyVersions", body("commits_json"),
     doc("Delete topology commits (versions).")},
    {"publish_topology", "commit_id, commit_message", Verb::POST, kTopology,
     "/v{}/topology/{}/publish", path("commit_id"),
     query_map({{"commitMessage", "commit_message"}}), doc("Publish a topology commit.")},
};

}  // namespace

// Takes the rows and their glossary together, since commit_id and the update_ switches have no
// arg() in the rows and would lose their descriptions without it. As with the other tables, call
// it only once static initialisation is over.
rt::Members topology_members() { return rt::members(kTopologyRows, &kTopologyTerms); }

}  // namespace hly
