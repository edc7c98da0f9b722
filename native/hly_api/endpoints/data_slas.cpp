// Data SLAs of the SLA app: adding one, reading those of a topology commit, and activating,
// deactivating or deleting several by their ids.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

constexpr rt::App kSla{"sla"};

const rt::Glossary kDataSlaTerms = {
    {"sla_json", "dict", "The data SLA document."},
    {"sla_ids", "list", "Data SLA IDs."},
    {"topology_commit_id", "str", "Topology commit ID."},
};

const std::vector<rt::Row> kDataSlaRows = {
    {"add_data_sla", "sla_json", Verb::PUT, kSla, "/v{}/dataSlas", body("sla_json"),
     doc("Add a data SLA.")},
    {"get_data_sla", "organization, topology_commit_id", Verb::GET, kSla, "/v{}/dataSlas",
     query(), doc("Get the data SLAs of a topology commit.")},
    {"activate_data_sla", "sla_ids", Verb::POST, kSla, "/v{}/dataSlas/activateSlas",
     body("sla_ids"), doc("Activate data SLAs.")},
    {"deactivate_data_sla", "sla_ids", Verb::POST, kSla, "/v{}/dataSlas/deactivateSlas",
     body("sla_ids"), doc("Deactivate data SLAs.")},
    {"delete_data_sla", "sla_ids", Verb::POST, kSla, "/v{}/dataSlas/deleteSlas", body("sla_ids"),
     doc("Delete data SLAs.")},
};

}  // namespace

rt::Members data_sla_members() { return rt::members(kDataSlaRows, &kDataSlaTerms); }

}  // namespace hly
