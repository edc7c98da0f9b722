"""The current user, components with their creation token, roles, directory status and the
component version range."""

import json
import logging

import pytest
import requests

from sdk import hly_api

from hly_wire import call, refused, row, run

SC = "/security/rest"

CASES = [
    row(call("get_available_add_ons"), "GET", SC + "/v1/currentUser/availableAddOns"),
    row(call("get_current_user"), "GET", SC + "/v1/currentUser"),
    row(call("get_component_types"), "GET", SC + "/v1/componentTypes"),
    row(call("get_components", "o", "t", 0, 50), "GET", SC + "/v1/organization/o/components",
        query={"componentTypeId": "t", "offset": "0", "len": "50",
               "orderBy": "LAST_VALIDATED_ON", "order": "ASC", "withWrapper": "False"}),
    row(call("get_components", "o", "t", 10, 5, "ID", "DESC", True), "GET",
        SC + "/v1/organization/o/components",
        query={"componentTypeId": "t", "offset": "10", "len": "5", "orderBy": "ID",
               "order": "DESC", "withWrapper": "True"}),
    row(call("create_components", "o", "t", 2), "PUT", SC + "/v1/organization/o/components",
        body={"componentType": "t", "numberOfComponents": 2, "active": True,
              "organization": "o"}, result="CreateComponentsCommand"),
    row(call("create_components", "o", "t", 1, False), "PUT",
        SC + "/v1/organization/o/components",
        body={"componentType": "t", "numberOfComponents": 1, "active": False,
              "organization": "o"}, result="CreateComponentsCommand"),
    row(call("activate_components", "o", ["c1", "c2"]), "POST",
        SC + "/v1/organization/o/components/activate", body=["c1", "c2"]),
    row(call("activate_components", "o", '["c1"]'), "POST",
        SC + "/v1/organization/o/components/activate", body=b'["c1"]'),
    row(call("deactivate_components", "o", []), "POST",
        SC + "/v1/organization/o/components/deactivate"),
    row(call("deactivate_components", "o", ["c1"]), "POST",
        SC + "/v1/organization/o/components/deactivate", body=["c1"]),
    row(call("delete_components", "o", ""), "POST", SC + "/v1/organization/o/components/delete"),
    row(call("delete_components", "o", ["c1"]), "POST",
        SC + "/v1/organization/o/components/delete", body=["c1"]),
    row(call("is_ldap_enabled"), "GET", SC + "/v1/ldap"),
    row(call("get_component_version_range", "t"), "GET", SC + "/v1/componentVersionRange",
        query={"id": "t"}),
]


@pytest.mark.parametrize("case", CASES)
def test_component_requests(helmary, client, case):
    run(helmary, client, case)


class TestCreateComponents:
    PATH = SC + "/v1/organization/acme/components"

    def test_the_token_is_read_from_the_first_created_component(self, helmary, client):
        helmary.expect_request(self.PATH, method="PUT").respond_with_json(
            [{"fullAuthToken": "tok-1", "componentId": "c1"}, {"fullAuthToken": "tok-2"}])
        command = client.create_components("acme", "gathermill", 2)
        assert type(command) is hly_api.CreateComponentsCommand
        assert command.api_client is client
        assert command.full_auth_token == "tok-1"
        assert command.response.json()[1]["fullAuthToken"] == "tok-2"

    def test_the_body_is_the_parameter_map_and_nothing_goes_in_the_query(self, helmary,
                                                                          client):
        helmary.expect_request(self.PATH, method="PUT").respond_with_json([])
        client.create_components(org_id="acme", component_type="t", number_of_components=3,
                                 active=None)
        request = helmary.log[0][0]
        assert request.args.to_dict() == {}
        body = json.loads(request.get_data())
        assert body == {"componentType": "t", "numberOfComponents": 3, "organization": "acme"}
        assert "orgId" not in body and "self" not in body

    def test_an_answer_without_a_token_returns_and_the_read_fails(self, helmary, client):
        helmary.expect_request(self.PATH, method="PUT").respond_with_json([])
        command = client.create_components("acme", "t", 1)
        with pytest.raises(IndexError):
            command.full_auth_token

    def test_the_token_is_neither_logged_nor_shown(self, helmary, client, caplog):
        token = "eyJ.full-auth-token.SECRET"
        helmary.expect_request(self.PATH, method="PUT").respond_with_json(
            [{"fullAuthToken": token}])
        with caplog.at_level(logging.DEBUG):
            command = client.create_components("acme", "t", 1)
            assert command.full_auth_token == token
        assert token not in caplog.text and token not in repr(command)

    def test_get_params_gets_the_arguments_and_the_organisation(self, monkeypatch, helmary,
                                                                  client):
        handed = []

        def spy(parameters, exclusions):
            handed.append((dict(parameters), exclusions))
            return {"given": "back"}

        monkeypatch.setattr(hly_api, "get_params", spy)
        helmary.expect_request(self.PATH, method="PUT").respond_with_json([])
        client.create_components("acme", "t", 2)
        [(parameters, exclusions)] = handed
        assert parameters == {"self": client, "org_id": "acme", "component_type": "t",
                              "number_of_components": 2, "active": True,
                              "organization": "acme"}
        assert exclusions == ("self", "org_id")
        assert json.loads(helmary.log[0][0].get_data()) == {"given": "back"}

    def test_a_dot_segment_organisation_sends_nothing(self, helmary, client):
        with pytest.raises(ValueError):
            client.create_components("..", "t", 1)
        assert helmary.log == []

    def test_signature(self):
        function = hly_api.ApiClient.create_components
        assert function.__defaults__ == (True,)
        assert function.__qualname__ == "ApiClient.create_components"
        assert ":py:class:`hly_api.CreateComponentsCommand`" in function.__doc__


class TestUserRoles:
    def test_returns_the_decoded_json(self, helmary, client):
        roles = [{"id": "org-admin", "label": "Organization Administrator"}]
        helmary.expect_request(SC + "/v1/roles").respond_with_json(roles)
        assert client.get_all_user_roles() == roles

    def test_an_empty_body_raises_the_decoding_error(self, helmary, client):
        helmary.expect_request(SC + "/v1/roles").respond_with_data(b"")
        with pytest.raises(requests.exceptions.JSONDecodeError):
            client.get_all_user_roles()

    def test_an_error_status_raises_before_decoding(self, helmary, client):
        helmary.expect_request(SC + "/v1/roles").respond_with_data("denied", status=403)
        with pytest.raises(requests.exceptions.HTTPError) as raised:
            client.get_all_user_roles()
        assert raised.value.response.status_code == 403


@pytest.mark.parametrize("called", [
    call("create_components", "o", "t"),
    call("create_components", "o", "t", 1, True, "extra"),
    call("get_components", "o", "t", 0),
    call("get_component_version_range"),
    call("get_current_user", "u1"),
    call("activate_components", org_id="o"),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)
