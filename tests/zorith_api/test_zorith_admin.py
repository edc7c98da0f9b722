"""Failure switches and the system administrator's organisations, instances, zones, users."""

import pytest

from zorith_wire import SEC, call, refused, row, run

CASES = [
    row(call("activate_failure", {"kind": "latency"}), "POST", SEC + "/admin/failure/activate",
        body={"kind": "latency"}),
    row(call("activate_failure", None), "POST", SEC + "/admin/failure/activate"),
    row(call("deactivate_failure"), "GET", SEC + "/admin/failure/deactivate"),
    row(call("get_admin_organizations"), "GET", SEC + "/admin/orgs"),
    row(call("get_admin_organizations", 0, 1, 25, "true", "acme", None, None, True), "GET",
        SEC + "/admin/orgs",
        query={"offset": "0", "page": "1", "size": "25", "paged": "true", "search": "acme",
               "unpaged": "True"}),
    row(call("get_admin_organization", "o1"), "GET", SEC + "/admin/orgs/o1"),
    row(call("create_admin_organization", {"name": "Acme", "instance": "i1"}), "POST",
        SEC + "/admin/orgs", body={"name": "Acme", "instance": "i1"}),
    row(call("create_admin_organization", {}), "POST", SEC + "/admin/orgs"),
    row(call("delete_admin_organizations", ["o1", "o2"]), "POST", SEC + "/admin/orgs.delete",
        body=["o1", "o2"]),
    row(call("delete_admin_organizations", []), "POST", SEC + "/admin/orgs.delete"),
    row(call("update_admin_organization", "o1", {"name": "New"}), "POST", SEC + "/admin/orgs/o1",
        body={"name": "New"}),
    row(call("get_admin_instances", sort_sorted=True, sort_unsorted=True), "GET",
        SEC + "/admin/instances", query={"sort.sorted": "True", "sort.unsorted": "True"}),
    row(call("get_admin_instance", "i1"), "GET", SEC + "/admin/instances/i1"),
    row(call("create_admin_instance", {"name": "eu-1"}), "POST", SEC + "/admin/instances",
        body={"name": "eu-1"}),
    row(call("update_admin_instance", "i1", {"name": "eu-2"}), "POST",
        SEC + "/admin/instances/i1", body={"name": "eu-2"}),
    row(call("delete_admin_instances", admin_zone_ids=["i1"]), "POST",
        SEC + "/admin/instances.delete", body=["i1"]),
    row(call("get_admin_zones", sort_sorted=False), "GET", SEC + "/admin/zones",
        query={"sort.sorted": "False"}),
    row(call("get_admin_zone", "z1"), "GET", SEC + "/admin/zones/z1"),
    row(call("create_admin_zone", {"name": "eu"}), "POST", SEC + "/admin/zones",
        body={"name": "eu"}),
    row(call("update_admin_zone", "z1", {"name": "us"}), "POST", SEC + "/admin/zones/z1",
        body={"name": "us"}),
    row(call("delete_admin_zones", ["z1", "z2"]), "POST", SEC + "/admin/zones.delete",
        body=["z1", "z2"]),
    row(call("get_admin_users"), "GET", SEC + "/admin/users"),
    row(call("get_admin_users", 3, "ann", 10, "email"), "GET", SEC + "/admin/users",
        query={"page": "3", "search": "ann", "size": "10", "sort": "email"}),
    row(call("get_admin_user", 7), "GET", SEC + "/admin/users/7"),
]


@pytest.mark.parametrize("case", CASES)
def test_admin_requests(zorith, client, case):
    run(zorith, client, case)


def test_on_version_2_every_path_carries_v2(zorith, client):
    client._api_version = 2
    zorith.expect_request("/api/security/v2/admin/zones/z1").respond_with_json({})
    client.get_admin_zone("z1")
    client.update_admin_zone("z1", {"name": "x"})
    assert [request.method for request, _ in zorith.log] == ["GET", "POST"]


@pytest.mark.parametrize("called", [
    call("delete_admin_instances", admin_instance_ids=["i1"]),
    call("update_admin_organization", org_id="o1", payload={}),
    call("get_admin_users", offset=0),
    call("deactivate_failure", {}),
])
def test_arguments_that_do_not_bind_send_nothing(zorith, client, called):
    refused(zorith, client, called)


def test_an_update_id_reaches_neither_body_nor_query(zorith, client):
    zorith.expect_request(SEC + "/admin/instances/../zones").respond_with_json({})
    client.update_admin_instance("../zones", {"name": "x"})
    request = zorith.log[0][0]
    assert request.environ["REQUEST_URI"] == SEC + "/admin/instances/..%2Fzones"
    assert request.query_string == b"" and request.get_json() == {"name": "x"}
