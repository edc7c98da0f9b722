"""Constructing an engine client: authentication, session set-up and the connectivity wait."""

import base64

import pytest
import requests
from pytest_httpserver import HTTPServer
from werkzeug import Response

from sdk import gmill_api
from sdk.constants import ENGINE_AUTHENTICATION_METHOD_FORM, ENGINE_AUTHENTICATION_METHOD_ZORITH

INFO = "/rest/v1/system/info"


def basic(username, password):
    return "Basic " + base64.b64encode("{}:{}".format(username, password).encode()).decode()


def info_requests(server):
    return [request for request, _ in server.log if request.path == INFO]


class TestFormAuthentication:
    def test_credentials_and_required_headers_go_with_every_request(self, engine):
        client = gmill_api.ApiClient(engine.url_for("/"),
                                     authentication_method=ENGINE_AUTHENTICATION_METHOD_FORM,
                                     username="admin", password="")
        assert client.version == "5.2.0"
        request = info_requests(engine)[0]
        assert request.headers["Authorization"] == basic("admin", "")
        assert request.headers["X-Requested-By"] == "gmill"
        assert request.headers["Content-Type"] == "application/json"
        assert "X-KQ-REST-CALL" not in request.headers

    @pytest.mark.parametrize("method, credentials, message", [
        (ENGINE_AUTHENTICATION_METHOD_FORM, {"username": "admin"},
         "username and password are mandatory parameters"),
        (ENGINE_AUTHENTICATION_METHOD_FORM, {"password": "pw"},
         "username and password are mandatory parameters"),
        (ENGINE_AUTHENTICATION_METHOD_ZORITH, {"accounts_authentication_token": "t"},
         "accounts_authentication_token and accounts_server_url are mandatory parameters"),
        (ENGINE_AUTHENTICATION_METHOD_ZORITH, {"accounts_server_url": "http://127.0.0.1:1"},
         "accounts_authentication_token and accounts_server_url are mandatory parameters"),
    ])
    def test_missing_credential_raises_and_sends_nothing(self, httpserver, method, credentials,
                                                         message):
        with pytest.raises(ValueError) as raised:
            gmill_api.ApiClient(httpserver.url_for("/"), authentication_method=method,
                                **credentials)
        assert str(raised.value) == message
        assert httpserver.log == []

    def test_no_method_sends_no_credentials(self, engine):
        gmill_api.ApiClient(engine.url_for("/"), username="admin", password="admin")
        assert "Authorization" not in info_requests(engine)[0].headers


class TestSessionSetUp:
    def test_caller_headers_win_over_required_ones(self, engine):
        client = gmill_api.ApiClient(engine.url_for("/"),
                                     headers={"content-type": "text/plain", "X-Extra": "1"})
        assert client.session.headers["content-type"] == "text/plain"
        request = info_requests(engine)[0]
        assert request.headers["Content-Type"] == "text/plain"
        assert request.headers["X-Extra"] == "1"

    def test_session_attributes_are_set_and_verify_off_silences_the_warning(self, engine,
                                                                              monkeypatch):
        silenced = []

        class Urllib3:
            class exceptions:
                InsecureRequestWarning = object()

            @staticmethod
            def disable_warnings(category):
                silenced.append(category)

        monkeypatch.setattr(gmill_api, "urllib3", Urllib3)
        client = gmill_api.ApiClient(engine.url_for("/"),
                                     session_attributes={"verify": False, "max_redirects": 3})
        assert client.session.verify is False and client.session.max_redirects == 3
        assert silenced == [Urllib3.exceptions.InsecureRequestWarning]

        silenced.clear()
        gmill_api.ApiClient(engine.url_for("/"), session_attributes={})
        assert silenced == []

    def test_attributes_in_constructor_order(self, engine):
        client = gmill_api.ApiClient(engine.url_for("/"), "token", "http://accounts", None,
                                     api_version=1)
        assert list(vars(client)) == [
            "server_url", "authentication_method", "accounts_authentication_token",
            "accounts_server_url", "session", "api_version", "version"]

    def test_logs_the_method_but_never_the_password(self, engine, caplog):
        caplog.set_level("DEBUG", logger="sdk.gmill_api")
        gmill_api.ApiClient(engine.url_for("/"),
                            authentication_method=ENGINE_AUTHENTICATION_METHOD_FORM,
                            username="admin", password="s3cret-pw")
        assert "Authentication method = form" in caplog.messages
        assert "Connected to GMILL v5.2.0" in caplog.messages
        assert not any("s3cret-pw" in message for message in caplog.messages)


