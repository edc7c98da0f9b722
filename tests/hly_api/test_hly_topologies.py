"""Topologies: listing, commits, creation, drafts, updates, validation, publishing, import,
export and deletion."""

import io

import pytest
import requests

from sdk import hly_api

from hly_wire import call, refused, row, run

TP = "/topology/rest"
TOPOLOGY = {"topologyDefinition": {"name": "t"}}

CASES = [
    row(call("return_all_topologies", "o1", 0, 50, "NAME", "ASC"), "GET", TP + "/v1/topologies",
        query={"organization": "o1", "offset": "0", "len": "50", "orderBy": "NAME",
               "order": "ASC", "withWrapper": "False"}),
    row(call("return_all_topologies", "o1", 0, 50, "NAME", "DESC", True, "sales"), "GET",
        TP + "/v1/topologies",
        query={"organization": "o1", "offset": "0", "len": "50", "orderBy": "NAME",
               "order": "DESC", "withWrapper": "True", "filterText": "sales"}),
    row(call("get_topology_for_commit_id", "c1"), "GET", TP + "/v1/topology/c1"),
    row(call("get_topology_for_commit_id", "c1", "o1", True), "GET", TP + "/v1/topology/c1",
        query={"organization": "o1", "validate": "True"}),
    row(call("get_topology_commits", "T", "o1"), "GET", TP + "/v1/topology/T/log",
        query={"organization": "o1", "offset": "0", "len": "-1", "order": "ASC",
               "withWrapper": "False"}),
    row(call("create_topology", TOPOLOGY), "PUT", TP + "/v1/topologies", body=TOPOLOGY),
    row(call("create_topology", None), "PUT", TP + "/v1/topologies", body=b"{}"),
    row(call("create_topology", '{"a": 1}'), "PUT", TP + "/v1/topologies", body=b'"{\\"a\\": 1}"'),
    row(call("create_topology_draft", "c1"), "POST", TP + "/v1/topology/c1/createDraft"),
    row(call("update_topology", "c1", TOPOLOGY), "POST", TP + "/v1/topology/c1", body=TOPOLOGY),
    row(call("update_topology", "c1", {}), "POST", TP + "/v1/topology/c1"),
    row(call("update_topology", "c1", '{"a": 1}'), "POST", TP + "/v1/topology/c1",
        body=b'{"a": 1}'),
    row(call("validate_topology", "c1"), "POST", TP + "/v1/topology/c1/validate"),
    row(call("export_topologies"), "POST", TP + "/v1/topologies/exportTopologies"),
    row(call("export_topologies", ["c1", "c2"]), "POST", TP + "/v1/topologies/exportTopologies",
        body=["c1", "c2"]),
    row(call("delete_topologies", ["t1"]), "POST", TP + "/v1/topologies/deleteTopologies",
        body=["t1"]),
    row(call("delete_topology_versions", ["c1", "c2"]), "POST",
        TP + "/v1/topologies/deleteTopologyVersions", body=["c1", "c2"]),
    row(call("publish_topology", "c1", "release 2"), "POST", TP + "/v1/topology/c1/publish",
        query={"commitMessage": "release 2"}),
    row(call("publish_topology", "c1", ""), "POST", TP + "/v1/topology/c1/publish",
        query={"commitMessage": ""}),
]


@pytest.mark.parametrize("case", CASES)
def test_topology_requests(helmary, client, case):
    run(helmary, client, case)


def test_the_commit_message_key_is_written_out_whatever_get_params_does(monkeypatch, helmary,
                                                                        client):
    def refuse(parameters, exclusions):
        raise AssertionError("get_params called")

    monkeypatch.setattr(hly_api, "get_params", refuse)
    helmary.expect_request(TP + "/v1/topology/c1/publish", method="POST").respond_with_json({})
    client.publish_topology(commit_message="m_1", commit_id="c1")
    assert helmary.log[0][0].args.to_dict() == {"commitMessage": "m_1"}
    assert helmary.log[0][0].get_data() == b""


def test_the_log_template_without_a_leading_slash_joins_to_the_same_url(helmary, client):
    helmary.expect_request(TP + "/v1/topology/T/log").respond_with_json([])
    client.get_topology_commits("T", "o1")
    assert helmary.log[0][0].environ["REQUEST_URI"].startswith(TP + "/v1/topology/T/log?")


ARCHIVE = b"\x1f\x8b topologies \x00"


def test_import_uploads_the_file_with_the_flags_in_the_query(helmary, client):
    helmary.expect_request(TP + "/v1/topologies/importTopologies", method="POST") \
        .respond_with_json([])
    client.import_topologies(io.BytesIO(ARCHIVE), update_labels=True)
    request = helmary.log[0][0]
    assert request.args.to_dict() == {"updateNumInstances": "False",
                                      "updateRuntimeParameters": "False",
                                      "updateLabels": "True", "updateMigrateOffsets": "False"}
    assert request.mimetype == "multipart/form-data"
    assert list(request.files) == ["file"] and request.form.to_dict() == {}
    assert request.files["file"].read() == ARCHIVE


def test_import_resends_the_whole_file_after_a_dropped_connection(dropping_server):
    server = dropping_server(drops=1)
    client = hly_api.ApiClient(server.url, "u", "p")
    archive = io.BytesIO(ARCHIVE)
    client.import_topologies(archive)
    assert len(server.requests) == 2
    assert all(ARCHIVE in request for request in server.requests)
    boundaries = [request.split(b"\r\n\r\n", 1)[1].split(b"\r\n", 1)[0]
                  for request in server.requests]
    for request, boundary in zip(server.requests, boundaries):
        body = request.split(b"\r\n\r\n", 1)[1]
        assert body.count(ARCHIVE) == 1 and body.endswith(boundary + b"--\r\n")


class Unseekable(io.RawIOBase):
    def __init__(self, data):
        self._data = io.BytesIO(data)

    def readable(self):
        return True

    def readinto(self, buffer):
        return self._data.readinto(buffer)


def test_a_file_that_cannot_rewind_is_not_resent_short(dropping_server):
    server = dropping_server(drops=1)
    client = hly_api.ApiClient(server.url, "u", "p")
    with pytest.raises(requests.exceptions.ConnectionError):
        client.import_topologies(Unseekable(ARCHIVE))
    assert len(server.requests) == 1


@pytest.mark.parametrize("called", [
    call("return_all_topologies", "o1", 0, 50, "NAME"),
    call("get_topology_commits", "T"),
    call("publish_topology", "c1"),
    call("import_topologies"),
    call("get_topology_commits", "T", "o1", order_by="NAME"),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)
