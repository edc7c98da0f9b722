"""The accounts client against a loopback server: its differences from the identity-platform
client in one table, then the requests of the members it shares."""

import json

import pytest
import requests
import wire

from sdk import ledra_api, zorith_api

ANSWER = {"id": "x1"}


@pytest.fixture(params=[zorith_api, ledra_api], ids=["zorith", "ledra"])
def module(request):
    return request.param


def client_of(module, server, **kwargs):
    return module.ApiClient(server.url_for("/"), "tok", **kwargs)


def header(server, name):
    return server.log[-1][0].headers.get(name)


def post(data):
    def send(client):
        client._post("security", "v3/x", data=data)
    return send


def put(data):
    def send(client):
        client._put("security", "v3/x", data=data)
    return send


def body(server):
    return server.log[-1][0].get_data()


# (what is done, what is read back, identity platform, accounts service)
DIFFERENCES = [
    ("X-Requested-By", lambda client: client.get_current_user(),
     lambda server: header(server, "X-Requested-By"), "Zorith", "Accounts"),
    ("X-KQ-REST-CALL", lambda client: client.get_current_user(),
     lambda server: header(server, "X-KQ-REST-CALL"), "true", "true"),
    ("post map", post({"a": 1}), body, b'{"a": 1}', b'{"data": {"a": 1}}'),
    ("post list", post([1, 2]), body, b"[1, 2]", b'{"data": [1, 2]}'),
    ("post nested", post({"x": [{"y": "\u00e9"}]}), body, b'{"x": [{"y": "\\u00e9"}]}',
     b'{"data": {"x": [{"y": "\\u00e9"}]}}'),
    ("post string", post("<md/>"), body, b"<md/>", b"<md/>"),
    ("post text", post("\u00e9"), body, b"\xc3\xa9", b"\xc3\xa9"),
    ("post {}", post({}), body, b"", b""),
    ("post None", post(None), body, b"", b""),
    ("post []", post([]), body, b"", b""),
    ("post number", post(7), body, b"7", b'{"data": 7}'),
    ("put {}", put({}), body, b'{"data": {}}', b'{"data": {}}'),
    ("put map", put({"a": 1}), body, b'{"data": {"a": 1}}', b'{"data": {"a": 1}}'),
]


@pytest.mark.parametrize("send, read, zorith_value, ledra_value",
                         [pytest.param(*case[1:], id=case[0]) for case in DIFFERENCES])
def test_differences_from_the_identity_platform_client(httpserver, module, send, read,
                                                       zorith_value, ledra_value):
    httpserver.expect_request("/api/security/v3/user-info").respond_with_json(ANSWER)
    httpserver.expect_request("/api/security/v3/x").respond_with_json(ANSWER)
    send(client_of(module, httpserver))
    assert read(httpserver) == (ledra_value if module is ledra_api else zorith_value)


@pytest.mark.parametrize("verb", ["_post", "_put"])
def test_a_body_json_cannot_encode_is_rejected_also_when_wrapped(httpserver, verb):
    with pytest.raises(TypeError):
        getattr(client_of(ledra_api, httpserver), verb)("security", "v3/x", data={"b": b"raw"})
    assert httpserver.log == []


def test_the_wrapped_post_keeps_files_headers_and_query(httpserver):
    httpserver.expect_request("/api/security/v3/x", method="POST").respond_with_json(ANSWER)
    response = client_of(ledra_api, httpserver)._post(
        "security", "v3/x", {"q": "1"}, {"a": 1}, None, {"content-type": "text/plain"})
    request = httpserver.log[0][0]
    assert json.loads(request.get_data()) == {"data": {"a": 1}}
    assert request.headers["Content-Type"] == "text/plain"
    assert request.query_string == b"q=1"
    assert isinstance(response, requests.Response)


CASES = [
    wire.row(wire.Case, wire.call("get_current_user"), "GET", "/api/security/v3/user-info"),
    wire.row(wire.Case, wire.call("get_event_log", "security", pageNumber=2, pageSize=50,
                                  sort_unsorted=True), "GET", "/api/security/v3/eventlog",
             query={"pageNumber": "2", "pageSize": "50", "sort.unsorted": "True"}),
    wire.row(wire.Case, wire.call("get_event_log_for_an_event", "billing", "e-17"), "GET",
             "/api/billing/v3/eventlog/e-17"),
    wire.row(wire.Case, wire.call("return_all_releases"), "GET", "/api/entitlements/v3/releases",
             query={"verify": "True"}),
    wire.row(wire.Case, wire.call("get_distribution", "abc", "linux"), "GET",
             "/api/entitlements/v3/releases/abc",
             query={"distributionKey": "abc", "platform": "linux"}),
]


@pytest.mark.parametrize("case", CASES)
def test_shared_member_requests(httpserver, case):
    httpserver.expect_oneshot_request(case.path, method=case.verb).respond_with_json(ANSWER)
    client = client_of(ledra_api, httpserver)
    client.login()
    result = getattr(client, case.method)(*case.args, **case.kwargs)
    request = wire.check_request(httpserver, case)
    assert request.headers["Authorization"] == "Bearer tok"
    assert request.headers["X-Requested-By"] == "Accounts"
    assert type(result) is ledra_api.Command and result.api_client is client
    assert result.response.json() == ANSWER


@pytest.mark.parametrize("status, error", [
    (500, ledra_api.InternalServerError), (400, ledra_api.BadRequestError),
    (403, requests.exceptions.HTTPError),
])
def test_shared_members_map_errors(httpserver, status, error):
    httpserver.expect_request("/api/entitlements/v3/releases").respond_with_data("", status=status)
    with pytest.raises(error) as raised:
        client_of(ledra_api, httpserver).return_all_releases()
    assert type(raised.value) is error


def test_event_log_app_is_one_segment_and_dots_are_refused(httpserver):
    client = client_of(ledra_api, httpserver)
    with pytest.raises(ValueError):
        client.get_event_log("..")
    assert httpserver.log == []