class TestConnectivityWait:
    def test_polls_through_http_errors_until_the_engine_answers(self, httpserver, fake_clock):
        for status in (503, 401, 404):
            httpserver.expect_oneshot_request(INFO).respond_with_data("", status=status)
        httpserver.expect_request(INFO).respond_with_json({"version": "6.0"})
        client = gmill_api.ApiClient(httpserver.url_for("/"))
        assert client.version == "6.0"
        assert len(info_requests(httpserver)) == 4
        assert fake_clock.sleeps == [1, 1, 1]

    @pytest.mark.parametrize("status", [400, 500])
    def test_bad_request_and_server_error_are_http_errors_too(self, httpserver, fake_clock,
                                                               status):
        httpserver.expect_oneshot_request(INFO).respond_with_data("no", status=status)
        httpserver.expect_request(INFO).respond_with_json({})
        client = gmill_api.ApiClient(httpserver.url_for("/"))
        assert client.version is None
        assert len(fake_clock.sleeps) == 1

    def test_gives_up_at_the_time_limit(self, httpserver, fake_clock):
        httpserver.expect_request(INFO).respond_with_data("", status=503)
        with pytest.raises(TimeoutError):
            gmill_api.ApiClient(httpserver.url_for("/"))
        assert len(fake_clock.sleeps) == 300

    def test_empty_info_body_gives_no_version(self, httpserver):
        httpserver.expect_request(INFO).respond_with_data("")
        assert gmill_api.ApiClient(httpserver.url_for("/")).version is None

    def test_info_that_is_not_json_raises_the_decoders_error(self, httpserver):
        httpserver.expect_request(INFO).respond_with_data("<html>")
        with pytest.raises(requests.exceptions.JSONDecodeError):
            gmill_api.ApiClient(httpserver.url_for("/"))

    def test_refused_connection_ends_construction_at_once(self, fake_clock):
        server = HTTPServer(host="127.0.0.1")
        server.start()
        url = server.url_for("/")
        server.stop()
        with pytest.raises(requests.exceptions.ConnectionError):
            gmill_api.ApiClient(url)
        assert fake_clock.sleeps == []

    def test_api_version_fills_the_info_path(self, httpserver):
        httpserver.expect_request("/rest/v3/system/info").respond_with_json({"version": "3"})
        assert gmill_api.ApiClient(httpserver.url_for("/"), api_version=3).version == "3"


def test_get_gmill_info(client, engine):
    assert client.get_gmill_info() == {"version": "5.2.0"}
    first, second = (gmill_api.ApiClient.get_gmill_info(client) for _ in range(2))
    assert first == second and first is not second


def test_set_user_replaces_credentials_and_drops_cookies(client, engine):
    client.session.cookies.set("JSESSIONID", "abc")
    client.set_user("other", "pw2")
    client.get_gmill_info()
    request = engine.log[-1][0]
    assert request.headers["Authorization"] == basic("other", "pw2")
    assert "Cookie" not in request.headers
    assert client.authentication_method == ENGINE_AUTHENTICATION_METHOD_FORM


@pytest.fixture
def accounts():
    server = HTTPServer(host="127.0.0.1")
    server.start()
    yield server
    server.clear()
    server.stop()


def script_accounts_login(engine, accounts, login_status=200):
    engine.expect_request("/").respond_with_response(
        Response(status=302, headers={"Location": "/ui?lstate=S1&lstate=S2"}))
    engine.expect_request("/ui").respond_with_data("ui")
    engine.expect_request("/rest/v1/alogin", method="GET", query_string="lstate=S1") \
        .respond_with_json({"parameters": {"client_id": "engine", "state": "st"}})
    accounts.expect_request("/api/security/oauth/authorize", method="POST").respond_with_response(
        Response(status=302, headers={"Location": accounts.url_for("/done?code=C1&code=C2&x=")}))
    accounts.expect_request("/done").respond_with_data("done")
    engine.expect_request("/rest/v1/alogin", method="POST").respond_with_response(
        Response("", status=login_status, headers={"Set-Cookie": "SSO=cookie-value; Path=/"}))
    engine.expect_request(INFO).respond_with_json({"version": "5.2.0"})


class TestAccountsLogin:
    def test_exchange_logs_in_and_the_cookie_goes_with_later_requests(self, httpserver,
                                                                      accounts):
        script_accounts_login(httpserver, accounts)
        client = gmill_api.ApiClient(httpserver.url_for("/"), "TOKEN", accounts.url_for(""),
                                     ENGINE_AUTHENTICATION_METHOD_ZORITH,
                                     session_attributes={"verify": False})
        authorize = accounts.log[0][0]
        assert authorize.headers["Authorization"] == "Bearer TOKEN"
        assert authorize.headers["Content-Type"] == "application/x-www-form-urlencoded"
        assert authorize.get_data() == b"client_id=engine&state=st"
        assert "X-Requested-By" not in authorize.headers
        login = [request for request, _ in httpserver.log
                 if request.path == "/rest/v1/alogin" and request.method == "POST"][0]
        assert login.query_string == b"code=C1"
        assert "Authorization" not in login.headers
        assert info_requests(httpserver)[0].headers["Cookie"] == "SSO=cookie-value"
        assert client.version == "5.2.0"
        assert client.session.auth is None

    @pytest.mark.parametrize("status", [201, 204])
    def test_unexpected_login_status_is_refused(self, httpserver, accounts, status):
        script_accounts_login(httpserver, accounts, login_status=status)
        with pytest.raises(AssertionError):
            gmill_api.ApiClient(httpserver.url_for("/"), "TOKEN", accounts.url_for(""),
                                ENGINE_AUTHENTICATION_METHOD_ZORITH)
        assert info_requests(httpserver) == []

    def test_missing_login_state_raises_key_error(self, httpserver, accounts):
        httpserver.expect_request("/").respond_with_data("no state here")
        with pytest.raises(KeyError, match="lstate"):
            gmill_api.ApiClient(httpserver.url_for("/"), "TOKEN", accounts.url_for(""),
                                ENGINE_AUTHENTICATION_METHOD_ZORITH)
        assert accounts.log == []

    def test_error_answer_of_the_accounts_server_is_mapped(self, httpserver, accounts):
        script_accounts_login(httpserver, accounts)
        accounts.clear_all_handlers()
        accounts.expect_request("/api/security/oauth/authorize").respond_with_data("", status=400)
        with pytest.raises(gmill_api.BadRequestError):
            gmill_api.ApiClient(httpserver.url_for("/"), "TOKEN", accounts.url_for(""),
                                ENGINE_AUTHENTICATION_METHOD_ZORITH)
