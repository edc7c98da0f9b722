"""Current user, organisation users, organisations, users, terms of service, zones and the
administrator's view of one organisation's users."""

import re

import pytest

from sdk import zorith_api

from zorith_wire import SEC, call, refused, row, run

PAGING = dict(offset=0, page=2, size=50, paged="true", search="ann", unpaged=False)
PAGING_QUERY = {"offset": "0", "page": "2", "size": "50", "paged": "true", "search": "ann",
                "unpaged": "False"}

CASES = [
    row(call("get_current_user"), "GET", SEC + "/user-info"),
    row(call("get_admin_org_users", "o1"), "GET", SEC + "/admin/orgs/o1/users"),
    row(call("get_admin_org_users", "o1", 0, "ann", 20, "name,asc"), "GET",
        SEC + "/admin/orgs/o1/users",
        query={"page": "0", "search": "ann", "size": "20", "sort": "name,asc"}),
    row(call("get_admin_org_user", "o1", "u1"), "GET", SEC + "/admin/orgs/o1/users/u1"),
    row(call("update_admin_org_user", "o1", {"role": "admin"}, "u1"), "POST",
        SEC + "/admin/orgs/o1/users/u1", body={"role": "admin"}),
    row(call("get_org_users"), "GET", SEC + "/org-users"),
    row(call("get_org_users", **PAGING), "GET", SEC + "/org-users", query=PAGING_QUERY),
    row(call("get_org_users", sort_sorted=True, sort_unsorted=True), "GET", SEC + "/org-users",
        query={"sort.sorted": "True", "sort.unsorted": "True"}),
    row(call("get_org_user", "u1"), "GET", SEC + "/org-users/u1"),
    row(call("update_org_user", "u1", {"name": "Ann"}), "POST", SEC + "/org-users/u1",
        body={"name": "Ann"}),
    row(call("delete_org_users", ["u1", "u2"]), "POST", SEC + "/org-users.delete",
        body=["u1", "u2"]),
    row(call("delete_admin_org_users", "o1", ["u1"]), "POST", SEC + "/admin/orgs/o1/users.delete",
        body=["u1"]),
    row(call("activate_org_users", ["u1"]), "POST", SEC + "/org-users.activate", body=["u1"]),
    row(call("deactivate_org_users", ["u1"]), "POST", SEC + "/org-users.deactivate",
        body=["u1"]),
    row(call("invite_org_users", [{"email": "a@b.c", "role": "user"}]), "POST",
        SEC + "/org-users.invite", body=[{"email": "a@b.c", "role": "user"}]),
    row(call("leave_org_users"), "POST", SEC + "/org-users.leave"),
    row(call("get_orgs"), "GET", SEC + "/orgs"),
    row(call("get_orgs", 5, 1, 10, None, "acme", False), "GET", SEC + "/orgs",
        query={"offset": "5", "page": "1", "size": "10", "search": "acme",
               "sort.sorted": "False"}),
    row(call("get_org", "o1"), "GET", SEC + "/orgs/o1"),
    row(call("update_org", "o1", {"name": "Acme"}), "POST", SEC + "/orgs/o1",
        body={"name": "Acme"}),
    row(call("get_user", "u1"), "GET", SEC + "/users/u1"),
    row(call("update_user", "u1", {"name": "Ann"}), "POST", SEC + "/users/u1",
        body={"name": "Ann"}),
    row(call("accept_tos"), "POST", SEC + "/users.accept-tos"),
    row(call("create_org", {"name": "Acme", "zone": "eu"}), "POST", SEC + "/orgs",
        body={"name": "Acme", "zone": "eu"}),
    row(call("create_org", {}), "POST", SEC + "/orgs"),
    row(call("get_zones"), "GET", SEC + "/zones"),
]


@pytest.mark.parametrize("case", CASES)
def test_organization_requests(zorith, client, case):
    run(zorith, client, case)


@pytest.mark.parametrize("method", ["get_org_users", "get_orgs"])
def test_sort_flags_never_reach_get_params(zorith, client, monkeypatch, method):
    seen = []

    def get_params(parameters, exclusions):
        seen.append((sorted(parameters), exclusions))
        return {}

    monkeypatch.setattr(zorith_api, "get_params", get_params)
    zorith.expect_request(SEC + "/" + method[4:].replace("_", "-")).respond_with_json({})
    getattr(client, method)(sort_sorted=False)
    assert seen == [(["offset", "page", "paged", "search", "self", "size", "sort_sorted",
                      "sort_unsorted", "unpaged"], ("self", "sort_sorted", "sort_unsorted"))]
    assert zorith.log[0][0].query_string == b"sort.sorted=False"


def test_the_version_is_read_at_each_call(zorith, client):
    zorith.expect_request("/api/security/v1/user-info").respond_with_json({})
    client._api_version = 1
    client.get_current_user()
    assert zorith.log[0][0].path == "/api/security/v1/user-info"


@pytest.mark.parametrize("called", [
    call("get_org", "."), call("get_user", ".."), call("update_org_user", "..", {}),
    call("get_admin_org_user", "o1", "."),
])
def test_dot_ids_are_refused(zorith, client, called):
    refused(zorith, client, called, ValueError)


@pytest.mark.parametrize("user_id, path", [
    ("a/../b", SEC + "/org-users/a%2F..%2Fb"),
    ("u 1?x=#", SEC + "/org-users/u%201%3Fx=%23"),
    ("j\u00f6rg", SEC + "/org-users/j%C3%B6rg"),
    (7, SEC + "/org-users/7"),
    ("uuid:org@x", SEC + "/org-users/uuid:org@x"),
])
def test_ids_go_out_as_one_segment(zorith, client, user_id, path):
    zorith.expect_request(re.compile(".*")).respond_with_json({})
    client.get_org_user(user_id)
    assert zorith.log[0][0].environ["REQUEST_URI"].split("?")[0] == path


@pytest.mark.parametrize("called", [
    call("get_org"), call("get_org", "o1", "o2"), call("get_orgs", sort="x"),
    call("update_admin_org_user", "o1", {}), call("leave_org_users", {}),
])
def test_arguments_that_do_not_bind_send_nothing(zorith, client, called):
    refused(zorith, client, called)
