"""Pipeline labels, tags, deletion, duplication, export, import and fragment-version moves."""

import io
import logging

import pytest

from sdk import hly_api

from hly_wire import call, refused, row, run

SP = "/pipelinestore/rest"

CASES = [
    row(call("get_all_pipeline_labels", "o1"), "GET", SP + "/v1/pipelineLabels",
        query={"organization": "o1"}),
    row(call("get_all_pipeline_labels", "o1", "l0", 0, 10, "DESC"), "GET",
        SP + "/v1/pipelineLabels",
        query={"organization": "o1", "parentId": "l0", "offset": "0", "len": "10",
               "order": "DESC"}),
    row(call("delete_pipeline_labels", ["l1", "l2"]), "POST", SP + "/v1/pipelineLabels/deleteLabels",
        body=["l1", "l2"]),
    row(call("delete_pipeline_labels", []), "POST", SP + "/v1/pipelineLabels/deleteLabels"),
    row(call("get_pipeline_tags", "p1"), "GET", SP + "/v1/pipeline/p1/tags"),
    row(call("delete_pipeline", "p1"), "DELETE", SP + "/v1/pipeline/p1"),
    row(call("duplicate_pipeline", "c1", {"name": "copy", "numberOfCopies": 2}), "POST",
        SP + "/v1/pipelineCommit/c1/duplicate", body={"name": "copy", "numberOfCopies": 2}),
    row(call("duplicate_pipeline", "c1", {}), "POST", SP + "/v1/pipelineCommit/c1/duplicate"),
    row(call("export_pipelines"), "POST", SP + "/v1/pipelines/exportPipelineCommits",
        query={"includePlainTextCredentials": "False"}),
    row(call("export_pipelines", True, ["c1", "c2"], True), "POST",
        SP + "/v1/pipelines/exportPipelineCommits",
        query={"fragments": "True", "includePlainTextCredentials": "True"}, body=["c1", "c2"]),
    row(call("export_pipelines", body=[]), "POST", SP + "/v1/pipelines/exportPipelineCommits",
        query={"includePlainTextCredentials": "False"}),
    row(call("export_pipelines", body='["c1"]'), "POST",
        SP + "/v1/pipelines/exportPipelineCommits",
        query={"includePlainTextCredentials": "False"}, body=b'["c1"]'),
    row(call("update_pipelines_with_fragment_commit_version", ["c1"], "f1", "f2"), "POST",
        SP + "/v1/pipelines/updateFragmentVersion/f1/f2", body=["c1"]),
    row(call("update_pipelines_with_fragment_commit_version", ["c1"], to_fragment_commit_id="f1",
             from_fragment_commit_id="f2"), "POST",
        SP + "/v1/pipelines/updateFragmentVersion/f2/f1", body=["c1"]),
]


@pytest.mark.parametrize("case", CASES)
def test_pipeline_requests(helmary, client, case):
    run(helmary, client, case)


ARCHIVE = b"PK\x03\x04 pipelines \x00\xff"


def test_import_uploads_the_archive_as_the_one_part(helmary, client):
    helmary.expect_request(SP + "/v1/pipelines/importPipelineCommits", method="POST") \
        .respond_with_json([{"pipelineId": "p1"}])
    archive = io.BytesIO(ARCHIVE)
    command = client.import_pipelines("imported", archive, False)
    assert type(command) is hly_api.Command
    request = helmary.log[0][0]
    assert request.args.to_dict() == {"commitMessage": "imported", "fragments": "False"}
    assert request.mimetype == "multipart/form-data"
    assert list(request.files) == ["file"] and request.form.to_dict() == {}
    assert request.files["file"].read() == ARCHIVE
    assert client.session.headers["content-type"] == "application/json"


def test_import_resends_the_whole_archive_after_a_dropped_connection(dropping_server):
    server = dropping_server(drops=1)
    client = hly_api.ApiClient(server.url, "u", "p")
    archive = io.BytesIO(b"skip" + ARCHIVE)
    archive.read(4)
    client.import_pipelines("m", archive, True)
    assert len(server.requests) == 2
    for request in server.requests:
        assert request.startswith(b"POST /pipelinestore/rest/v1/pipelines/importPipelineCommits?")
        assert ARCHIVE in request and b"skip" not in request
        assert b"application/json" not in request


def test_an_export_with_plain_text_credentials_shows_them_nowhere(helmary, client, caplog):
    secret = "jdbc-pw-0xSECRET"
    helmary.expect_request(SP + "/v1/pipelines/exportPipelineCommits", method="POST") \
        .respond_with_data(b"PK archive with " + secret.encode())
    with caplog.at_level(logging.DEBUG):
        command = client.export_pipelines(body=["c1"], include_plain_text_credentials=True)
    assert secret.encode() in command.response.content
    assert secret not in repr(command) and secret not in caplog.text


@pytest.mark.parametrize("pipeline_id, raw", [("a/b", "a%2Fb"), ("p?x#y", "p%3Fx%23y"),
                                              ("50%", "50%25"), ("uuid:org", "uuid:org")])
def test_an_id_goes_in_as_one_segment(helmary, client, pipeline_id, raw):
    helmary.expect_request(SP + "/v1/pipeline/{}/tags".format(pipeline_id)).respond_with_json([])
    client.get_pipeline_tags(pipeline_id)
    assert helmary.log[0][0].environ["REQUEST_URI"] == SP + "/v1/pipeline/{}/tags".format(raw)


@pytest.mark.parametrize("called", [
    call("delete_pipeline", ".."),
    call("duplicate_pipeline", ".", {"name": "x"}),
    call("update_pipelines_with_fragment_commit_version", ["c1"], "f1", ".."),
])
def test_a_dot_segment_id_is_refused_before_sending(helmary, client, called):
    method, args, kwargs = called
    with pytest.raises(ValueError):
        getattr(client, method)(*args, **kwargs)
    assert helmary.log == []


@pytest.mark.parametrize("called", [
    call("import_pipelines", "m", io.BytesIO(b"zip")),
    call("get_all_pipeline_labels"),
    call("update_pipelines_with_fragment_commit_version", ["c1"], "f1"),
    call("export_pipelines", fragments=True, plain_text=True),
])
def test_argument_errors_send_nothing(helmary, client, called):
    refused(helmary, client, called)
