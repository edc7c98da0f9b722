import json

import pytest
from requests.exceptions import HTTPError

from sdk.exceptions import BadRequestError, InternalServerError

from endpoint_wire import call, row, run

CASES = [
    row(call("get_gmill_directories"), "GET", "/rest/v1/system/directories", result="json"),
    row(call("get_gmill_configuration"), "GET", "/rest/v1/system/configuration"),
    row(call("get_gmill_ui_configuration"), "GET", "/rest/v1/system/configuration/ui"),
    row(call("get_gmill_id"), "GET", "/rest/v1/system/info/id"),
    row(call("opt_for_system_stats", True), "POST", "/rest/v1/system/stats",
        query={"active": "True"}),
    row(call("opt_for_system_stats", opt="false"), "POST", "/rest/v1/system/stats",
        query={"active": "false"}),
    row(call("get_system_stats"), "GET", "/rest/v1/system/stats"),
    row(call("get_jmx_metrics"), "GET", "/rest/v1/system/jmx"),
    row(call("get_current_user"), "GET", "/rest/v1/system/info/currentUser", result="json",
        answer={"user": "admin", "roles": ["admin"]}),
    row(call("get_logs"), "GET", "/rest/v1/system/logs", query={"endingOffset": "-1"}),
    row(call("get_logs", 200, "boom", "p1", "ERROR"), "GET", "/rest/v1/system/logs",
        query={"endingOffset": "200", "extraMessage": "boom", "pipeline": "p1",
               "severity": "ERROR"}),
]


@pytest.mark.parametrize("case", CASES)
def test_system_requests(engine, client, case):
    run(engine, client, case)


def test_api_version_fills_the_version_segment(engine, client):
    client.api_version = 2
    engine.expect_request("/rest/v2/system/directories").respond_with_json({"a": 1})
    assert client.get_gmill_directories() == {"a": 1}


class TestChangePassword:
    def test_posts_the_document_for_the_reported_user(self, engine, client):
        engine.expect_ordered_request("/rest/v1/system/info/currentUser",
                                      method="GET").respond_with_json({"user": "ann"})
        engine.expect_ordered_request("/rest/v1/usermanagement/users/ann/changePassword",
                                      method="POST").respond_with_data("")
        document = {"id": "ann", "oldPassword": "old", "newPassword": "new"}

        command = client.change_password(document)

        engine.check_assertions()
        assert [request.method for request, _ in engine.log] == ["GET", "POST"]
        post = engine.log[1][0]
        assert json.loads(post.get_data()) == document
        assert post.query_string == b""
        assert command.api_client is client and command.response.status_code == 200

    def test_the_user_name_is_one_path_segment(self, engine, client):
        engine.expect_request("/rest/v1/system/info/currentUser").respond_with_json(
            {"user": "../ann smith"})
        engine.expect_request("/rest/v1/usermanagement/users/../ann smith/changePassword",
                              method="POST").respond_with_data("")
        client.change_password({"newPassword": "x"})
        assert engine.log[1][0].environ["REQUEST_URI"] == (
            "/rest/v1/usermanagement/users/..%2Fann%20smith/changePassword")

    @pytest.mark.parametrize("answer", [b"", b'{"name": "ann"}'])
    def test_no_reported_user_posts_nothing(self, engine, client, answer):
        engine.expect_request("/rest/v1/system/info/currentUser").respond_with_data(
            answer, content_type="application/json")
        with pytest.raises(KeyError, match="user"):
            client.change_password({"newPassword": "x"})
        assert [request.method for request, _ in engine.log] == ["GET"]

    def test_a_failed_user_read_posts_nothing(self, engine, client):
        engine.expect_request("/rest/v1/system/info/currentUser").respond_with_data("", status=500)
        with pytest.raises(InternalServerError):
            client.change_password({"newPassword": "x"})
        assert len(engine.log) == 1

    def test_a_refused_change_raises(self, engine, client):
        engine.expect_request("/rest/v1/system/info/currentUser").respond_with_json({"user": "ann"})
        engine.expect_request("/rest/v1/usermanagement/users/ann/changePassword",
                              method="POST").respond_with_data("", status=400)
        with pytest.raises(BadRequestError):
            client.change_password({"newPassword": "x"})


@pytest.mark.parametrize("status, error", [(400, BadRequestError), (500, InternalServerError),
                                           (404, HTTPError)])
def test_error_answers_raise(engine, client, status, error):
    engine.expect_request("/rest/v1/system/stats").respond_with_data("", status=status)
    with pytest.raises(error) as raised:
        client.opt_for_system_stats(True)
    assert raised.value.response.status_code == status
