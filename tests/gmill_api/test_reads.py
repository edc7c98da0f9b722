"""The status, metrics, snapshot and preview reads the command waits poll."""

import pytest

from sdk import gmill_api

PIPELINE = "/rest/v1/pipeline/p1"

READS = [
    # call, path after the pipeline's, query, class of the result
    (lambda c: c.get_pipeline_status("p1"), "/status", {"rev": "0"}, "PipelineCommand"),
    (lambda c: c.get_pipeline_status("p1", 3, True), "/status",
     {"rev": "3", "onlyIfExists": "True"}, "PipelineCommand"),
    (lambda c: c.get_pipeline_metrics("p1"), "/metrics", {"rev": "0"}, "Command"),
    (lambda c: c.get_pipeline_metrics(pipeline_id="p1", rev=2), "/metrics", {"rev": "2"},
     "Command"),
    (lambda c: c.get_snapshot_status("p1", "snap"), "/snapshot/snap/status", {"rev": "0"},
     "Command"),
    (lambda c: c.get_snapshot_data("p1", "snap", "label one"), "/snapshot/snap",
     {"rev": "0", "snapshotLabel": "label one"}, "SnapshotCommand"),
    (lambda c: c.get_preview_status("p1", "pv"), "/preview/pv/status", {}, "Command"),
    (lambda c: c.get_preview_data(previewer_id="pv", pipeline_id="p1"), "/preview/pv", {},
     "PreviewCommand"),
]


@pytest.mark.parametrize("call, path, query, result_class", READS)
def test_read_sends_its_get_and_wraps_the_answer(client, engine, call, path, query, result_class):
    engine.expect_request(PIPELINE + path, method="GET").respond_with_json({"answer": path})

    command = call(client)

    (request, _), = engine.log
    assert request.path == PIPELINE + path
    assert request.args.to_dict() == query
    assert type(command) is getattr(gmill_api, result_class)
    assert command.api_client is client
    assert command.response.json() == {"answer": path}


def test_data_reads_keep_the_ids_in_their_commands(client, engine):
    engine.expect_request(PIPELINE + "/snapshot/snap").respond_with_json({})
    engine.expect_request(PIPELINE + "/preview/pv").respond_with_json({})

    snapshot = client.get_snapshot_data("p1", "snap", "lbl")
    preview = client.get_preview_data("p1", "pv")

    assert (snapshot.pipeline_id, snapshot.snapshot_name, snapshot.snapshot_label) == \
        ("p1", "snap", "lbl")
    assert (preview.pipeline_id, preview.previewer_id) == ("p1", "pv")


def test_ids_go_into_the_path_as_single_segments(client, engine):
    # The server matches on the decoded path; the raw one shows what went over the wire.
    engine.expect_request("/rest/v1/pipeline/a/b/preview/x y/status").respond_with_json({})

    client.get_preview_status("a/b", "x y")

    (request, _), = engine.log
    assert request.environ["REQUEST_URI"].split("?")[0] == \
        "/rest/v1/pipeline/a%2Fb/preview/x%20y/status"


@pytest.mark.parametrize("status, error", [(500, "InternalServerError"),
                                           (400, "BadRequestError")])
def test_read_failures_are_the_transports(client, engine, status, error):
    engine.expect_request(PIPELINE + "/status").respond_with_json({}, status=status)

    with pytest.raises(getattr(gmill_api, error)):
        client.get_pipeline_status("p1")
