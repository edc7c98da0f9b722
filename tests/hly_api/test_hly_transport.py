"""URL layout, query and body rules, the resend after a dropped connection, error mapping."""

import io
import json
import logging
import os

import pytest
import requests

from sdk import exceptions, hly_api

VERBS = ["_get", "_delete", "_post", "_put"]


@pytest.mark.parametrize("verb", VERBS)
@pytest.mark.parametrize("app, rest, endpoint, path", [
    ("jobrunner", None, "/v1/job/j1/start", "/jobrunner/rest/v1/job/j1/start"),
    ("jobrunner", None, "v1/job/j1/start", "/jobrunner/rest/v1/job/j1/start"),
    (None, "rest", "/v1/server/info", "/rest/v1/server/info"),
    ("security", "public-rest", "/v1/authentication/login",
     "/security/public-rest/v1/authentication/login"),
    ("assets", "i18n", "en.json", "/assets/i18n/en.json"),
    ("connection", None, "swagger.json", "/connection/rest/swagger.json"),
])
def test_url_is_server_app_rest_segment_and_endpoint(helmary, client, verb, app, rest, endpoint,
                                                     path):
    helmary.expect_request(path, method=verb[1:].upper()).respond_with_data("ok")
    kwargs = {} if rest is None else {"rest": rest}
    response = getattr(client, verb)(app=app, endpoint=endpoint, **kwargs)
    assert isinstance(response, requests.Response) and response.text == "ok"
    request = helmary.log[0][0]
    assert request.headers["X-Requested-By"] == "qrn"
    assert request.headers["X-KQ-REST-CALL"] == "true"


@pytest.mark.parametrize("verb", VERBS)
@pytest.mark.parametrize("params, query", [
    (None, b""),
    ({}, b""),
    ({"offset": 0, "orderBy": "NAME", "gone": None}, b"offset=0&orderBy=NAME"),
])
def test_query(helmary, client, verb, params, query):
    helmary.expect_request("/jobrunner/rest/v1/jobs").respond_with_data("")
    getattr(client, verb)(app="jobrunner", endpoint="/v1/jobs", params=params)
    assert helmary.log[0][0].query_string == query


@pytest.mark.parametrize("data, body", [
    (None, b""), ({}, b""), ([], b""), ("", b""), (0, b""), (False, b""),
    ("not json {", b"not json {"),
    ("h\u00e9llo \u2713", "h\u00e9llo \u2713".encode("utf-8")),
    ({"b": 1, "a": [1, "x"]}, b'{"b": 1, "a": [1, "x"]}'),
    ({"name": "\u00e9"}, b'{"name": "\\u00e9"}'),
    (["j1", "j2"], b'["j1", "j2"]'),
    (7, b"7"),
])
def test_post_body(helmary, client, data, body):
    helmary.expect_request("/jobrunner/rest/v1/jobs", method="POST").respond_with_data("")
    client._post(app="jobrunner", endpoint="/v1/jobs", data=data)
    assert helmary.log[0][0].get_data() == body


@pytest.mark.parametrize("data, body", [
    (None, b"{}"), ({}, b"{}"), ([], b"{}"), ("", b"{}"),
    ("text", b'"text"'),
    ({"b": 1, "a": None}, b'{"b": 1, "a": null}'),
    (["x"], b'["x"]'),
])
def test_put_body(helmary, client, data, body):
    helmary.expect_request("/jobrunner/rest/v1/job", method="PUT").respond_with_data("")
    client._put(app="jobrunner", endpoint="/v1/job", data=data)
    assert helmary.log[0][0].get_data() == body


@pytest.mark.parametrize("verb", ["_post", "_put"])
def test_a_body_json_cannot_encode_sends_nothing(helmary, client, verb):
    with pytest.raises(TypeError):
        getattr(client, verb)(app="jobrunner", endpoint="/v1/jobs", data=b"raw")
    assert helmary.log == []
    assert client.connection_pool_disabled is False


def test_upload_drops_the_json_content_type_for_one_request(helmary, client):
    helmary.expect_request("/jobrunner/rest/v1/jobs/importJobs", method="POST").respond_with_data("")
    helmary.expect_request("/jobrunner/rest/v1/jobs").respond_with_data("")
    client._post(app="jobrunner", endpoint="/v1/jobs/importJobs",
                 files={"file": io.BytesIO(b"zip bytes")}, headers={"content-type": None})
    client._get(app="jobrunner", endpoint="/v1/jobs")
    upload, later = helmary.log[0][0], helmary.log[1][0]
    assert upload.headers["Content-Type"].startswith("multipart/form-data; boundary=")
    assert upload.files["file"].read() == b"zip bytes"
    assert later.headers["content-type"] == "application/json"


@pytest.mark.parametrize("status", [200, 201, 204])
def test_success_passes_without_reading_the_body(helmary, client, status):
    helmary.expect_request("/jobrunner/rest/v1/jobs").respond_with_data("not json", status=status)
    response = client._get(app="jobrunner", endpoint="/v1/jobs")
    assert response.status_code == status


# The resend after a dropped connection.

def pool_adapters(client):
    return [client.session.get_adapter(prefix) for prefix in ("https://", "http://")]


