"""URL layout, query and body rules and the error mapping of the four transport methods; the
rules both modules share run against both."""

import pytest
import requests

from sdk import exceptions, ledra_api, zorith_api

VERBS = ["_get", "_delete", "_post", "_put"]


@pytest.fixture(params=[zorith_api, ledra_api], ids=["zorith", "ledra"])
def module(request):
    return request.param


@pytest.fixture
def any_client(zorith, module):
    return module.ApiClient(zorith.url_for("/"), "tok")


@pytest.mark.parametrize("verb", VERBS)
@pytest.mark.parametrize("base, app, endpoint, path", [
    ("/", "security", "v3/user-info", "/api/security/v3/user-info"),
    ("/", "security", "/v3/zones", "/api/security/v3/zones"),
    ("", "entitlements", "v3/releases", "/api/entitlements/v3/releases"),
    ("/base/", "security", "/v3/zones", "/base/api/security/v3/zones"),
    ("/base", "jobrunner", "v3/eventlog", "/base/api/jobrunner/v3/eventlog"),
])
def test_url_is_server_api_app_and_endpoint(zorith, module, verb, base, app, endpoint, path):
    zorith.expect_request(path, method=verb[1:].upper()).respond_with_data("ok")
    client = module.ApiClient(zorith.url_for(base) if base else zorith.url_for("/")[:-1], "t")
    response = getattr(client, verb)(app=app, endpoint=endpoint)
    assert isinstance(response, requests.Response) and response.text == "ok"
    assert len(zorith.log) == 1


@pytest.mark.parametrize("verb", VERBS)
@pytest.mark.parametrize("app", [".", ".."])
def test_a_dot_app_is_refused_before_sending(zorith, any_client, verb, app):
    any_client.login()
    with pytest.raises(ValueError):
        getattr(any_client, verb)(app, "v3/zones")
    assert zorith.log == []


@pytest.mark.parametrize("verb", VERBS)
@pytest.mark.parametrize("params, query", [
    (None, b""), ({}, b""),
    ({"page": 0, "sort.sorted": True, "gone": None}, b"page=0&sort.sorted=True"),
])
def test_query(zorith, any_client, verb, params, query):
    zorith.expect_request("/api/security/v3/zones").respond_with_data("")
    getattr(any_client, verb)("security", "v3/zones", params=params)
    assert zorith.log[0][0].query_string == query


@pytest.mark.parametrize("data, body", [
    (None, b""), ({}, b""), ([], b""), ("", b""), (0, b""), (False, b""),
    ("<xml a='1'/>", b"<xml a='1'/>"),
    ("h\u00e9llo \u2713", "h\u00e9llo \u2713".encode("utf-8")),
    ({"name": "a"}, b'{"name": "a"}'),
    ({"b": 1, "a": [1, "x"]}, b'{"b": 1, "a": [1, "x"]}'),
    ({"name": "\u00e9"}, b'{"name": "\\u00e9"}'),
    ([1, 2], b"[1, 2]"),
    (float("nan"), b"NaN"),
])
def test_post_body(zorith, client, data, body):
    zorith.expect_request("/api/security/v3/saml", method="POST").respond_with_data("")
    client._post("security", "v3/saml", data=data)
    assert zorith.log[0][0].get_data() == body


class Text(str):
    pass


def test_post_sends_a_str_subclass_as_text(zorith, client):
    zorith.expect_request("/api/security/v3/saml", method="POST").respond_with_data("")
    client._post("security", "v3/saml", data=Text("<md/>"))
    assert zorith.log[0][0].get_data() == b"<md/>"


def test_post_hands_files_and_headers_on(zorith, any_client):
    zorith.expect_request("/api/security/v3/up", method="POST").respond_with_data("")
    any_client._post("security", "v3/up", {"q": 1}, None, {"file": ("a.txt", b"abc")},
                     {"content-type": None, "X-Extra": "1"})
    request = zorith.log[0][0]
    assert request.files["file"].read() == b"abc"
    assert request.headers["X-Extra"] == "1"
    assert request.query_string == b"q=1"


@pytest.mark.parametrize("data, body", [
    (None, b'{"data": {}}'), ({}, b'{"data": {}}'), ([], b'{"data": {}}'),
    ("", b'{"data": {}}'), ("x", b'{"data": "x"}'),
    ({"a": 1}, b'{"data": {"a": 1}}'), ([1, 2], b'{"data": [1, 2]}'),
    ("\u00e9", b'{"data": "\\u00e9"}'),
])
def test_put_body_is_always_wrapped(zorith, any_client, data, body):
    zorith.expect_request("/api/security/v3/x", method="PUT").respond_with_data("")
    any_client._put("security", "v3/x", data=data)
    assert zorith.log[0][0].get_data() == body


@pytest.mark.parametrize("verb", ["_post", "_put"])
@pytest.mark.parametrize("data", [b"raw", {1, 2}, object()])
def test_a_body_json_cannot_encode_sends_nothing(zorith, any_client, verb, data):
    with pytest.raises(TypeError):
        getattr(any_client, verb)("security", "v3/x", data=data)
    assert zorith.log == []


@pytest.mark.parametrize("verb", VERBS)
@pytest.mark.parametrize("status, error", [
    (500, exceptions.InternalServerError),
    (400, exceptions.BadRequestError),
    (401, requests.exceptions.HTTPError),
    (404, requests.exceptions.HTTPError),
    (409, requests.exceptions.HTTPError),
    (503, requests.exceptions.HTTPError),
])
def test_error_statuses_raise(zorith, any_client, module, verb, status, error):
    zorith.expect_request("/api/security/v3/x").respond_with_data("nope", status=status)
    with pytest.raises(error) as raised:
        getattr(any_client, verb)("security", "v3/x")
    assert type(raised.value) is error
    assert raised.value.response.status_code == status
    assert module.InternalServerError is exceptions.InternalServerError


@pytest.mark.parametrize("verb", VERBS)
@pytest.mark.parametrize("status", [200, 201, 204, 302, 399])
def test_other_statuses_return_the_response(zorith, any_client, verb, status):
    zorith.expect_request("/api/security/v3/x").respond_with_data("", status=status)
    assert getattr(any_client, verb)("security", "v3/x").status_code == status


def test_every_verb_passes_its_answer_through_the_error_handler(zorith, module, monkeypatch):
    seen = []
    monkeypatch.setattr(module.ApiClient, "_handle_http_error",
                        lambda self, response: seen.append(response.status_code))
    zorith.expect_request("/api/security/v3/x").respond_with_data("", status=500)
    client = module.ApiClient(zorith.url_for("/"), "t")
    for verb in VERBS:
        getattr(client, verb)("security", "v3/x")
    assert seen == [500] * 4


def test_network_failures_come_through_unchanged(module):
    import socket
    with socket.create_server(("127.0.0.1", 0)) as listener:
        port = listener.getsockname()[1]
    client = module.ApiClient("http://127.0.0.1:{}".format(port), "t")
    with pytest.raises(requests.exceptions.ConnectionError):
        client._get("security", "v3/x")


def test_transport_arguments_that_do_not_bind(zorith, any_client):
    for called in (lambda: any_client._get("security"),
                   lambda: any_client._put("a", "e", {}, {}, 1),
                   lambda: any_client._delete("a", "e", data={})):
        with pytest.raises(TypeError):
            called()
    assert zorith.log == []
