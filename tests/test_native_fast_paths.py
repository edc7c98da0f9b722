"""The native fast paths behind the transports: the bytes they send are json.dumps' own, and a
helper that a caller rebinds is always the one called."""

import collections
import json
import math
import traceback

import pytest
import requests

from sdk import exceptions, gmill_api, hly_api, utils


class Recorder:
    """A session that keeps what it is asked to send and answers 200 at once."""

    def __init__(self):
        self.sent = []
        self.headers = {}

    def _answer(self, verb, url, **named):
        self.sent.append((verb, url, named))
        return Answer()

    def get(self, url, **named):
        return self._answer("GET", url, **named)

    def post(self, url, **named):
        return self._answer("POST", url, **named)

    def put(self, url, **named):
        return self._answer("PUT", url, **named)

    def delete(self, url, **named):
        return self._answer("DELETE", url, **named)


class Answer:
    status_code = 200
    content = b"{}"
    text = "{}"

    def raise_for_status(self):
        pass

    def json(self):
        return {}


class Model:
    """An object the encoder hook turns into its document."""

    def __init__(self, data):
        self._data = data


class StrKey(str):
    pass


@pytest.fixture
def engine():
    client = gmill_api.ApiClient.__new__(gmill_api.ApiClient)
    client.server_url, client.api_version = "http://engine", 1
    client.session = Recorder()
    return client


@pytest.fixture
def helmary():
    client = hly_api.ApiClient("http://helmary", "user", "password")
    client.session = Recorder()
    return client


deep = []
for _ in range(300):
    deep = [deep]
circular = []
circular.append(circular)

VALUES = [
    {"a": 1, "b": [1, 2.5, None, True, False], "c": {"d": "e"}},
    {"text": "quote \" backslash \\ slash / controls \b\f\n\r\t\x00\x1f\x7f"},
    {"non-ascii": "é ü ß 中文 \u2028", "astral": "😀 𝄞", "lone": "\ud800 \udfff"},
    {"floats": [0.1, 1e16, 1e-7, -0.0, 3.0, 1.7976931348623157e308, 5e-324]},
    {"ints": [0, -1, 2 ** 63 - 1, -2 ** 63, 2 ** 63, -2 ** 64, 10 ** 30]},
    {"tuple": (1, "two", (3,)), "empty": [{}, [], ()]},
    [1, "list", {"at": "top"}],
    "a bare string",
    12,
    {"int-like": collections.OrderedDict(b=1, a=2)},
    {StrKey("subclass"): 1},
    {1: "int key", None: "none key", 2.5: "float key", True: "bool key"},
    {"model": Model({"inner": [1, 2]})},
    deep,
]


def wire_bytes(session):
    (verb, url, named), = session.sent
    return named["data"]


@pytest.mark.parametrize("value", VALUES, ids=range(len(VALUES)))
def test_bodies_are_the_bytes_json_dumps_gives(engine, helmary, value):
    expected_engine = json.dumps(value, default=utils.pipeline_json_encoder).encode("utf-8")
    engine._post("/v1/x", data=value)
    assert wire_bytes(engine.session) == expected_engine

    helmary.session.sent.clear()
    if isinstance(value, dict) and "model" in value:
        with pytest.raises(TypeError):
            helmary._post("jobrunner", "/v1/x", data=value)
        return
    expected = json.dumps(value).encode("utf-8")
    helmary._put("jobrunner", "/v1/x", data=value)
    assert wire_bytes(helmary.session) == expected


@pytest.mark.parametrize("value", [math.nan, math.inf, -math.inf])
def test_non_finite_numbers_go_out_as_json_dumps_writes_them(engine, value):
    engine._put("/v1/x", data=[value])
    assert wire_bytes(engine.session) == json.dumps([value]).encode()


@pytest.mark.parametrize("value, error", [
    (circular, ValueError),
    ({"set": {1, 2}}, TypeError),
    ({"big": 10 ** 5000}, ValueError),
])
def test_values_json_dumps_refuses_raise_its_error_and_send_nothing(engine, value, error):
    with pytest.raises(error):
        engine._post("/v1/x", data=value)
    assert engine.session.sent == []


class SpyJson:
    """A stand-in json module whose dumps is recorded."""

    def __init__(self):
        self.calls = []

    def dumps(self, value, **named):
        self.calls.append((value, named))
        return "patched"


@pytest.mark.parametrize("module, send", [
    (gmill_api, lambda engine, helmary: engine._post("/v1/x", data={"a": 1})),
    (gmill_api, lambda engine, helmary: engine._put("/v1/x", data={"a": 1})),
    (hly_api, lambda engine, helmary: helmary._post("jobrunner", "/v1/x", data={"a": 1})),
    (hly_api, lambda engine, helmary: helmary._put("jobrunner", "/v1/x", data={"a": 1})),
])
def test_a_patched_json_module_is_called(monkeypatch, engine, helmary, module, send):
    spy = SpyJson()
    monkeypatch.setattr(module, "json", spy)
    send(engine, helmary)
    session = engine.session if module is gmill_api else helmary.session
    assert wire_bytes(session) == b"patched"
    assert [value for value, _ in spy.calls] == [{"a": 1}]


def test_a_patched_dumps_on_the_json_module_is_called(monkeypatch, engine):
    monkeypatch.setattr(json, "dumps", lambda value, **named: "patched")
    engine._post("/v1/x", data={"a": 1})
    assert wire_bytes(engine.session) == b"patched"


