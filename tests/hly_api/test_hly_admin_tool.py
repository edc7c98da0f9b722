"""The administration tool's client: basic-credential login with its probe, logout, the two
reads, its own transport and the record it logs of every failed request."""

import base64
import inspect
import logging
import re

import pytest
import requests
from werkzeug import Response

from sdk import hly_api
from sdk.exceptions import InvalidCredentialsError

from wire import query_of

COMPONENTS = "/rest/v1/system/components"
LOG = "/rest/v1/system/log"
PASSWORD = "s3cret-pw"
FORMAT = "Encountered an error while doing %s on %s. Response: %s"


def basic(username, password):
    return "Basic " + base64.b64encode("{}:{}".format(username, password).encode()).decode()


@pytest.fixture
def admin(helmary):
    return hly_api.AdminToolApiClient(helmary.url_for("/"), "admin", PASSWORD)


@pytest.fixture
def errors(caplog):
    caplog.set_level(logging.DEBUG, logger="sdk.hly_api")

    def records():
        return [record for record in caplog.records if record.name == "sdk.hly_api"]
    return records


def assert_no_secret(records, *secrets):
    for record in records:
        text = record.getMessage() + repr(record.args)
        for secret in secrets:
            assert secret not in text


class TestShape:
    def test_members_and_signatures(self):
        cls = hly_api.AdminToolApiClient
        names = [name for name in vars(cls) if not name.startswith("__") or name == "__init__"]
        assert names == ["__init__", "login", "logout", "get_system_components",
                         "get_system_logs", "_delete", "_get", "_post", "_put",
                         "_handle_http_error"]
        expected = {
            "__init__": ("base_url username password api_version", (1,)),
            "login": ("", None),
            "logout": ("", None),
            "get_system_components": ("", None),
            "get_system_logs": ("component_url ending_offset", (-1,)),
            "_delete": ("app endpoint rest params", ("rest", None)),
            "_get": ("app endpoint rest params base_url", ("rest", None, None)),
            "_post": ("app endpoint rest params data files headers base_url",
                      ("rest", None, None, None, None, None)),
            "_put": ("app endpoint rest params data base_url", ("rest", None, None, None)),
            "_handle_http_error": ("response", None),
        }
        for name, (parameters, defaults) in expected.items():
            function = vars(cls)[name]
            assert list(inspect.signature(function).parameters) == ["self"] + parameters.split()
            assert function.__defaults__ == defaults
            assert function.__qualname__ == "AdminToolApiClient." + name
            documented = name in ("login", "logout", "get_system_components", "get_system_logs")
            assert bool(function.__doc__) is documented, name

    def test_construction_sends_nothing_and_sets_the_session(self, helmary, monkeypatch):
        monkeypatch.setattr(hly_api, "DEFAULT_HLY_API_VERSION", 7)
        admin = hly_api.AdminToolApiClient("http://127.0.0.1:1", "u", "p")
        assert list(vars(admin)) == ["base_url", "username", "password", "api_version",
                                     "session"]
        assert admin.api_version == 1
        assert isinstance(admin.session, requests.Session)
        for name, value in hly_api.REQUIRED_HEADERS.items():
            assert admin.session.headers[name] == value
        assert "Authorization" not in admin.session.headers
        assert admin.session.auth is None
        assert helmary.log == []


class TestLogin:
    @pytest.mark.parametrize("username, password", [
        ("admin", PASSWORD),
        ("a" * 60, "p" * 60),
        ("admin", ""),
        ("", "only-pw"),
        ("dom:user", "pä:ss wörd"),
    ])
    def test_accepted_login_probes_with_the_basic_header(self, helmary, username, password):
        helmary.expect_request(COMPONENTS, method="GET").respond_with_json([{"id": "c1"}])
        admin = hly_api.AdminToolApiClient(helmary.url_for("/"), username, password)
        assert admin.login() is None
        [(request, _)] = helmary.log
        assert request.headers["Authorization"] == basic(username, password)
        assert "\n" not in admin.session.headers["Authorization"]
        assert admin.session.headers["Authorization"] == basic(username, password)

    def test_login_reads_the_credentials_afresh(self, helmary, admin):
        helmary.expect_request(COMPONENTS).respond_with_json([])
        admin.login()
        admin.password = "changed"
        admin.login()
        assert helmary.log[1][0].headers["Authorization"] == basic("admin", "changed")

    def test_refused_login_raises_invalid_credentials(self, helmary, admin, errors):
        helmary.expect_request(COMPONENTS).respond_with_json(
            {"message": "bad"}, status=401, headers={"Set-Cookie": "JSESSIONID=c00kie-v4lue"})
        with pytest.raises(InvalidCredentialsError) as raised:
            admin.login()
        assert str(raised.value) == "Invalid credentials specified"
        context = raised.value.__context__
        assert type(context) is requests.exceptions.HTTPError
        assert context.response.status_code == 401
        assert len(helmary.log) == 1
        [record] = errors()
        assert record.levelno == logging.ERROR and record.msg == FORMAT
        assert_no_secret([record], PASSWORD, basic("admin", PASSWORD)[6:], "c00kie-v4lue")
        # The rejected header stays until logout; the session is usable at once.
        assert admin.session.headers["Authorization"] == basic("admin", PASSWORD)
        admin.logout()
        helmary.clear()
        helmary.expect_request(COMPONENTS).respond_with_json([])
        admin.get_system_components()
        assert "Authorization" not in helmary.log[0][0].headers

    def test_other_error_statuses_are_re_raised(self, helmary, admin, errors):
        helmary.expect_request(COMPONENTS).respond_with_data("forbidden", status=403)
        with pytest.raises(requests.exceptions.HTTPError) as raised:
            admin.login()
        assert type(raised.value) is requests.exceptions.HTTPError
        assert raised.value.response.status_code == 403
        assert len(errors()) == 1
        assert "Authorization" in admin.session.headers

    def test_a_network_failure_passes_unchanged_and_is_not_logged(self, stopped_server_url,
                                                                  errors):
        admin = hly_api.AdminToolApiClient(stopped_server_url, "admin", PASSWORD)
        with pytest.raises(requests.exceptions.ConnectionError):
            admin.login()
        assert errors() == []


