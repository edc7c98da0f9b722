// Report definitions and the reports generated from them: listing, creating, changing and
// deleting definitions; generating, listing, reading and downloading reports.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// The name is the one under which the server reads ask for this app's API description, so the two
// must change together.
constexpr rt::App kReporting{"reporting"};

// report_format is the only argument of the download that goes to the query; the two IDs are in
// its path.
const rt::Glossary kReportTerms = {
    {"report_id", "str", "Report ID."},
    {"report_format", "str", "Document format of the download, e.g. ``PDF``."},
    {"trigger_time", "int", "Trigger time of the report."},
};

// The plural path /reports lists and creates definitions, while /report/{}/reports lists what one
// definition has produced. The order inside path() matters where two IDs follow each other:
// definition d1 and report r1 give /report/d1/r1, and the reverse would ask for another report.
// Downloading them as PDF adds /download to that path and leaves report_format for the query,
// since query_except() names both IDs. Updating and deleting a definition share a path and differ
// by verb.
const std::vector<rt::Row> kReportRows = {
    {"return_all_report_definitions", "organization, offset, len, order_by, order, filter_text",
     Verb::GET, kReporting, "/v{}/reports", query(), doc("Get all report definitions.")},
    {"return_all_reports_from_definition", "report_definition_id, offset, len", Verb::GET,
     kReporting, "/v{}/report/{}/reports", path("report_definition_id"),
     query_except("report_definition_id"), doc("Get the reports of a report definition.")},
    {"get_report_for_given_report_id", "report_definition_id, report_id", Verb::GET, kReporting,
     "/v{}/report/{}/{}", path("report_definition_id", "report_id"),
     doc("Get a report of a report definition.")},
    {"create_new_report_definition", "body", Verb::PUT, kReporting, "/v{}/reports", body("body"),
     doc("Create a report definition."), arg("body", "dict", "The new report definition.")},
    {"update_report_definition", "report_definition_id, body", Verb::POST, kReporting,
     "/v{}/report/{}", path("report_definition_id"), body("body"),
     doc("Update a report definition."), arg("body", "dict", "The changed report definition.")},
    {"delete_report_definition", "report_definition_id", Verb::DELETE, kReporting,
     "/v{}/report/{}", path("report_definition_id"), doc("Delete a report definition.")},
    {"generate_report_for_report_definition", "report_definition_id, trigger_time", Verb::POST,
     kReporting, "/v{}/report/{}/generateReport", path("report_definition_id"),
     query_except("report_definition_id"), doc("Generate a report from a report definition.")},
    {"download_report", "report_definition_id, report_id, report_format", Verb::GET, kReporting,
     "/v{}/report/{}/{}/download", path("report_definition_id", "report_id"),
     query_except("report_definition_id", "report_id"), doc("Download a report."),
     note("The document is the body of the command's response.")},
};

}  // namespace

// The glossary travels as a pointer to a namespace-scope object, so it outlives the call.
rt::Members report_members() { return rt::members(kReportRows, &kReportTerms); }

}  // namespace hly