@pytest.mark.parametrize("module, send, url", [
    (gmill_api, lambda engine, helmary: engine.get_gmill_info(), "joined"),
    (hly_api, lambda engine, helmary: helmary.get_job("j1"), "joined"),
])
def test_a_patched_join_url_parts_is_called(monkeypatch, engine, helmary, module, send, url):
    parts = []
    monkeypatch.setattr(module, "join_url_parts", lambda *given: parts.append(given) or "joined")
    send(engine, helmary)
    session = engine.session if module is gmill_api else helmary.session
    assert session.sent[0][1] == url
    assert parts


@pytest.mark.parametrize("base, endpoint", [
    ("http://engine", "/v1/system/info"),
    ("http://engine/", "v1/system/info"),
    ("http://engine//", "//v1//system"),
    ("http://ëngine", "/v1/ü"),
    ("", "/v1/x"),
    ("http://engine", ""),
    ("http://engine", "/"),
    ("http://engine/" + "a" * 300, "/v1/" + "b" * 300),
    ("http://engine/" + "é" * 300, "/v1/x"),
])
def test_urls_are_joined_as_the_kit_joins_them(engine, base, endpoint):
    engine.server_url = base
    engine._get(endpoint)
    assert engine.session.sent[0][1] == utils.join_url_parts(base, "/rest", endpoint)


def test_management_urls_with_another_rest_segment(helmary):
    helmary._get("assets", "en.json", rest="i18n")
    helmary._get("jobrunner", "/v1/job/j1", rest=StrKey("rest"))
    assert [url for _, url, _ in helmary.session.sent] == [
        "http://helmary/assets/i18n/en.json", "http://helmary/jobrunner/rest/v1/job/j1"]


@pytest.mark.parametrize("module, send", [
    (gmill_api, lambda engine, helmary: engine.get_all_pipeline_configuration_info()),
    (hly_api, lambda engine, helmary: helmary.get_job_status_history("j1", 0, 5)),
])
def test_a_patched_get_params_is_called(monkeypatch, engine, helmary, module, send):
    monkeypatch.setattr(module, "get_params", lambda parameters, exclusions: {"patched": "yes"})
    send(engine, helmary)
    session = engine.session if module is gmill_api else helmary.session
    assert session.sent[0][2]["params"] == {"patched": "yes"}


class Failing(Answer):
    status_code = 404
    content = b'{"ISSUES": [{"code": "JOBRUNNER_01", "message": "job is gone"}]}'
    text = content.decode()
    reason = "Not Found"
    url = "http://helmary/jobrunner/rest/v1/job/j1"

    def json(self):
        return json.loads(self.content)

    def raise_for_status(self):
        raise requests.exceptions.HTTPError("404 Client Error", response=self)


@pytest.mark.parametrize("patch_on", ["class", "instance"])
def test_a_patched_raise_for_status_is_called(monkeypatch, helmary, patch_on):
    calls = []
    answer = Failing()
    if patch_on == "class":
        monkeypatch.setattr(Failing, "raise_for_status", lambda self: calls.append("class"))
    else:
        answer.raise_for_status = lambda: calls.append("instance")
    helmary.session.get = lambda url, **named: answer
    helmary.get_job("j1")
    assert calls == [patch_on]


def test_mapped_errors_keep_their_context_and_traceback(helmary):
    helmary.session.get = lambda url, **named: Failing()
    with pytest.raises(exceptions.JobRunnerError) as raised:
        helmary.get_job("j1")
    error = raised.value
    assert (error.code, error.message) == ("JOBRUNNER_01", "job is gone")
    assert isinstance(error.__context__, requests.exceptions.HTTPError)
    assert error.__context__.__traceback__ is not None
    # The traceback runs from this test into the stub that raised the first error.
    frames = traceback.extract_tb(error.__context__.__traceback__)
    assert frames[-1].name == "raise_for_status"


def test_an_engine_error_reaches_the_caller_with_its_traceback(engine):

    class ServerError(Answer):
        status_code = 500
        reason = "Server Error"
        url = "http://engine/rest/v1/system/info"

    engine.session.get = lambda url, **named: ServerError()
    with pytest.raises(exceptions.InternalServerError) as raised:
        engine.get_gmill_info()
    assert raised.value.response.status_code == 500
    assert raised.value.__traceback__ is not None


@pytest.mark.parametrize("error", [ValueError("odd answer"), KeyboardInterrupt()])
def test_an_error_other_than_an_http_error_passes_through_the_mapping(helmary, error):
    class Odd(Failing):
        def raise_for_status(self):
            raise error

    helmary.session.get = lambda url, **named: Odd()
    with pytest.raises(type(error)) as raised:
        helmary.get_job("j1")
    assert raised.value is error
    assert traceback.extract_tb(raised.value.__traceback__)[-1].name == "raise_for_status"


def test_a_failing_http_error_lookup_chains_the_first_error(monkeypatch, helmary):
    class NoExceptions:
        pass

    helmary.session.get = lambda url, **named: Failing()
    monkeypatch.setattr(hly_api, "requests", NoExceptions())
    with pytest.raises(AttributeError) as raised:
        helmary.get_job("j1")
    assert isinstance(raised.value.__context__, requests.exceptions.HTTPError)


def test_a_row_follows_every_change_of_the_api_version(engine):
    urls = []
    for version in [1, 1, 2, True, 2 ** 70, "3", 1]:
        engine.api_version = version
        engine.get_gmill_info()
        urls.append(engine.session.sent[-1][1])
    assert urls == ["http://engine/rest/v%s/system/info" % v
                    for v in ["1", "1", "2", "True", 2 ** 70, "3", "1"]]
