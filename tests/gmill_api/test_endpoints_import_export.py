import io
import json

import pytest

from sdk.exceptions import BadRequestError

from endpoint_wire import call, row, run

PIPELINE = {"pipelineConfig": {"title": "orders", "stages": []}}

CASES = [
    row(call("import_fragment", "f1", {"fragment": 1}), "POST", "/rest/v1/fragment/f1/import",
        query={"draft": "False"}, body={"fragment": 1}, result="json"),
    row(call("import_fragment", "f1", {"fragment": 1}, True, True), "POST",
        "/rest/v1/fragment/f1/import",
        query={"draft": "True", "includeLibraryDefinitions": "True"}, body={"fragment": 1},
        result="json"),
    row(call("import_pipeline", "p1", PIPELINE), "POST", "/rest/v1/pipeline/p1/import",
        query={"rev": "0", "overwrite": "False", "draft": "False"}, body=PIPELINE,
        result="json"),
    row(call("import_pipeline", "p1", PIPELINE, 2, True, True, False, True), "POST",
        "/rest/v1/pipeline/p1/import",
        query={"rev": "2", "overwrite": "True", "draft": "True",
               "includeLibraryDefinitions": "False", "autoGeneratePipelineId": "True"},
        body=PIPELINE, result="json"),
    row(call("export_pipeline", "p1"), "GET", "/rest/v1/pipeline/p1/export",
        query={"rev": "0", "attachment": "False", "includeLibraryDefinitions": "False",
               "includePlainTextCredentials": "True"}, result="json", answer=PIPELINE),
    row(call("export_pipeline", "p1", rev=1, include_plain_text_credentials=False), "GET",
        "/rest/v1/pipeline/p1/export",
        query={"rev": "1", "attachment": "False", "includeLibraryDefinitions": "False",
               "includePlainTextCredentials": "False"}, result="json", answer=PIPELINE),
    row(call("export_pipelines", ["p1", "p2"]), "POST", "/rest/v1/pipelines/export",
        query={"includeLibraryDefinitions": "False", "includePlainTextCredentials": "True"},
        body=["p1", "p2"]),
    row(call("export_pipelines", ["p1"], True, False), "POST", "/rest/v1/pipelines/export",
        query={"includeLibraryDefinitions": "True", "includePlainTextCredentials": "False"},
        body=["p1"]),
]


@pytest.mark.parametrize("case", CASES)
def test_import_export_requests(engine, client, case):
    run(engine, client, case)


@pytest.mark.parametrize("empty", [{}, "", None])
@pytest.mark.parametrize("method, args, path", [
    ("import_fragment", ("f1",), "/rest/v1/fragment/f1/import"),
    ("import_pipeline", ("p1",), "/rest/v1/pipeline/p1/import"),
    ("export_pipelines", (), "/rest/v1/pipelines/export"),
])
def test_an_empty_document_is_posted_without_body(engine, client, method, args, path, empty):
    engine.expect_request(path, method="POST").respond_with_data("")
    getattr(client, method)(*args, empty)
    assert engine.log[0][0].get_data() == b""


class TestImportPipelines:
    def test_uploads_one_multipart_file_part(self, engine, client):
        engine.expect_request("/rest/v1/pipelines/import", method="POST").respond_with_json(
            [{"pipelineId": "p1"}])
        archive = io.BytesIO(b"PK\x05\x06" + b"\x00" * 18)

        assert client.import_pipelines(archive) == [{"pipelineId": "p1"}]

        request = engine.log[0][0]
        assert request.query_string == b""
        assert request.content_type.startswith("multipart/form-data; boundary=")
        assert list(request.files) == ["file"] and list(request.form) == []
        assert request.files["file"].read() == archive.getvalue()
        assert not archive.closed

    def test_the_session_keeps_its_json_content_type(self, engine, client):
        engine.expect_request("/rest/v1/pipelines/import", method="POST").respond_with_data("")
        engine.expect_request("/rest/v1/system/stats").respond_with_data("")
        client.import_pipelines(io.BytesIO(b"zip"))
        client.get_system_stats()
        assert client.session.headers["content-type"] == "application/json"
        assert engine.log[1][0].headers["Content-Type"] == "application/json"
        assert engine.log[0][0].headers["X-Requested-By"] == "gmill"
        assert engine.log[0][0].authorization.username == "admin"

    def test_an_empty_answer_is_an_empty_map(self, engine, client):
        engine.expect_request("/rest/v1/pipelines/import", method="POST").respond_with_data("")
        assert client.import_pipelines(io.BytesIO(b"zip")) == {}

    def test_a_refused_upload_raises(self, engine, client):
        engine.expect_request("/rest/v1/pipelines/import", method="POST").respond_with_data(
            "bad archive", status=400)
        with pytest.raises(BadRequestError):
            client.import_pipelines(io.BytesIO(b"zip"))


def test_documents_encode_models_through_the_pipeline_encoder(engine, client):
    class Model:
        _data = {"pipelineConfig": {"title": "t"}}

    engine.expect_request("/rest/v1/pipeline/p1/import", method="POST").respond_with_json({})
    client.import_pipeline("p1", {"pipeline": Model()})
    assert json.loads(engine.log[0][0].get_data()) == {"pipeline": Model._data}


def test_an_unencodable_document_sends_nothing(engine, client):
    with pytest.raises(TypeError):
        client.import_fragment("f1", {"x": object()})
    assert engine.log == []


def test_export_pipelines_leaves_the_answer_unread(engine, client):
    engine.expect_request("/rest/v1/pipelines/export", method="POST").respond_with_data(
        b"PK not json", content_type="application/octet-stream")
    command = client.export_pipelines(["p1"])
    assert command.response.content == b"PK not json"