def hly_records(caplog):
    return [record.getMessage() for record in caplog.records if record.name == "sdk.hly_api"]


@pytest.mark.parametrize("verb", VERBS)
def test_first_dropped_connection_switches_the_pool_and_resends(dropping_server, caplog, verb):
    caplog.set_level(logging.DEBUG, logger="sdk.hly_api")
    server = dropping_server(drops=1)
    client = hly_api.ApiClient(server.url, "u", "p")
    kwargs = {"data": {"id": "j1"}} if verb in ("_post", "_put") else {}
    response = getattr(client, verb)(app="jobrunner", endpoint="/v1/job/j1", params={"a": "b"},
                                     **kwargs)
    assert response.json() == {"answered": True}
    assert len(server.requests) == 2
    assert server.requests[0] == server.requests[1]
    assert client.connection_pool_disabled is True
    https, http = pool_adapters(client)
    assert https is not http
    for adapter in (https, http):
        assert isinstance(adapter, requests.adapters.HTTPAdapter)
        assert adapter._pool_connections == 1
    assert hly_records(caplog) == ["Remote disconnected. Retrying with connection pool disabled ..."]


def test_after_the_switch_a_dropped_connection_is_resent_without_a_remount(dropping_server,
                                                                          caplog):
    server = dropping_server(drops=1)
    client = hly_api.ApiClient(server.url, "u", "p")
    client.disable_connection_pool()
    adapters = pool_adapters(client)
    caplog.set_level(logging.DEBUG, logger="sdk.hly_api")
    client._get(app="jobrunner", endpoint="/v1/jobs")
    assert len(server.requests) == 2
    assert pool_adapters(client) == adapters
    assert hly_records(caplog) == []


def test_an_upload_is_resent_whole(dropping_server, tmp_path):
    server = dropping_server(drops=1)
    client = hly_api.ApiClient(server.url, "u", "p")
    archive = tmp_path / "jobs.zip"
    content = os.urandom(4096)
    archive.write_bytes(content)
    with open(archive, "rb") as upload:
        upload.seek(0)
        client._post(app="jobrunner", endpoint="/v1/jobs/importJobs", files={"file": upload},
                     headers={"content-type": None})
    assert len(server.requests) == 2
    for request in server.requests:
        assert content in request
    assert server.requests[0].split(b"\r\n\r\n", 1)[1].count(content) == 1


def test_an_upload_in_a_tuple_is_rewound_to_where_it_stood(dropping_server):
    server = dropping_server(drops=1)
    client = hly_api.ApiClient(server.url, "u", "p")
    upload = io.BytesIO(b"HEADER|payload")
    upload.seek(7)
    client._post(app="jobrunner", endpoint="/v1/jobs/importJobs",
                 files=[("file", ("jobs.zip", upload, "application/zip"))])
    for request in server.requests:
        assert b"payload" in request and b"HEADER" not in request
    assert len(server.requests) == 2


def test_an_upload_that_cannot_seek_is_not_resent(dropping_server):
    server = dropping_server(drops=1)
    client = hly_api.ApiClient(server.url, "u", "p")
    read_end, write_end = os.pipe()
    os.write(write_end, b"stream bytes")
    os.close(write_end)
    with os.fdopen(read_end, "rb") as stream:
        with pytest.raises(requests.exceptions.ConnectionError):
            client._post(app="jobrunner", endpoint="/v1/jobs/importJobs", files={"file": stream})
    assert len(server.requests) == 1


def raising(error):
    def method(self, *args):
        raise error
    return method


class Reader:
    """A file object with read() alone: it can neither tell nor seek."""

    def read(self, size=-1):
        return b"payload"


def upload_raising(**methods):
    return type("Upload", (io.BytesIO,), {name: raising(error) for name, error in methods.items()})(
        b"payload")


@pytest.mark.parametrize("make", [
    lambda: upload_raising(tell=io.UnsupportedOperation("no tell")),
    lambda: upload_raising(seekable=OSError("gone")),
    lambda: upload_raising(tell=OSError("gone")),
    Reader,
], ids=["tell-unsupported", "seekable-oserror", "tell-oserror", "no-seek"])
def test_an_upload_that_cannot_tell_or_seek_is_not_resent(dropping_server, make):
    server = dropping_server(drops=1)
    client = hly_api.ApiClient(server.url, "u", "p")
    with pytest.raises(requests.exceptions.ConnectionError):
        client._post(app="jobrunner", endpoint="/v1/jobs/importJobs", files={"file": make()})
    assert len(server.requests) == 1


@pytest.mark.parametrize("failing", ["tell", "seekable", "seek", "read"])
@pytest.mark.parametrize("error", [KeyboardInterrupt, ValueError])
def test_other_errors_while_noting_an_upload_propagate_before_sending(helmary, client, failing,
                                                                      error):
    # A property, so that looking the member up fails as well as calling it.
    upload = type("Upload", (io.BytesIO,), {failing: property(raising(error("noting")))})(b"x")
    with pytest.raises(error, match="^noting$"):
        client._post(app="jobrunner", endpoint="/v1/jobs/importJobs", files={"file": upload})
    assert helmary.log == []


