"""The engine transport: URL layout, bodies, queries and the HTTP error mapping."""

import io

import pytest
import requests

from sdk import gmill_api


class Model:
    """A model object that the pipeline encoder turns into its document."""

    def __init__(self, data):
        self._data = data


def sent(engine):
    (request, _), = engine.log
    return request


def answer(engine, path="/rest/v1/x", **kwargs):
    engine.expect_request(path, **kwargs).respond_with_data("ok")


@pytest.mark.parametrize("call, method, path", [
    (lambda c: c._get("/v1/x"), "GET", "/rest/v1/x"),
    (lambda c: c._get("v1/x"), "GET", "/rest/v1/x"),
    (lambda c: c._post("/v1/x"), "POST", "/rest/v1/x"),
    (lambda c: c._put("/v1/x"), "PUT", "/rest/v1/x"),
    (lambda c: c._delete("/v1/x"), "DELETE", "/rest/v1/x"),
])
def test_relative_urls_join_server_url_rest_and_endpoint(client, engine, call, method, path):
    answer(engine, path, method=method)
    assert call(client).status_code == 200
    assert sent(engine).method == method


def test_absolute_endpoints_are_used_whole(client, engine):
    answer(engine, "/elsewhere")
    client._get(engine.url_for("/elsewhere"), absolute_endpoint=True)
    client._post(engine.url_for("/elsewhere"), True)
    assert [request.path for request, _ in engine.log] == ["/elsewhere", "/elsewhere"]


@pytest.mark.parametrize("params, query", [
    (None, b""), ({}, b""), ({"rev": 0, "label": "a b"}, b"rev=0&label=a+b"),
])
@pytest.mark.parametrize("verb", ["_get", "_post", "_put", "_delete"])
def test_query_map(client, engine, verb, params, query):
    answer(engine)
    getattr(client, verb)("/v1/x", params=params)
    assert sent(engine).query_string == query


POST_BODIES = [
    # data, is_data_format_json, body on the wire
    (None, True, b""),
    ({}, True, b""),
    ([], True, b""),
    ("", True, b""),
    ({"a": 1, "b": [True, None]}, True, b'{"a": 1, "b": [true, null]}'),
    ({"stage": Model({"name": "s"})}, True, b'{"stage": {"name": "s"}}'),
    ("text", True, b'"text"'),
    ({"name": "caf\u00e9"}, True, b'{"name": "caf\\u00e9"}'),
    ("a=1&b=2", False, b"a=1&b=2"),
    ("caf\u00e9 \u2603", False, "caf\u00e9 \u2603".encode()),
]

PUT_BODIES = [
    (None, True, b"{}"),
    ({}, True, b"{}"),
    ([], True, b"{}"),
    ({"a": 1}, True, b'{"a": 1}'),
    ("text", True, b'"text"'),
    ("raw", False, b"raw"),
    (None, False, b""),
]


@pytest.mark.parametrize("data, as_json, body", POST_BODIES)
def test_post_bodies(client, engine, data, as_json, body):
    answer(engine, method="POST")
    client._post("/v1/x", data=data, is_data_format_json=as_json)
    assert sent(engine).get_data() == body


@pytest.mark.parametrize("data, as_json, body", PUT_BODIES)
def test_put_bodies(client, engine, data, as_json, body):
    answer(engine, method="PUT")
    client._put("/v1/x", data=data, is_data_format_json=as_json)
    assert sent(engine).get_data() == body


def test_put_has_no_encoder_hook_and_fails_before_sending(client, engine):
    with pytest.raises(TypeError):
        client._put("/v1/x", data={"stage": Model({})})
    with pytest.raises(TypeError):
        client._post("/v1/x", data={"thing": object()})
    assert engine.log == []


