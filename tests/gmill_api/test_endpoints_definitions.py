import io
import re
import zipfile

import pytest
from requests.exceptions import HTTPError

from sdk.exceptions import BadRequestError

from endpoint_wire import call, row, run

CASES = [
    row(call("get_definitions"), "GET", "/rest/v1/definitions", result="json",
        answer={"stages": [], "services": []}),
    row(call("get_connection_definitions"), "GET", "/rest/v1/definitions/connections"),
    row(call("get_stage_libraries_list", "https://repo.example/libs", False), "GET",
        "/rest/v1/stageLibraries/list",
        query={"repoUrl": "https://repo.example/libs", "installedOnly": "False"}),
    row(call("get_classpath_health"), "GET", "/rest/v1/stageLibraries/classpathHealth",
        result="json", answer={"healthy": True}),
    row(call("get_alerts"), "GET", "/rest/v1/pipelines/alerts", result="json",
        answer=[{"pipelineName": "p1"}]),
    row(call("get_bundle_generators"), "GET", "/rest/v1/system/bundle/list", result="json",
        answer=[{"id": "logs"}]),
    row(call("get_health_categories"), "GET", "/rest/v1/system/health/categories"),
    row(call("get_health_report"), "GET", "/rest/v1/system/health/report"),
    row(call("get_health_report", ["jvm", "threads"]), "GET", "/rest/v1/system/health/report",
        query={"categories": ["jvm", "threads"]}),
]


@pytest.mark.parametrize("case", CASES)
def test_definition_requests(engine, client, case):
    run(engine, client, case)


def zip_of(**members):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, text in members.items():
            archive.writestr(name, text)
    return buffer.getvalue()


class TestGetBundle:
    @pytest.mark.parametrize("generators, sent", [
        (None, ""),
        ([], ""),
        (["logs"], "logs"),
        (["logs", "jvm"], "logs,jvm"),
        (("b", "a", "c"), "b,a,c"),
        (iter(["x", "y"]), "x,y"),
    ])
    def test_the_generators_travel_as_one_joined_value(self, engine, client, generators, sent):
        engine.expect_request("/rest/v1/system/bundle/generate").respond_with_data(
            zip_of(a="1"), content_type="application/octet-stream")
        client.get_bundle(generators).close()
        assert engine.log[0][0].args.to_dict(flat=False) == {"generators": [sent]}

    def test_returns_the_archive_opened_in_memory(self, engine, client):
        engine.expect_request("/rest/v1/system/bundle/generate").respond_with_data(
            zip_of(**{"info.properties": "a=1", "logs/engine.log": "started"}),
            content_type="application/zip")
        with client.get_bundle(["logs"]) as archive:
            assert isinstance(archive, zipfile.ZipFile) and archive.mode == "r"
            assert archive.namelist() == ["info.properties", "logs/engine.log"]
            assert archive.read("logs/engine.log") == b"started"

    @pytest.mark.parametrize("body", [b"", b"not a zip"])
    def test_an_answer_that_is_not_an_archive_raises(self, engine, client, body):
        engine.expect_request("/rest/v1/system/bundle/generate").respond_with_data(body)
        with pytest.raises(zipfile.BadZipFile):
            client.get_bundle()

    def test_a_name_that_is_not_text_sends_nothing(self, engine, client):
        with pytest.raises(TypeError):
            client.get_bundle(["logs", 3])
        assert engine.log == []

    def test_an_error_answer_raises(self, engine, client):
        engine.expect_request("/rest/v1/system/bundle/generate").respond_with_data("", status=400)
        with pytest.raises(BadRequestError):
            client.get_bundle()


def test_definitions_decode_even_an_empty_answer(engine, client):
    engine.expect_request("/rest/v1/definitions").respond_with_data("")
    with pytest.raises(ValueError):
        client.get_definitions()


@pytest.mark.parametrize("method", ["get_definitions", "get_alerts", "get_health_categories"])
def test_a_missing_resource_raises_the_http_library_error(engine, client, method):
    engine.expect_request(re.compile("/rest/v1/.*"), method="GET").respond_with_data("", status=404)
    with pytest.raises(HTTPError) as raised:
        getattr(client, method)()
    assert raised.value.response.status_code == 404