def test_a_second_connection_failure_reaches_the_caller(stopped_server_url, caplog):
    caplog.set_level(logging.DEBUG, logger="sdk.hly_api")
    client = hly_api.ApiClient(stopped_server_url, "u", "p")
    with pytest.raises(requests.exceptions.ConnectionError) as raised:
        client._get(app="jobrunner", endpoint="/v1/jobs")
    assert not isinstance(raised.value, exceptions.ConnectionError)
    assert client.connection_pool_disabled is True
    assert len(hly_records(caplog)) == 1


def test_other_send_failures_are_not_resent():
    client = hly_api.ApiClient("127.0.0.1:9", "u", "p")
    with pytest.raises(requests.exceptions.RequestException) as raised:
        client._get(app="jobrunner", endpoint="/v1/jobs")
    assert not isinstance(raised.value, requests.exceptions.ConnectionError)
    assert client.connection_pool_disabled is False


# Error mapping.

def issues(*pairs):
    return {"ISSUES": [dict(pair) for pair in pairs]}


HTTP_ERROR = requests.exceptions.HTTPError


@pytest.mark.parametrize("status, body, expected, code, message", [
    (500, issues({"code": "JOBRUNNER_01", "message": "no such job"}), exceptions.JobRunnerError,
     "JOBRUNNER_01", "no such job"),
    (400, issues({"code": "CONNECTION_02", "message": "bad"}), exceptions.ConnectionError,
     "CONNECTION_02", "bad"),
    (409, issues({"code": "SECURITY_1", "message": "a"}, {"code": "CONNECTION_3", "message": "b"}),
     exceptions.ConnectionError, "CONNECTION_3", "b"),
    (400, issues({"code": "CONNECTION_1", "message": "c"}, {"code": "JOBRUNNER_1", "message": "j"}),
     exceptions.ConnectionError, "CONNECTION_1", "c"),
    (400, issues({"message": "no code"}, {"code": "JOBRUNNER_7", "message": "j"}),
     exceptions.JobRunnerError, "JOBRUNNER_7", "j"),
    (400, issues({"code": "JOBRUNNER_8"}), exceptions.JobRunnerError, "JOBRUNNER_8", None),
    (400, issues({"code": "jobrunner_1", "message": "lower"}), HTTP_ERROR, None, None),
    (400, issues({"code": "XJOBRUNNER", "message": "inside"}), HTTP_ERROR, None, None),
    (404, {}, HTTP_ERROR, None, None),
    (404, {"ISSUES": []}, HTTP_ERROR, None, None),
    (401, "<html><body>Unauthorized</body></html>", HTTP_ERROR, None, None),
    (500, "", HTTP_ERROR, None, None),
    # Bodies of other shapes map as "no issue matched".
    (400, [{"code": "JOBRUNNER_1"}], HTTP_ERROR, None, None),
    (400, "\"JOBRUNNER_1\"", HTTP_ERROR, None, None),
    (400, 42, HTTP_ERROR, None, None),
    (400, {"ISSUES": None}, HTTP_ERROR, None, None),
    (400, {"ISSUES": "JOBRUNNER_1"}, HTTP_ERROR, None, None),
    (400, {"ISSUES": {"code": "JOBRUNNER_1"}}, HTTP_ERROR, None, None),
    (400, {"ISSUES": [1, "JOBRUNNER_1", None]}, HTTP_ERROR, None, None),
    (400, issues({"code": None}, {"code": 5}, {"code": ["JOBRUNNER"]}), HTTP_ERROR, None, None),
])
def test_error_mapping(helmary, client, status, body, expected, code, message):
    text = body if isinstance(body, str) else json.dumps(body)
    helmary.expect_request("/jobrunner/rest/v1/jobs").respond_with_data(
        text, status=status, content_type="application/json")
    with pytest.raises(Exception) as raised:
        client._get(app="jobrunner", endpoint="/v1/jobs")
    error = raised.value
    assert type(error) is expected
    assert isinstance(error.__context__, HTTP_ERROR)
    if expected is HTTP_ERROR:
        assert error.args == (text,)
        assert error.response.status_code == status
    else:
        assert (error.code, error.message) == (code, message)
    assert len(helmary.log) == 1


@pytest.mark.parametrize("verb", VERBS)
def test_every_verb_maps_errors(helmary, client, verb):
    helmary.expect_request("/jobrunner/rest/v1/jobs").respond_with_json(
        issues({"code": "JOBRUNNER_9", "message": "m"}), status=400)
    with pytest.raises(exceptions.JobRunnerError):
        getattr(client, verb)(app="jobrunner", endpoint="/v1/jobs")


def test_the_mapping_can_be_overridden_in_a_subclass(helmary):
    class Quiet(hly_api.ApiClient):
        def _handle_http_error(self, response):
            self.seen = response.status_code

    helmary.expect_request("/jobrunner/rest/v1/jobs").respond_with_data("", status=500)
    client = Quiet(helmary.url_for("/"), "u", "p")
    client._get(app="jobrunner", endpoint="/v1/jobs")
    assert client.seen == 500