class TestLogout:
    def test_logout_removes_the_header_and_sends_nothing(self, helmary, admin):
        helmary.expect_request(COMPONENTS).respond_with_json([])
        admin.login()
        assert admin.logout() is None
        assert "Authorization" not in admin.session.headers
        assert len(helmary.log) == 1
        with pytest.raises(KeyError, match="Authorization"):
            admin.logout()

    def test_logout_before_login_raises_and_changes_nothing(self, admin):
        before = dict(admin.session.headers)
        with pytest.raises(KeyError):
            admin.logout()
        assert dict(admin.session.headers) == before


class TestReads:
    def test_system_components(self, helmary, admin):
        helmary.expect_request(COMPONENTS, method="GET").respond_with_json([{"id": "c1"}])
        command = admin.get_system_components()
        assert type(command) is hly_api.Command and command.api_client is admin
        assert command.response.json() == [{"id": "c1"}]
        assert query_of(helmary.log[0][0]) == {}

    @pytest.mark.parametrize("args, query", [
        (("http://gm1:18630",), {"componentUrl": "http://gm1:18630", "endingOffset": "-1"}),
        (("http://gm1:18630", 500), {"componentUrl": "http://gm1:18630", "endingOffset": "500"}),
    ])
    def test_system_logs(self, helmary, admin, args, query):
        helmary.expect_request(LOG, method="GET").respond_with_json({"log": []})
        command = admin.get_system_logs(*args)
        assert type(command) is hly_api.Command
        assert query_of(helmary.log[0][0]) == query

    def test_the_clients_version_fills_the_paths(self, helmary):
        admin = hly_api.AdminToolApiClient(helmary.url_for("/"), "u", "p", api_version=2)
        helmary.expect_request(re.compile("/rest/v2/system/.*")).respond_with_json({})
        admin.get_system_components()
        admin.get_system_logs("c")
        assert [entry[0].path for entry in helmary.log] == ["/rest/v2/system/components",
                                                            "/rest/v2/system/log"]

    def test_an_error_status_returns_no_command(self, helmary, admin):
        helmary.expect_request(LOG).respond_with_data("gone", status=404)
        with pytest.raises(requests.exceptions.HTTPError):
            admin.get_system_logs("c")


