import pytest
from requests.exceptions import HTTPError

from sdk import gmill_api
from sdk.exceptions import BadRequestError, InternalServerError

from endpoint_wire import call, record_commands, row, run


@pytest.fixture(autouse=True)
def commands(monkeypatch):
    record_commands(monkeypatch)


CASES = [
    row(call("validate_pipeline", "p1"), "GET", "/rest/v1/pipeline/p1/validate",
        query={"rev": "0", "timeout": "2000"}, result=("ValidateCommand", ("p1", "pv-7"))),
    row(call("validate_pipeline", "p1", 2, timeout_sec=30), "GET",
        "/rest/v1/pipeline/p1/validate", query={"rev": "2", "timeout": "30"},
        result=("ValidateCommand", ("p1", "pv-7"))),
    row(call("get_snapshots"), "GET", "/rest/v1/pipelines/snapshots", result="json",
        answer=[{"name": "s1"}]),
    row(call("get_snapshots_by_pipeline", "p1"), "GET", "/rest/v1/pipeline/p1/snapshots"),
    row(call("capture_snapshot", "p1", "s1", "first"), "PUT", "/rest/v1/pipeline/p1/snapshot/s1",
        query={"snapshotLabel": "first", "rev": "0", "batches": "1", "batchSize": "10",
               "startPipeline": "False"},
        body={}, result=("SnapshotCommand", ("p1", "s1", "first"))),
    row(call("capture_snapshot", "p1", "s1", "first", 1, 5, 100, True, {"TOKEN": "s3cret"}),
        "PUT", "/rest/v1/pipeline/p1/snapshot/s1",
        query={"snapshotLabel": "first", "rev": "1", "batches": "5", "batchSize": "100",
               "startPipeline": "True"},
        body={"TOKEN": "s3cret"}, result=("SnapshotCommand", ("p1", "s1", "first"))),
    row(call("delete_snapshot", "p1", "s1"), "DELETE", "/rest/v1/pipeline/p1/snapshot/s1",
        query={"rev": "0"}),
    row(call("delete_snapshot", "p1", "s1", 4), "DELETE", "/rest/v1/pipeline/p1/snapshot/s1",
        query={"rev": "4"}),
    row(call("run_pipeline_preview", "p1"), "POST", "/rest/v1/pipeline/p1/preview",
        query={"rev": "0", "batches": "1", "batchSize": "10", "skipTargets": "True",
               "timeout": "2000", "testOrigin": "False"},
        result=("PreviewCommand", ("p1", "pv-7"))),
    row(call("run_pipeline_preview", "p1", 1, 2, 20, False, "dest_1", 500, True,
             [{"instanceName": "origin_1", "outputs": [{"output": "lane", "records": []}]}]),
        "POST", "/rest/v1/pipeline/p1/preview",
        query={"rev": "1", "batches": "2", "batchSize": "20", "skipTargets": "False",
               "endStage": "dest_1", "timeout": "500", "testOrigin": "True"},
        body=[{"instanceName": "origin_1", "outputs": [{"output": "lane", "records": []}]}],
        result=("PreviewCommand", ("p1", "pv-7"))),
    row(call("run_dynamic_pipeline_preview", {"type": "CONNECTION_VERIFIER"}), "POST",
        "/rest/v1/pipeline/dynamicPreview", body={"type": "CONNECTION_VERIFIER"},
        result=("PreviewCommand", ("dyn-3", "pv-7"))),
    row(call("run_dynamic_pipeline_preview_for_connection", {"type": "CONNECTION_VERIFIER"}),
        "POST", "/rest/v1/pipeline/dynamicPreview", body={"type": "CONNECTION_VERIFIER"},
        result=("ConnectionValidateCommand", ("dyn-3", "pv-7"))),
]


@pytest.mark.parametrize("case", CASES)
def test_preview_requests(engine, client, case):
    run(engine, client, case)


