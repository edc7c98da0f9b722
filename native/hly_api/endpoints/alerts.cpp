// Alerts of the notification app: listing, by resource too, acknowledging and deleting.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Alert calls are described as data: each row pairs a Python signature with a verb, an app, a path
// and the place its arguments travel in, and one function turns the table into members. The
// listings send their filters in the query, while acknowledging and deleting post a list of ids.
const rt::Glossary kAlertTerms = {
    {"alert_status", "str", "Alert status to list, ``ACTIVE`` by default."},
    {"resource_id", "str", "ID of the resource whose alerts are listed."},
};

// resource_id is named in path() and again in query_except(), so it fills the path and stays out
// of the query: "r1" gives a path ending in /alerts/resource/r1.
const std::vector<rt::Row> kAlertRows = {
    {"get_all_alerts",
     "offset=None, len=None, order_by=\"TRIGGERED_ON\", order=\"ASC\", alert_status=\"ACTIVE\", "
     "filter_text=None, with_wrapper=False",
     Verb::GET, kNotification, "/v{}/alerts", query(), doc("Get all alerts.")},
    {"acknowledge_alert", "body", Verb::POST, kNotification, "/v{}/alerts/ackAlerts", body("body"),
     doc("Acknowledge active alerts."), arg("body", "list", "Alert IDs.")},
    {"delete_alert", "body", Verb::POST, kNotification, "/v{}/alerts/deleteAlerts", body("body"),
     doc("Delete acknowledged alerts."), arg("body", "list", "Alert IDs.")},
    {"get_resource_alerts",
     "resource_id, offset=None, len=None, order_by=\"TRIGGERED_ON\", order=\"ASC\", "
     "alert_status=\"ACTIVE\", with_wrapper=False",
     Verb::GET, kNotification, "/v{}/alerts/resource/{}", path("resource_id"),
     query_except("resource_id"), doc("Get the alerts of a resource.")},
};

}  // namespace

// The glossary is passed by address, which stays valid because the table has static storage.
rt::Members alert_members() { return rt::members(kAlertRows, &kAlertTerms); }

}  // namespace hly
