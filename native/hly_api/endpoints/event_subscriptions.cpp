// Event subscriptions of the notification app: listing, creating, changing, deleting and
// acknowledging their errors, and the audits of their external actions.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Turns the event subscription calls of the notification app into members. The server tells the
// changing calls apart by the last path segment, such as createEventSub or deleteEventSub, and no
// id goes into a path. "body" can be described once here because it means the same document for
// both creating and updating.
const rt::Glossary kSubscriptionTerms = {
    {"subscription_id", "str", "Event subscription ID, sent as the whole body."},
    {"body", "dict", "An EventSubscriptionJson document."},
};

// Deleting and acknowledging pass a bare id through body(), so a call with "s1" sends that id as
// the request's content and nothing in the query. The audit listing takes len_ but sends it as
// len.
const std::vector<rt::Row> kSubscriptionRows = {
    {"get_all_event_subscriptions", "organization, offset, len, order_by, order, with_wrapper=False",
     Verb::GET, kNotification, "/v{}/eventsub", query(),
     doc("Get all event subscriptions of an organization.")},
    {"create_event_subscription", "body", Verb::PUT, kNotification, "/v{}/eventsub/createEventSub",
     body("body"), doc("Create an event subscription.")},
    {"update_event_subscription", "body", Verb::POST, kNotification,
     "/v{}/eventsub/updateEventSub", body("body"), doc("Update an event subscription.")},
    {"delete_event_subscription", "subscription_id", Verb::POST, kNotification,
     "/v{}/eventsub/deleteEventSub", body("subscription_id"),
     doc("Delete an event subscription.")},
    {"event_subscription_acknowledge_error", "subscription_id", Verb::POST, kNotification,
     "/v{}/eventsub/ackEventSubError", body("subscription_id"),
     doc("Acknowledge the error of an event subscription.")},
    {"get_all_subscription_audits",
     "offset=None, len_=None, order_by=\"CREATED_TIME\", order=\"ASC\", with_wrapper=False",
     Verb::GET, kNotification, "/v{}/externalActions/audits", query(), rename_key("len_", "len"),
     doc("Get the audits of event subscriptions.")},
};

}  // namespace

rt::Members event_subscription_members() {
    // Passing the glossary along ties its descriptions to the parameters of these rows by name.
    return rt::members(kSubscriptionRows, &kSubscriptionTerms);
}

}  // namespace hly