def test_runtime_parameters_never_reach_the_url(engine, client):
    engine.expect_request("/rest/v1/pipeline/p1/snapshot/s1", method="PUT").respond_with_data("")
    client.capture_snapshot("p1", "s1", "l", runtime_parameters={"PASSWORD": "hunter2"})
    request = engine.log[0][0]
    assert b"hunter2" not in request.environ["REQUEST_URI"].encode()
    assert b"hunter2" in request.get_data()


def test_the_snapshot_command_names_what_was_asked_for(engine, client):
    engine.expect_request("/rest/v1/pipeline/p1/snapshot/s1", method="PUT").respond_with_json(
        {"name": "other", "pipelineId": "other"})
    command = client.capture_snapshot(snapshot_label="lbl", snapshot_name="s1", pipeline_id="p1")
    assert command.args[2:] == ("p1", "s1", "lbl")


@pytest.mark.parametrize("method", ["run_dynamic_pipeline_preview",
                                    "run_dynamic_pipeline_preview_for_connection"])
class TestDynamicPreviews:
    @pytest.mark.parametrize("empty", [{}, None])
    def test_an_empty_document_is_posted_without_body(self, engine, client, method, empty):
        engine.expect_request("/rest/v1/pipeline/dynamicPreview", method="POST").respond_with_json(
            {"previewerId": "a", "pipelineId": "b"})
        getattr(client, method)(empty)
        assert engine.log[0][0].get_data() == b""

    @pytest.mark.parametrize("answer, missing", [
        ({}, "previewerId"),
        ({"pipelineId": "b"}, "previewerId"),
        ({"previewerId": "a"}, "pipelineId"),
    ])
    def test_a_missing_id_raises_its_key(self, engine, client, method, answer, missing):
        engine.expect_request("/rest/v1/pipeline/dynamicPreview", method="POST").respond_with_json(answer)
        with pytest.raises(KeyError) as raised:
            getattr(client, method)({"x": 1})
        assert raised.value.args == (missing,)

    def test_the_command_class_is_looked_up_at_each_call(self, engine, client, method,
                                                         monkeypatch):
        engine.expect_request("/rest/v1/pipeline/dynamicPreview", method="POST").respond_with_json(
            {"previewerId": "a", "pipelineId": "b"})
        name = ("PreviewCommand" if method == "run_dynamic_pipeline_preview"
                else "ConnectionValidateCommand")
        monkeypatch.setattr(gmill_api, name, lambda *args: ("built", args[2:]))
        assert getattr(client, method)({"x": 1}) == ("built", ("b", "a"))


@pytest.mark.parametrize("method, args, path, verb", [
    ("validate_pipeline", ("p1",), "/rest/v1/pipeline/p1/validate", "GET"),
    ("run_pipeline_preview", ("p1",), "/rest/v1/pipeline/p1/preview", "POST"),
])
class TestRunAnswers:
    def test_an_answer_without_previewer_builds_no_command(self, engine, client, method, args,
                                                           path, verb):
        engine.expect_request(path, method=verb).respond_with_json({"pipelineId": "p1"})
        with pytest.raises(KeyError, match="previewerId"):
            getattr(client, method)(*args)
        assert len(engine.log) == 1

    def test_an_answer_that_is_not_json_raises(self, engine, client, method, args, path, verb):
        engine.expect_request(path, method=verb).respond_with_data("")
        with pytest.raises(ValueError):
            getattr(client, method)(*args)


@pytest.mark.parametrize("status", [400, 500])
def test_snapshot_deletion_raises_the_http_library_error(engine, client, status):
    engine.expect_request("/rest/v1/pipeline/p1/snapshot/s1", method="DELETE").respond_with_data(
        "", status=status)
    with pytest.raises(HTTPError) as raised:
        client.delete_snapshot("p1", "s1")
    assert type(raised.value) is HTTPError


@pytest.mark.parametrize("status, error", [(400, BadRequestError), (500, InternalServerError)])
def test_capture_maps_errors(engine, client, status, error):
    engine.expect_request("/rest/v1/pipeline/p1/snapshot/s1", method="PUT").respond_with_data(
        "", status=status)
    with pytest.raises(error):
        client.capture_snapshot("p1", "s1", "l")
