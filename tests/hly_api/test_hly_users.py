"""The users of an organisation."""

import logging

import pytest
import requests

from sdk import hly_api

from hly_wire import call, refused, row, run

SC = "/security/rest"
USER = {"id": "bob@acme", "email": "bob@example.com"}

CASES = [
    row(call("create_user", "acme", USER), "PUT", SC + "/v1/organization/acme/users", body=USER),
    row(call("create_user", "acme", {}), "PUT", SC + "/v1/organization/acme/users", body=b"{}"),
    row(call("update_user_password", "acme", "bob", {"oldPassword": "a", "newPassword": "b"}),
        "POST", SC + "/v1/organization/acme/user/bob/updatePassword",
        body={"oldPassword": "a", "newPassword": "b"}),
    row(call("get_all_users", "acme"), "GET", SC + "/v1/organization/acme/users",
        query={"orderBy": "ID", "order": "ASC", "withWrapper": "False"}),
    row(call("get_all_users", "acme", 0, 25, "NAME", "DESC", True, "bo", False, True), "GET",
        SC + "/v1/organization/acme/users",
        query={"offset": "0", "len": "25", "orderBy": "NAME", "order": "DESC", "active": "True",
               "filterText": "bo", "deleted": "False", "withWrapper": "True"}),
    row(call("get_user", "A", "B"), "GET", SC + "/v1/organization/A/user/B"),
    row(call("update_user", "acme", "bob", USER), "POST", SC + "/v1/organization/acme/user/bob",
        body=USER),
    row(call("deactivate_users", "acme", ["bob", "eve"]), "POST",
        SC + "/v1/organization/acme/users/deactivate", body=["bob", "eve"]),
    row(call("deactivate_users", "acme", []), "POST",
        SC + "/v1/organization/acme/users/deactivate"),
    row(call("delete_user", "acme", "bob"), "DELETE", SC + "/v1/organization/acme/user/bob"),
    row(call("delete_users", "acme", ["bob"]), "POST", SC + "/v1/organization/acme/users/delete",
        body=["bob"]),
    row(call("delete_users", "acme", []), "POST", SC + "/v1/organization/acme/users/delete"),
]


@pytest.mark.parametrize("case", CASES)
def test_user_requests(helmary, client, case):
    run(helmary, client, case)


def test_one_user_path_serves_read_update_and_delete(helmary, client):
    for verb in ("GET", "POST", "DELETE"):
        helmary.expect_ordered_request(SC + "/v1/organization/A/user/B", method=verb) \
            .respond_with_json({})
    client.get_user("A", "B")
    client.update_user("A", "B", USER)
    client.delete_user("A", "B")
    helmary.check_assertions()


def test_a_refused_password_change_logs_no_password(helmary, client, caplog):
    secret = "n3w-Secret-pw!"
    helmary.expect_request(SC + "/v1/organization/acme/user/bob/updatePassword", method="POST") \
        .respond_with_json({"ISSUES": [{"code": "SECURITY_07", "message": "too weak"}]},
                           status=400)
    passwords = {"oldPassword": "old-pw", "newPassword": secret}
    with caplog.at_level(logging.DEBUG):
        with pytest.raises(requests.exceptions.HTTPError) as raised:
            client.update_user_password("acme", "bob", passwords)
    assert secret not in str(raised.value)
    assert secret not in caplog.text and "old-pw" not in caplog.text
    assert secret not in helmary.log[0][0].url
    assert passwords == {"oldPassword": "old-pw", "newPassword": secret}


def test_a_password_change_returns_a_command_that_does_not_show_it(helmary, client):
    helmary.expect_request(SC + "/v1/organization/acme/user/bob/updatePassword", method="POST") \
        .respond_with_json({})
    command = client.update_user_password("acme", "bob", {"newPassword": "pw-SECRET"})
    assert type(command) is hly_api.Command
    assert "pw-SECRET" not in repr(command) and "pw-SECRET" not in repr(command.response)


@pytest.mark.parametrize("called", [
    call("get_all_users"),
    call("get_user", "acme"),
    call("update_user_password", "acme", "bob"),
    call("get_all_users", "acme", len_=5),
    call("delete_user", "acme", "bob", "eve"),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)


@pytest.mark.parametrize("org_id, user_id", [("acme", ".."), (".", "bob")])
def test_dot_segment_ids_are_refused_before_sending(helmary, client, org_id, user_id):
    with pytest.raises(ValueError):
        client.update_user_password(org_id, user_id, {"newPassword": "x"})
    assert helmary.log == []
