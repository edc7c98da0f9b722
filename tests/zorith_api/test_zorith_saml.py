"""SAML configuration, its draft, and the certificates."""

import pytest

from sdk import zorith_api

from zorith_wire import SEC, call, refused, row, run

METADATA = '<?xml version="1.0"?><EntityDescriptor entityID="idp-\u00e9"/>'

CASES = [
    row(call("get_saml_configuration", True), "GET", SEC + "/saml", query={"draft": "True"}),
    row(call("get_saml_configuration", False, "o1"), "GET", SEC + "/saml",
        query={"draft": "False", "org": "o1"}),
    row(call("create_saml_configuration", {"entityId": "sp"}), "POST", SEC + "/saml",
        body={"entityId": "sp"}),
    row(call("copy_saml_configuration_to_production"), "POST", SEC + "/saml.copy-to-production"),
    row(call("delete_saml_configuration"), "POST", SEC + "/saml.delete"),
    row(call("disable_saml_configuration"), "POST", SEC + "/saml.disable"),
    row(call("disable_saml_configuration", "o1"), "POST", SEC + "/saml.disable",
        query={"org": "o1"}),
    row(call("enable_saml_configuration"), "POST", SEC + "/saml.enable"),
    row(call("reset_saml_draft_configuration"), "POST", SEC + "/saml.reset-draft"),
    row(call("update_saml_configuration", {"entityId": "sp2"}), "POST", SEC + "/saml.update",
        body={"entityId": "sp2"}),
    row(call("update_saml_configuration", {}), "POST", SEC + "/saml.update"),
    row(call("update_saml_configuration_with_idp_metadata", METADATA), "POST",
        SEC + "/saml.update-with-idp-metadata", body=METADATA.encode("utf-8")),
    row(call("update_saml_configuration_with_idp_metadata", {"xml": "x"}), "POST",
        SEC + "/saml.update-with-idp-metadata", body=b'{"xml": "x"}'),
    row(call("create_saml_certificate", 365, "2048"), "POST", SEC + "/saml/certificate",
        query={"daysValid": "365", "keyLen": "2048"}),
    row(call("delete_saml_certificate", "0a:1b"), "POST", SEC + "/saml/certificate.delete",
        query={"serialNumber": "0a:1b"}),
    row(call("get_saml_metadata", True), "GET", SEC + "/saml/metadata", query={"draft": "True"}),
    row(call("get_saml_metadata", draft=False, org="o1"), "GET", SEC + "/saml/metadata",
        query={"draft": "False", "org": "o1"}),
]


@pytest.mark.parametrize("case", CASES)
def test_saml_requests(zorith, client, case):
    run(zorith, client, case)


@pytest.mark.parametrize("called, path, names", [
    (call("get_saml_configuration", True), "/saml", ["draft", "org", "self"]),
    (call("disable_saml_configuration"), "/saml.disable", ["org", "self"]),
    (call("create_saml_certificate", 30, "4096"), "/saml/certificate",
     ["days_valid", "key_len", "self"]),
    (call("delete_saml_certificate", "s1"), "/saml/certificate.delete", ["self", "serial_number"]),
    (call("get_saml_metadata", True), "/saml/metadata", ["draft", "org", "self"]),
])
def test_get_params_gets_the_arguments_alone(zorith, client, monkeypatch, called, path, names):
    """The filled path is no entry of the parameter map, so it never becomes a query entry."""
    handed = []

    def get_params(parameters, exclusions):
        handed.append((sorted(parameters), exclusions))
        return {name: value for name, value in parameters.items() if name != "self"}

    monkeypatch.setattr(zorith_api, "get_params", get_params)
    zorith.expect_request(SEC + path).respond_with_json({})
    method, args, kwargs = called
    getattr(client, method)(*args, **kwargs)
    assert handed == [(names, "self")]
    assert b"endpoint" not in zorith.log[0][0].query_string


@pytest.mark.parametrize("called", [
    call("get_saml_configuration"), call("get_saml_metadata", org="o1"),
    call("create_saml_certificate", 30), call("delete_saml_certificate"),
    call("enable_saml_configuration", True), call("disable_saml_configuration", org_id="o1"),
])
def test_arguments_that_do_not_bind_send_nothing(zorith, client, called):
    refused(zorith, client, called)