def test_per_request_headers_replace_or_drop_session_headers(client, engine):
    answer(engine, method="POST")
    client._post("/v1/x", headers={"Content-Type": "text/csv", "X-Requested-By": None})
    request = sent(engine)
    assert request.headers["Content-Type"] == "text/csv"
    assert "X-Requested-By" not in request.headers
    assert client.session.headers["X-Requested-By"] == "gmill"


def test_multipart_upload_drops_only_the_json_content_type(client, engine):
    answer(engine, method="POST")
    client._post("/v1/x", files={"file": io.BytesIO(b"zip-bytes")},
                 headers={"content-type": None})
    request = sent(engine)
    assert request.headers["Content-Type"].startswith("multipart/form-data; boundary=")
    assert request.headers["X-Requested-By"] == "gmill"
    assert request.files["file"].read() == b"zip-bytes"


ERRORS = [
    # status, error of _get/_post/_put, error of _delete
    (500, gmill_api.InternalServerError, requests.exceptions.HTTPError),
    (400, gmill_api.BadRequestError, requests.exceptions.HTTPError),
    (401, requests.exceptions.HTTPError, requests.exceptions.HTTPError),
    (403, requests.exceptions.HTTPError, requests.exceptions.HTTPError),
    (404, requests.exceptions.HTTPError, requests.exceptions.HTTPError),
    (409, requests.exceptions.HTTPError, requests.exceptions.HTTPError),
    (502, requests.exceptions.HTTPError, requests.exceptions.HTTPError),
    (503, requests.exceptions.HTTPError, requests.exceptions.HTTPError),
]


@pytest.mark.parametrize("status, mapped, delete_error", ERRORS)
def test_error_mapping(client, engine, status, mapped, delete_error):
    engine.expect_request("/rest/v1/x").respond_with_data("failed", status=status)
    for verb in ("_get", "_post", "_put"):
        with pytest.raises(mapped) as raised:
            getattr(client, verb)("/v1/x")
        assert type(raised.value) is mapped
        assert raised.value.response.status_code == status
    with pytest.raises(delete_error) as raised:
        client._delete("/v1/x")
    assert type(raised.value) is delete_error


@pytest.mark.parametrize("status", [200, 201, 204, 304])
def test_success_and_unfollowed_redirects_pass(client, engine, status):
    engine.expect_request("/rest/v1/x").respond_with_data("", status=status)
    response = client._get("/v1/x")
    assert response.status_code == status
    assert client._handle_http_error(response) is None


def test_mapped_errors_are_http_errors(client, engine):
    # so that callers catching the HTTP library's error catch them too
    assert issubclass(gmill_api.BadRequestError, requests.exceptions.HTTPError)
    assert issubclass(gmill_api.InternalServerError, requests.exceptions.HTTPError)


@pytest.mark.parametrize("pipeline_id, path", [
    ("uuid:org", "/rest/v1/pipeline/uuid:org"),
    ("job_1-a.b~c", "/rest/v1/pipeline/job_1-a.b~c"),
    ("a/b", "/rest/v1/pipeline/a%2Fb"),
    ("a?b#c d", "/rest/v1/pipeline/a%3Fb%23c%20d"),
    ("caf\u00e9", "/rest/v1/pipeline/caf%C3%A9"),
    ("50%", "/rest/v1/pipeline/50%25"),
    (42, "/rest/v1/pipeline/42"),
])
def test_path_ids_go_out_as_one_encoded_segment(client, engine, pipeline_id, path):
    engine.expect_request("/rest/v1/pipeline/" + str(pipeline_id)).respond_with_data("")
    client.delete_pipeline(pipeline_id)
    request = sent(engine)
    raw_path = request.environ.get("RAW_URI") or request.environ["REQUEST_URI"]
    assert raw_path.split("?")[0] == path


@pytest.mark.parametrize("pipeline_id", [".", ".."])
def test_dot_segments_are_refused_before_sending(client, engine, pipeline_id):
    with pytest.raises(ValueError):
        client.delete_pipeline(pipeline_id)
    assert engine.log == []
