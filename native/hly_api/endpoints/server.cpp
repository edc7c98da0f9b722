// Reads about the server itself: its information, each app's API description and the
// English translations.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::App;
using rt::Verb;
using namespace rt::row;

// All rows are GETs without parameters. The server information belongs to no app, so its app name
// is null, and code that walks these rows has to allow for that. It is also the one path with a
// version placeholder, and the one row without decoded(). The API descriptions differ by app name
// only, so another app needs just one more such row.
const std::vector<rt::Row> kServerRows = {
    {"get_server_info", "", Verb::GET, App{nullptr}, "/v{}/server/info", rest("rest"),
     doc("Get HLY server info.")},
    {"get_connection_api", "", Verb::GET, App{"connection"}, "swagger.json", decoded()},
    {"get_security_api", "", Verb::GET, App{"security"}, "swagger.json", decoded()},
    {"get_pipelinestore_api", "", Verb::GET, App{"pipelinestore"}, "swagger.json", decoded()},
    {"get_job_api", "", Verb::GET, kJobRunner, "swagger.json", decoded()},
    {"get_topology_api", "", Verb::GET, App{"topology"}, "swagger.json", decoded()},
    {"get_scheduler_api", "", Verb::GET, App{"scheduler"}, "swagger.json", decoded()},
    {"get_notification_api", "", Verb::GET, App{"notification"}, "swagger.json", decoded()},
    {"get_translations_json", "", Verb::GET, App{"assets"}, "en.json", rest("i18n"), decoded()},
    {"get_report_api", "", Verb::GET, App{"reporting"}, "swagger.json", decoded()},
    {"get_sla_api", "", Verb::GET, App{"sla"}, "swagger.json", decoded()},
};

}  // namespace

// No glossary is needed, as none of these members takes a parameter.
rt::Members server_members() { return rt::members(kServerRows); }

}  // namespace hly
