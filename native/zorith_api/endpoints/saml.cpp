// Single sign-on through SAML: the configuration with its draft, and the certificates.
#include "zorith_api/members.hpp"

namespace zorith {
namespace {

using rt::Verb;
using namespace rt::row;

// Each key matches a parameter in the rows below, and one entry can serve several of them: draft
// belongs to both GET rows, payload to create_saml_configuration and update_saml_configuration.
// The wording therefore has to fit each row that uses it. The org parameter, optional wherever it
// occurs, has no entry here. Note that key_len is documented as a string, while days_valid is an
// integer.
const rt::Glossary kTerms = {
    {"draft", "bool", "Whether the draft configuration is meant."},
    {"payload", "dict", "The SAML configuration, as the platform defines it."},
    {"idp_metadata_xml", "str", "The identity provider's metadata document, as XML text."},
    {"days_valid", "int", "Number of days the certificate is valid."},
    {"key_len", "str", "Length of the certificate's key."},
    {"serial_number", "str", "Serial number of the certificate."},
};

// The queries are get_params over the arguments alone: the filled path is no query entry.
const std::vector<rt::Row> kRows = versioned({
    {"get_saml_configuration", "draft, org=None", Verb::GET, kSecurity, "v{}/saml", query(),
     doc("Get the SAML configuration.")},
    {"create_saml_configuration", "payload", Verb::POST, kSecurity, "v{}/saml", body("payload"),
     doc("Create the SAML configuration.")},
    {"copy_saml_configuration_to_production", "", Verb::POST, kSecurity,
     "v{}/saml.copy-to-production", doc("Copy the draft SAML configuration to production.")},
    {"delete_saml_configuration", "", Verb::POST, kSecurity, "v{}/saml.delete",
     doc("Delete the SAML configuration.")},
    {"disable_saml_configuration", "org=None", Verb::POST, kSecurity, "v{}/saml.disable",
     query(), doc("Disable the SAML configuration.")},
    {"enable_saml_configuration", "", Verb::POST, kSecurity, "v{}/saml.enable",
     doc("Enable the SAML configuration.")},
    {"reset_saml_draft_configuration", "", Verb::POST, kSecurity, "v{}/saml.reset-draft",
     doc("Reset the draft SAML configuration.")},
    {"update_saml_configuration", "payload", Verb::POST, kSecurity, "v{}/saml.update",
     body("payload"), doc("Update the SAML configuration.")},
    {"update_saml_configuration_with_idp_metadata", "idp_metadata_xml", Verb::POST, kSecurity,
     "v{}/saml.update-with-idp-metadata", body("idp_metadata_xml"),
     doc("Update the SAML configuration from the identity provider's metadata.")},
    {"create_saml_certificate", "days_valid, key_len", Verb::POST, kSecurity,
     "v{}/saml/certificate", query(), doc("Create a SAML certificate.")},
    {"delete_saml_certificate", "serial_number", Verb::POST, kSecurity,
     "v{}/saml/certificate.delete", query(), doc("Delete a SAML certificate.")},
    {"get_saml_metadata", "draft, org=None", Verb::GET, kSecurity, "v{}/saml/metadata", query(),
     doc("Get the SAML metadata.")},
});

}  // namespace

// Hands over the SAML rows with their glossary. No row needs path(), since the version is the only
// hole in each template, so arguments travel in the query or the body. Being a POST does not
// settle which: create_saml_certificate sends days_valid and key_len in the query, whereas
// create_saml_configuration sends payload as the body. Reading and creating the configuration
// share v{}/saml and differ only in the verb.
rt::Members saml_members() { return rt::members(kRows, &kTerms); }

}  // namespace zorith