class TestTransport:
    @pytest.mark.parametrize("data, sent", [
        (None, b""), ({}, b""), ([], b""), ("", b""), (False, b""), (0, b""),
        ("as is", b"as is"), ({"a": 1}, b'{"a": 1}'), ([1, "x"], b'[1, "x"]'),
    ])
    def test_post_bodies(self, helmary, admin, data, sent):
        helmary.expect_request("/app/rest/v1/x", method="POST").respond_with_json({})
        admin._post("app", "v1/x", data=data)
        assert helmary.log[0][0].get_data() == sent

    @pytest.mark.parametrize("data, sent", [
        (None, b"{}"), ({}, b"{}"), ("text", b'"text"'), ({"a": 1}, b'{"a": 1}'),
    ])
    def test_put_bodies(self, helmary, admin, data, sent):
        helmary.expect_request("/app/rest/v1/x", method="PUT").respond_with_json({})
        admin._put("app", "/v1/x", data=data)
        assert helmary.log[0][0].get_data() == sent

    @pytest.mark.parametrize("method, kwargs, verb, uri", [
        ("_get", dict(app=None, endpoint="v1/a"), "GET", "/rest/v1/a"),
        ("_get", dict(app="tool", endpoint="/v1/a", rest="other", params={"k": [1, 2]}), "GET",
         "/tool/other/v1/a?k=1&k=2"),
        ("_get", dict(app=None, endpoint="v1/a", params={}, base_url="http://elsewhere:1"),
         "GET", "/rest/v1/a"),
        ("_delete", dict(app=None, endpoint="v1/a", params={"q": None}), "DELETE", "/rest/v1/a"),
        ("_post", dict(app=None, endpoint="v1/a", base_url="http://elsewhere:1"), "POST",
         "/rest/v1/a"),
        ("_put", dict(app=None, endpoint="v1/a", base_url="http://elsewhere:1"), "PUT",
         "/rest/v1/a"),
    ])
    def test_urls(self, helmary, admin, method, kwargs, verb, uri):
        helmary.expect_request(re.compile(".*"), method=verb).respond_with_json({})
        response = getattr(admin, method)(**kwargs)
        assert isinstance(response, requests.Response) and response.json() == {}
        assert helmary.log[0][0].environ["REQUEST_URI"] == uri

    def test_post_hands_files_and_headers_over(self, helmary, admin):
        helmary.expect_request("/rest/v1/up", method="POST").respond_with_json({})
        admin._post(None, "v1/up", files={"file": ("a.zip", b"zip")},
                    headers={"content-type": None, "X-Extra": "1"})
        request = helmary.log[0][0]
        assert request.files["file"].read() == b"zip"
        assert request.headers["X-Extra"] == "1" and request.mimetype == "multipart/form-data"

    def test_error_bodies_are_not_mapped(self, helmary, admin):
        helmary.expect_request("/rest/v1/x").respond_with_json(
            {"ISSUES": [{"code": "JOBRUNNER_1", "message": "m"}]}, status=400)
        with pytest.raises(requests.exceptions.HTTPError) as raised:
            admin._get(None, "v1/x")
        assert type(raised.value) is requests.exceptions.HTTPError

    def test_a_dropped_connection_is_not_resent(self, dropping_server, errors):
        server = dropping_server(drops=1)
        admin = hly_api.AdminToolApiClient(server.url, "u", "p")
        with pytest.raises(requests.exceptions.ConnectionError):
            admin._post(None, "v1/x", data={"a": 1})
        assert len(server.requests) == 1
        assert not hasattr(admin, "connection_pool_disabled")
        assert errors() == []


class TestFailureRecord:
    def test_one_error_record_without_any_secret(self, helmary, admin, errors):
        helmary.expect_oneshot_request(COMPONENTS).respond_with_json(
            [], headers={"Set-Cookie": "SESSION=first-c00kie; Path=/"})
        helmary.expect_oneshot_request(LOG).respond_with_response(Response(
            "log service down", status=503,
            headers=[("Set-Cookie", "JSESSIONID=second-c00kie; Path=/"), ("X-Trace", "t-1")]))
        admin.login()
        with pytest.raises(requests.exceptions.HTTPError) as raised:
            admin.get_system_logs("http://gm1:18630", 20)
        # The session sent the first cookie back: the record must hold neither.
        assert "first-c00kie" in helmary.log[1][0].headers["Cookie"]
        [record] = errors()
        assert record.levelno == logging.ERROR and record.msg == FORMAT
        method, url, state = record.args
        assert method == "GET"
        assert url == raised.value.response.request.url
        assert url.endswith(LOG + "?componentUrl=http%3A%2F%2Fgm1%3A18630&endingOffset=20")
        for item in ("503", "SERVICE UNAVAILABLE", "log service down", "X-Trace", "t-1",
                     "JSESSIONID", "history", "elapsed", "encoding"):
            assert item.lower() in state.lower(), item
        assert_no_secret([record], "first-c00kie", "second-c00kie", PASSWORD,
                         basic("admin", PASSWORD)[6:], "Authorization")

    def test_credentials_in_the_server_url_are_masked(self, helmary, errors):
        url = helmary.url_for("/").replace("http://", "http://admin:url-pw@")
        admin = hly_api.AdminToolApiClient(url, "admin", PASSWORD)
        helmary.expect_request(COMPONENTS).respond_with_data("no", status=500)
        with pytest.raises(requests.exceptions.HTTPError):
            admin.get_system_components()
        [record] = errors()
        assert record.args[1].startswith("http://********@127.0.0.1:")
        assert_no_secret([record], "url-pw")

    def test_the_same_error_object_is_re_raised(self, helmary, admin, errors):
        helmary.expect_request(COMPONENTS).respond_with_data("no", status=418)
        response = requests.get(helmary.url_for(COMPONENTS))
        with pytest.raises(requests.exceptions.HTTPError) as raised:
            admin._handle_http_error(response)
        assert raised.value.response is response
        assert len(errors()) == 1

    def test_success_logs_nothing(self, helmary, admin, errors):
        helmary.expect_request(COMPONENTS).respond_with_json([], status=204)
        admin.get_system_components()
        assert errors() == []
