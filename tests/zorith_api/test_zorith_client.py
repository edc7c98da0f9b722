"""Construction with its session, headers and attributes; the token login and logout."""

import ssl
import warnings

import pytest
import requests
from pytest_httpserver import HTTPServer
from urllib3.exceptions import InsecureRequestWarning

from sdk import ledra_api, zorith_api

from conftest import TOKEN


@pytest.fixture(params=[zorith_api, ledra_api], ids=["zorith", "ledra"])
def module(request):
    return request.param


def sent_headers(server):
    return server.log[-1][0].headers


class TestConstruction:
    def test_fields_in_order_and_nothing_sent(self, zorith):
        client = zorith_api.ApiClient(zorith.url_for("/"), TOKEN, 1)
        assert list(vars(client)) == ["_base_url", "_authentication_token", "_api_version",
                                      "_session"]
        assert client._base_url == zorith.url_for("/")
        assert (client._authentication_token, client._api_version) == (TOKEN, 1)
        assert isinstance(client._session, requests.Session)
        assert zorith.log == []

    @pytest.mark.parametrize("headers, attributes", [(None, None), ({}, {})])
    def test_no_extras_give_library_defaults_and_required_headers(self, module, monkeypatch,
                                                                  headers, attributes):
        silenced = []
        monkeypatch.setattr(module.urllib3, "disable_warnings", silenced.append)
        client = module.ApiClient("http://h", "t", session_attributes=attributes, headers=headers)
        expected = dict(requests.Session().headers, **module.REQUIRED_HEADERS)
        assert dict(client._session.headers) == expected
        assert "Authorization" not in client._session.headers
        assert client._session.verify is True and silenced == []

    def test_caller_headers_override_case_blind_and_go_out(self, zorith, client):
        zorith.expect_request("/api/security/v3/zones").respond_with_json([])
        other = zorith_api.ApiClient(zorith.url_for("/"), TOKEN,
                                     headers={"x-requested-by": "kit", "X-Extra": "1"})
        other.get_zones()
        headers = sent_headers(zorith)
        assert headers["X-Requested-By"] == "kit" and headers["X-Extra"] == "1"
        assert headers["X-KQ-REST-CALL"] == "true"
        assert headers["Content-Type"] == "application/json"
        assert "Authorization" not in headers

    def test_the_required_headers_are_read_at_each_construction(self, monkeypatch):
        monkeypatch.setitem(zorith_api.REQUIRED_HEADERS, "X-Added", "yes")
        client = zorith_api.ApiClient("http://h", "t")
        assert client._session.headers["X-Added"] == "yes"

    @pytest.mark.parametrize("attributes, silenced_count", [
        ({"verify": False, "max_redirects": 3}, 1),
        ({"verify": "/etc/ssl/bundle.pem"}, 0),
        ({"verify": True}, 0),
    ])
    def test_session_attributes_and_the_warning(self, module, monkeypatch, attributes,
                                                silenced_count):
        silenced = []
        monkeypatch.setattr(module.urllib3, "disable_warnings", silenced.append)
        client = module.ApiClient("http://h", "t", session_attributes=attributes)
        for name, value in attributes.items():
            assert getattr(client._session, name) == value
        assert silenced == [module.urllib3.exceptions.InsecureRequestWarning] * silenced_count

    @pytest.mark.parametrize("kwargs, error", [
        ({"headers": ["not", "a", "map"]}, ValueError),
        ({"session_attributes": ["verify"]}, AttributeError),
        ({"session_attributes": {1: 2}}, TypeError),
    ])
    def test_bad_extras_propagate(self, kwargs, error):
        with pytest.raises(error):
            zorith_api.ApiClient("http://h", "t", **kwargs)

    @pytest.mark.parametrize("args", [(), ("http://h",), ("http://h", "t", 3, None, None, 1)])
    def test_arguments_that_do_not_bind(self, args):
        with pytest.raises(TypeError):
            zorith_api.ApiClient(*args)


def test_a_session_that_does_not_verify_talks_to_a_self_signed_server(module, monkeypatch):
    trustme = pytest.importorskip("trustme")
    # requests lets a CA bundle named in the environment win over the session's verify.
    for name in ("REQUESTS_CA_BUNDLE", "CURL_CA_BUNDLE"):
        monkeypatch.delenv(name, raising=False)
    authority = trustme.CA()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    authority.issue_cert("127.0.0.1").configure_cert(context)
    server = HTTPServer(host="127.0.0.1", port=0, ssl_context=context)
    server.expect_request("/api/security/v3/user-info").respond_with_json({"id": "u1"})
    server.start()
    try:
        url = server.url_for("/")
        assert url.startswith("https://")
        with pytest.raises(requests.exceptions.SSLError):
            module.ApiClient(url, "t").get_current_user()
        client = module.ApiClient(url, "t", session_attributes={"verify": False})
        with warnings.catch_warnings(record=True) as caught:
            command = client.get_current_user()
        assert command.response.json() == {"id": "u1"}
        assert not [w for w in caught if issubclass(w.category, InsecureRequestWarning)]
    finally:
        server.clear()
        server.stop()


class TestLoginLogout:
    def test_login_sets_the_bearer_header_and_sends_nothing(self, zorith, module):
        client = module.ApiClient(zorith.url_for("/"), TOKEN)
        assert client.login() is None
        assert zorith.log == []
        assert client._session.headers["Authorization"] == "Bearer " + TOKEN
        zorith.expect_request("/api/security/v3/user-info").respond_with_json({})
        client.get_current_user()
        assert sent_headers(zorith)["Authorization"] == "Bearer " + TOKEN

    def test_logout_removes_it_and_a_second_logout_raises(self, zorith, module):
        client = module.ApiClient(zorith.url_for("/"), TOKEN)
        client.login()
        client.login()
        assert client.logout() is None
        zorith.expect_request("/api/security/v3/user-info").respond_with_json({})
        client.get_current_user()
        assert "Authorization" not in sent_headers(zorith)
        with pytest.raises(KeyError):
            client.logout()
        assert "Authorization" not in client._session.headers

    def test_logout_without_login_raises(self, client):
        with pytest.raises(KeyError):
            client.logout()

    def test_a_caller_authorization_goes_until_login_overwrites_it(self, zorith):
        client = zorith_api.ApiClient(zorith.url_for("/"), TOKEN,
                                      headers={"Authorization": "Basic abc"})
        zorith.expect_request("/api/security/v3/user-info").respond_with_json({})
        client.get_current_user()
        assert sent_headers(zorith)["Authorization"] == "Basic abc"
        client.login()
        client.get_current_user()
        assert sent_headers(zorith)["Authorization"] == "Bearer " + TOKEN

    def test_clients_keep_their_own_sessions(self, zorith):
        first = zorith_api.ApiClient(zorith.url_for("/"), "tok-1")
        second = zorith_api.ApiClient(zorith.url_for("/"), "tok-2")
        first.login()
        second.login()
        first.logout()
        assert first._session is not second._session
        assert second._session.headers["Authorization"] == "Bearer tok-2"

    def test_the_token_is_read_at_login(self, client):
        client._authentication_token = 42
        client.login()
        assert client._session.headers["Authorization"] == "Bearer 42"

    @pytest.mark.parametrize("method", ["login", "logout"])
    def test_surplus_arguments(self, client, method):
        with pytest.raises(TypeError):
            getattr(client, method)("extra")
