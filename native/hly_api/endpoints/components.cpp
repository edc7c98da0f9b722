// The security service's current user, component types, components with their creation,
// activation and deletion, the user roles, the directory status and the component versions.
#include "hly_api/members.hpp"
#include "runtime/endpoint.hpp"

namespace hly {
namespace {

using rt::Verb;
using namespace rt::row;

// Most security calls here are plain table rows, but creating components needs a handwritten
// function, because its body is built from the call's own arguments and its answer is wrapped in a
// command object. The exported function first turns the rows into members, then appends the
// handwritten one, and both share this glossary. The path of that function is the one the listing
// row uses, with PUT in place of GET.
const rt::Glossary kComponentTerms = {
    {"component_type_id", "str", "Component type."},
    {"component_type", "str", "Component type."},
    {"number_of_components", "int", "Number of components to create."},
    {"active", "bool", "Whether the new components are active."},
    {"components_json", "list or str", "IDs of the components, or their JSON text."},
    {"id", "str", "Component type."},
};

// Activating, deactivating and deleting share one shape: the organization fills the path and
// components_json is the body. Deletion is a POST too, since it takes several ids at once.
const std::vector<rt::Row> kComponentRows = {
    {"get_available_add_ons", "", Verb::GET, kSecurity, "/v{}/currentUser/availableAddOns",
     doc("Get the available and unavailable add-ons of the current user.")},
    {"get_current_user", "", Verb::GET, kSecurity, "/v{}/currentUser",
     doc("Get the current user.")},
    {"get_component_types", "", Verb::GET, kSecurity, "/v{}/componentTypes",
     doc("Get the component types.")},
    {"get_components",
     "org_id, component_type_id, offset, len, order_by=\"LAST_VALIDATED_ON\", order=\"ASC\", "
     "with_wrapper=False",
     Verb::GET, kSecurity, "/v{}/organization/{}/components", path("org_id"),
     query_except("org_id"), doc("Get the registered components of an organization.")},
    {"activate_components", "org_id, components_json", Verb::POST, kSecurity,
     "/v{}/organization/{}/components/activate", path("org_id"), body("components_json"),
     doc("Activate components.")},
    {"deactivate_components", "org_id, components_json", Verb::POST, kSecurity,
     "/v{}/organization/{}/components/deactivate", path("org_id"), body("components_json"),
     doc("Deactivate components.")},
    {"delete_components", "org_id, components_json", Verb::POST, kSecurity,
     "/v{}/organization/{}/components/delete", path("org_id"), body("components_json"),
     doc("Delete components.")},
    {"get_all_user_roles", "", Verb::GET, kSecurity, "/v{}/roles", decoded()},
    {"is_ldap_enabled", "", Verb::GET, kSecurity, "/v{}/ldap",
     doc("Tell whether LDAP is enabled.")},
    {"get_component_version_range", "id", Verb::GET, kSecurity, "/v{}/componentVersionRange",
     query(), doc("Get the lowest and highest component versions the server works with.")},
};

// The first placeholder takes the API version and the second the organization, so version 1 and
// "o1" give /v1/organization/o1/components.
const rt::PathTemplate kComponents("/v{}/organization/{}/components");

// The one member whose parameter map, with the organisation under a second name, is the body.
py::object create_components(const rt::Call& c) {
    // Positions in the call's arguments: self is 0 and org_id is 1, which must match the signature
    // registered below.
    enum { self, org_id };
    py::dict parameters = c.locals();
    // Must come before get_params: org_id is passed as an exclusion there, so "organization" is
    // the key that carries the id into the body.
    parameters["organization"] = c[org_id];
    // The keyword names label the two arguments in order, so the map is "parameters" and the pair
    // of names is "exclusions".
    py::object body = rt::call(c.global(RT_NAME("get_params")),
                               {parameters, RT_KWNAMES("self", "org_id")},
                               RT_KWNAMES("parameters", "exclusions"));
    py::str endpoint = kComponents.fill(rt::attr(c.self(), RT_NAME("api_version")), {c[org_id]});
    py::object response = rt::call_method(c.self(), RT_NAME("_put"),
                                          {RT_NAME("security"), endpoint, body},
                                          RT_KWNAMES("app", "endpoint", "data"));
    // The command receives this client as well as the response, not the response alone.
    return rt::call(c.global(RT_NAME("CreateComponentsCommand")), {c.self(), response});
}

}  // namespace

rt::Members component_members() {
    rt::Members members = rt::members(kComponentRows, &kComponentTerms);
    rt::Doc doc;
    doc.summary = "Create components in an organization.";
    doc.note = "The answer carries the full authentication token of the new components.";
    // Must name the class that create_components builds; nothing but the matching text ties the
    // two together.
    doc.returns_class = "CreateComponentsCommand";
    doc.terms = &kComponentTerms;
    // The parameter names matter beyond the signature: they are the keys of the map from which the
    // body is made, so renaming number_of_components would change what is handed to get_params.
    members.push_back(rt::method("create_components",
                                 "org_id, component_type, number_of_components, active=True",
                                 create_components, doc));
    return members;
}

}  // namespace hly
