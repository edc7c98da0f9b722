"""Construction and login."""

import logging

import re

import pytest
import requests
from werkzeug import Response

from sdk import hly_api

USERNAME = "admin"
PASSWORD = "s3cret-pw"
LOGIN_PATH = "/security/public-rest/v1/authentication/login"


def login_answer(token=None, status=200, body="{}"):
    response = Response(body, status=status, content_type="application/json")
    if token is not None:
        response.set_cookie("KQ-SSO-LOGIN", token)
    return response


def test_new_client_holds_its_arguments_and_sends_nothing(helmary):
    client = hly_api.ApiClient(helmary.url_for("/"), USERNAME, PASSWORD)
    assert client.base_url == helmary.url_for("/")
    assert (client.username, client.password) == (USERNAME, PASSWORD)
    assert (client.api_version, client.xmv_api_version) == (1, 2)
    assert client.connection_pool_disabled is False
    assert isinstance(client.session, requests.Session)
    for name, value in hly_api.REQUIRED_HEADERS.items():
        assert client.session.headers[name] == value
    assert client.session.headers is not hly_api.REQUIRED_HEADERS
    assert "User-Agent" in client.session.headers
    assert helmary.log == []


def test_positional_and_keyword_arguments():
    client = hly_api.ApiClient("http://h", "u", "p", 4, 7, {"verify": False})
    assert (client.api_version, client.xmv_api_version, client.session.verify) == (4, 7, False)
    client = hly_api.ApiClient(server_url="http://h", username="u", password="p",
                               xmv_api_version=3)
    assert (client.api_version, client.xmv_api_version) == (1, 3)
    with pytest.raises(TypeError, match="missing 1 required positional argument: 'password'"):
        hly_api.ApiClient("http://h", "u")


@pytest.mark.parametrize("attributes", [None, {}])
def test_empty_session_attributes_keep_the_defaults(attributes):
    client = hly_api.ApiClient("http://h", "u", "p", session_attributes=attributes)
    assert client.session.verify is True
    assert client.session.headers["X-KQ-REST-CALL"] == "true"


class Items:
    """A mapping-like object whose items() yields what it is given."""

    def __init__(self, *items):
        self._items = items

    def __bool__(self):
        return True

    def items(self):
        return iter(self._items)


def test_session_attribute_items_that_are_lists_unpack_like_pairs():
    client = hly_api.ApiClient("http://h", "u", "p",
                               session_attributes=Items(["verify", False], ["max_redirects", 3]))
    assert client.session.verify is False and client.session.max_redirects == 3


@pytest.mark.parametrize("item", [("verify",), ["verify", False, 1], 5, None])
def test_session_attribute_items_that_do_not_unpack_raise_as_python_does(item):
    def python_form(session, attributes):
        for name, value in attributes.items():
            setattr(session, name, value)

    with pytest.raises(Exception) as expected:
        python_form(object(), Items(item))
    with pytest.raises(type(expected.value), match="^{}$".format(re.escape(str(expected.value)))):
        hly_api.ApiClient("http://h", "u", "p", session_attributes=Items(item))


def test_session_attributes_that_replace_the_headers_drop_the_defaults(helmary):
    helmary.expect_request("/jobrunner/rest/v1/jobs").respond_with_json({})
    client = hly_api.ApiClient(helmary.url_for("/"), "u", "p",
                               session_attributes={"headers": {"X-Mine": "1"}})
    client._get(app="jobrunner", endpoint="/v1/jobs")
    headers = helmary.log[0][0].headers
    assert headers["X-Mine"] == "1"
    assert "X-Requested-By" not in headers and "X-KQ-REST-CALL" not in headers


def test_session_attributes_without_items_fail_construction():
    with pytest.raises(AttributeError):
        hly_api.ApiClient("http://h", "u", "p", session_attributes=["verify"])


def test_login_posts_the_credentials_and_keeps_the_token(helmary, client, caplog):
    caplog.set_level(logging.DEBUG)
    helmary.expect_request(LOGIN_PATH, method="POST").respond_with_response(login_answer("tok-1"))
    helmary.expect_request("/jobrunner/rest/v1/jobs").respond_with_json([])

    command = client.login()

    assert type(command) is hly_api.Command
    assert command.api_client is client and command.response.status_code == 200
    request = helmary.log[0][0]
    assert request.get_json() == {"userName": "admin", "password": client.password}
    assert list(request.get_json()) == ["userName", "password"]
    assert request.query_string == b""
    assert request.headers["content-type"] == "application/json"
    assert client.session.headers["X-KQ-User-Auth-Token"] == "tok-1"

    client._get(app="jobrunner", endpoint="/v1/jobs")
    assert helmary.log[1][0].headers["X-KQ-User-Auth-Token"] == "tok-1"
    assert not any(client.password in record.getMessage() for record in caplog.records)


def test_a_second_login_replaces_the_token(helmary, client):
    helmary.expect_ordered_request(LOGIN_PATH).respond_with_response(login_answer("first"))
    helmary.expect_ordered_request(LOGIN_PATH).respond_with_response(login_answer("second"))
    client.login()
    client.login()
    assert client.session.headers["X-KQ-User-Auth-Token"] == "second"


def test_login_without_the_cookie_drops_the_token_header(helmary, client):
    helmary.expect_ordered_request(LOGIN_PATH).respond_with_response(login_answer("tok-1"))
    helmary.expect_ordered_request(LOGIN_PATH).respond_with_response(login_answer())
    helmary.expect_ordered_request("/jobrunner/rest/v1/jobs").respond_with_json([])
    client.login()
    assert type(client.login()) is hly_api.Command
    assert client.session.headers["X-KQ-User-Auth-Token"] is None
    client._get(app="jobrunner", endpoint="/v1/jobs")
    assert "X-KQ-User-Auth-Token" not in helmary.log[2][0].headers


def test_refused_login_raises_the_http_error_and_keeps_the_headers(helmary, client):
    helmary.expect_request(LOGIN_PATH).respond_with_response(
        login_answer("tok", status=401, body="bad credentials"))
    before = dict(client.session.headers)
    with pytest.raises(requests.exceptions.HTTPError) as raised:
        client.login()
    assert type(raised.value) is requests.exceptions.HTTPError
    assert str(raised.value) == "bad credentials"
    assert raised.value.response.status_code == 401
    assert client.password not in str(raised.value)
    assert dict(client.session.headers) == before


def test_login_uses_the_api_version(helmary):
    helmary.expect_request("/security/public-rest/v3/authentication/login").respond_with_response(
        login_answer("t"))
    hly_api.ApiClient(helmary.url_for("/"), "u", "p", api_version=3).login()
    assert len(helmary.log) == 1
