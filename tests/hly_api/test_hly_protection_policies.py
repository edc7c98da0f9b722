"""Protection policies and procedures of the policy app, on the client's xmv_api_version."""

import io

import pytest

from sdk import hly_api

from hly_wire import call, refused, row, run

PO = "/policy/rest/v2"
POLICY = {"name": "mask cards", "enactment": "READ"}
MANAGE = "/pageId=PolicyManagePage"

CASES = [
    row(call("get_protection_policy_list"), "GET", PO + "/policy/o:list/pageId=PolicyListPage"),
    row(call("get_new_protection_policy"), "GET", PO + "/policy/o:new/pageId=PolicyNewPage"),
    row(call("create_protection_policy", POLICY), "PUT", PO + "/policy/o:create" + MANAGE,
        body=POLICY),
    row(call("create_protection_policy", {}), "PUT", PO + "/policy/o:create" + MANAGE,
        body=b"{}"),
    row(call("create_protection_policy", '{"name": "x"}'), "PUT",
        PO + "/policy/o:create" + MANAGE, body='{"name": "x"}'),
    row(call("set_default_write_protection_policy", "p1"), "POST",
        PO + "/policy/o:default/write/p1" + MANAGE),
    row(call("set_default_read_protection_policy", policy_id="p1"), "POST",
        PO + "/policy/o:default/read/p1" + MANAGE),
    row(call("export_protection_policies", ["p1", "p2"]), "GET",
        PO + "/policy/o:exportPolicies" + MANAGE, query={"id": ["p1", "p2"]}),
    row(call("export_protection_policies", ["p1"]), "GET",
        PO + "/policy/o:exportPolicies" + MANAGE, query={"id": "p1"}),
    row(call("export_protection_policies", []), "GET", PO + "/policy/o:exportPolicies" + MANAGE),
    row(call("get_new_policy_procedure", "p1"), "GET",
        PO + "/procedure/o:new/p1/pageId=ProcedureNewPage"),
    row(call("create_policy_procedure", {"name": "mask"}), "PUT",
        PO + "/procedure/o:create/pageId=ProcedureManagePage", body={"name": "mask"}),
    row(call("create_policy_procedure", {}), "PUT",
        PO + "/procedure/o:create/pageId=ProcedureManagePage", body=b"{}"),
]


@pytest.mark.parametrize("case", CASES)
def test_protection_policy_requests(helmary, client, case):
    run(helmary, client, case)


def test_the_export_repeats_the_id_key_in_list_order_after_the_page(helmary, client):
    helmary.expect_request(PO + "/policy/o:exportPolicies" + MANAGE).respond_with_data(b"zip")
    client.export_protection_policies(["p2", "p1", "p2"])
    client.export_protection_policies([])
    first, second = (request.environ["REQUEST_URI"] for request, _ in helmary.log)
    assert first == PO + "/policy/o:exportPolicies/pageId=PolicyManagePage?id=p2&id=p1&id=p2"
    assert second == PO + "/policy/o:exportPolicies/pageId=PolicyManagePage"


def test_default_policy_paths_differ_only_in_write_or_read(helmary, client):
    for action in ("write", "read"):
        helmary.expect_request(PO + "/policy/o:default/{}/p:1".format(action) + MANAGE,
                               method="POST").respond_with_json({})
    client.set_default_write_protection_policy("p:1")
    client.set_default_read_protection_policy("p:1")
    (write, _), (read, _) = helmary.log
    assert write.environ["REQUEST_URI"] == PO + "/policy/o:default/write/p:1" + MANAGE
    assert read.environ["REQUEST_URI"] == PO + "/policy/o:default/read/p:1" + MANAGE
    assert write.get_data() == read.get_data() == b""


def test_paths_take_xmv_api_version(helmary):
    client = hly_api.ApiClient(helmary.url_for("/"), "u", "p", api_version=4, xmv_api_version=3)
    helmary.expect_request("/policy/rest/v3/procedure/o:new/x/pageId=ProcedureNewPage",
                           method="GET").respond_with_json({})
    client.get_new_policy_procedure("x")
    assert len(helmary.log) == 1


class TestImport:
    ARCHIVE = b"PK\x03\x04 policies \x00\xff"
    PATH = PO + "/policy/o:importPolicies" + MANAGE

    def test_uploads_the_file_as_the_one_multipart_part(self, helmary, client):
        helmary.expect_request(self.PATH, method="POST").respond_with_json({"imported": 2})
        policies = io.BytesIO(self.ARCHIVE)
        command = client.import_protection_policies(policies)
        assert type(command) is hly_api.Command and command.response.json() == {"imported": 2}
        request = helmary.log[0][0]
        assert request.mimetype == "multipart/form-data"
        assert "boundary=" in request.headers["Content-Type"]
        assert list(request.files) == ["file"] and request.form.to_dict() == {}
        assert request.files["file"].read() == self.ARCHIVE
        assert request.args.to_dict() == {}
        assert request.headers["X-Requested-By"] == "qrn"
        assert client.session.headers["content-type"] == "application/json"
        assert not policies.closed

    def test_a_dropped_connection_resends_the_whole_file(self, dropping_server):
        server = dropping_server(drops=1)
        client = hly_api.ApiClient(server.url, "u", "p")
        policies = io.BytesIO(b"head" + self.ARCHIVE)
        policies.read(4)
        command = client.import_protection_policies(policies)
        assert command.response.json() == {"answered": True}
        assert len(server.requests) == 2
        for request in server.requests:
            assert request.startswith(b"POST " + self.PATH.encode() + b" HTTP/1.1")
            assert self.ARCHIVE in request and b"head" not in request


@pytest.mark.parametrize("called", [
    call("get_protection_policy_list", "o1"),
    call("export_protection_policies"),
    call("export_protection_policies", policy_id=["p1"]),
    call("import_protection_policies", file=io.BytesIO()),
    call("set_default_write_protection_policy", "p1", "write"),
    call("get_new_policy_procedure", policy_id="p1"),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)


@pytest.mark.parametrize("method", ["set_default_read_protection_policy",
                                    "get_new_policy_procedure"])
def test_dot_segment_ids_are_refused_before_sending(helmary, client, method):
    refused(helmary, client, call(method, "."), ValueError)
