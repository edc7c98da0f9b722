"""The clients' own cost per call against the same steps written in plain Python, in one run.

    python bench/bench_layer.py [calls]

The network is stubbed: a session hands back a ready response at once, so what is timed is
the layer itself (path, query, body, transport, error mapping, waits). Each case runs the
native member and a plain-Python rendering of the same steps (same helpers from sdk.utils,
same json.dumps, same exceptions) in interleaved rounds; below 1 the native layer is the
cheaper.

Both renderings also pay for the same work outside the layer: the stub's own methods (the
session's verb, `raise_for_status`, `json()`, which decodes the body as requests does) and,
for a wait, the kit's `wait_for_condition`. Each case times that shared work on its own too,
as the same calls with nothing of the layer around them, and prints two ratios: `own`, the
layer's own cost (each time less the shared work), and `all`, the whole calls.
"""

import gc
import json
import sys
import time
from urllib.parse import quote

import requests

from sdk import exceptions, gmill_api, hly_api, utils
from sdk.utils import get_params, join_url_parts, pipeline_json_encoder

INFO = json.dumps({"version": "5.2.0", "builtBy": "bench"}).encode()
STATUS = json.dumps({"status": "ACTIVE", "jobId": "job-1"}).encode()
ISSUE = json.dumps({"ISSUES": [{"code": "JOBRUNNER_01", "message": "job is gone"}]}).encode()


class StubResponse:
    def __init__(self, status_code=200, content=INFO):
        self.status_code = status_code
        self.content = content
        self.text = content.decode()
        self.reason = "Stub"
        self.url = "http://stub/"

    def json(self):
        return json.loads(self.text)

    def raise_for_status(self):
        if self.status_code >= 400:
            raise requests.exceptions.HTTPError("%s Error" % self.status_code, response=self)


class StubSession:
    """Answers every request at once with one prepared response."""

    def __init__(self, response):
        self.response = response
        self.headers = {}

    def get(self, url, params=None):
        return self.response

    def post(self, url, params=None, data=None, files=None, headers=None):
        return self.response

    def put(self, url, params=None, data=None):
        return self.response

    def delete(self, url, params=None):
        return self.response


def segment(value):
    text = str(value)
    if text in (".", ".."):
        raise ValueError("path segment %r" % text)
    return quote(text, safe="-._~!$&'()*+,;=:@")


class PyEngine:
    """The engine client's steps, as a plain Python module would write them."""

    def __init__(self, session):
        self.server_url = "http://engine:18630"
        self.api_version = 1
        self.session = session

    def _get(self, endpoint, params=None, absolute_endpoint=False):
        url = endpoint if absolute_endpoint else join_url_parts(self.server_url, "/rest", endpoint)
        response = self.session.get(url, params=params or {})
        self._handle_http_error(response)
        return response

    def _post(self, endpoint, absolute_endpoint=False, params=None, data=None, files=None,
              headers=None, is_data_format_json=True):
        url = endpoint if absolute_endpoint else join_url_parts(self.server_url, "/rest", endpoint)
        if is_data_format_json:
            data = json.dumps(data, default=pipeline_json_encoder) if data else None
        if isinstance(data, str):
            data = data.encode("utf-8")
        response = self.session.post(url, params=params or {}, data=data, files=files,
                                     headers=headers)
        self._handle_http_error(response)
        return response

    def _handle_http_error(self, response):
        if response.status_code == 500:
            raise exceptions.InternalServerError(response)
        if response.status_code == 400:
            raise exceptions.BadRequestError(response)
        response.raise_for_status()

    def get_gmill_info(self):
        response = self._get(endpoint="/v{0}/system/info".format(self.api_version))
        return response.json() if response.content else {}

    def get_pipeline_acl(self, pipeline_id):
        response = self._get(endpoint="/v{}/acl/{}".format(self.api_version, segment(pipeline_id)))
        return response.json() if response.content else {}

    def get_pipeline_rules(self, pipeline_id, rev=0):
        params = get_params(parameters=locals(), exclusions=("self", "pipeline_id"))
        endpoint = "/v{}/pipeline/{}/rules".format(self.api_version, segment(pipeline_id))
        response = self._get(endpoint=endpoint, params=params)
        return gmill_api.Command(self, response)

    def update_pipeline(self, pipeline_id, pipeline, rev=0, description=None):
        endpoint = "/v{}/pipeline/{}".format(self.api_version, segment(pipeline_id))
        params = get_params(parameters=locals(), exclusions=("self", "pipeline_id", "pipeline"))
        response = self._post(endpoint=endpoint, params=params, data=pipeline)
        return gmill_api.Command(self, response)


class PyHelmary:
    """The management-server client's steps, as a plain Python module would write them."""

    def __init__(self, session):
        self.base_url = "http://helmary"
        self.api_version = 1
        self.session = session
        self.connection_pool_disabled = False

    def _send(self, send_once):
        try:
            response = send_once()
        except requests.exceptions.ConnectionError:
            response = send_once()
        self._handle_http_error(response)
        return response

    def _get(self, app, endpoint, rest="rest", params=None):
        url = join_url_parts(self.base_url, app, "/{}".format(rest), endpoint)
        return self._send(lambda: self.session.get(url, params=params or {}))

    def _post(self, app, endpoint, rest="rest", params=None, data=None, files=None,
              headers=None):
        url = join_url_parts(self.base_url, app, "/{}".format(rest), endpoint)
        if not data:
            data = None
        elif isinstance(data, str):
            data = data.encode("utf-8")
        else:
            data = json.dumps(data).encode("utf-8")
        return self._send(lambda: self.session.post(url, params=params or {}, data=data,
                                                    files=files, headers=headers))

    def _handle_http_error(self, response):
        try:
            response.raise_for_status()
        except requests.exceptions.HTTPError as error:
            try:
                body = response.json()
            except ValueError:
                body = None
            issues = body.get("ISSUES") if isinstance(body, dict) else None
            for issue in issues if isinstance(issues, list) else ():
                if not isinstance(issue, dict):
                    continue
                code = issue.get("code", "")
                if not isinstance(code, str):
                    continue
                if code.startswith("JOBRUNNER"):
                    raise exceptions.JobRunnerError(code=code, message=issue.get("message"))
                if code.startswith("CONNECTION"):
                    raise exceptions.ConnectionError(code=code, message=issue.get("message"))
            raise requests.exceptions.HTTPError(response.text, response=response) from None

    def get_current_user(self):
        response = self._get(app="security", endpoint="/v{}/currentUser".format(self.api_version))
        return hly_api.Command(self, response)

    def acknowledge_alert(self, body):
        endpoint = "/v{}/alerts/ackAlerts".format(self.api_version)
        response = self._post(app="notification", endpoint=endpoint, data=body)
        return hly_api.Command(self, response)

    def get_job(self, job_id):
        endpoint = "/v{}/job/{}".format(self.api_version, segment(job_id))
        response = self._get(app="jobrunner", endpoint=endpoint)
        return hly_api.Command(self, response)

    def get_job_status_history(self, job_id, offset, len, with_wrapper=False):
        params = get_params(parameters=locals(), exclusions=("self", "job_id"))
        endpoint = "/v{}/job/{}/history".format(self.api_version, segment(job_id))
        response = self._get(app="jobrunner", endpoint=endpoint, params=params)
        return hly_api.Command(self, response)

    def get_current_job_status(self, job_id):
        endpoint = "/v{}/job/{}/currentStatus".format(self.api_version, segment(job_id))
        response = self._get(app="jobrunner", endpoint=endpoint)
        return hly_api.Command(self, response)

    def wait_for_job_status(self, job_id, status, timeout_sec=300):
        def condition(job_id):
            current = self.get_current_job_status(job_id).response.json()["status"]
            if current == "INACTIVE_ERROR":
                raise exceptions.JobInactiveError("Job status changed to INACTIVE_ERROR")
            return current == status

        def failure(timeout):
            raise Exception("Timed out after {} seconds while waiting for status.".format(timeout))

        def success(time):
            pass

        utils.wait_for_condition(condition=condition, condition_kwargs={"job_id": job_id},
                                 timeout=timeout_sec, failure=failure, success=success)


def timed(function, calls):
    # As timeit does: a collection that happens to fall in one round would swamp it.
    gc.disable()
    try:
        start = time.perf_counter()
        for _ in range(calls):
            function()
        return (time.perf_counter() - start) / calls
    finally:
        gc.enable()


def raising(function, expected):
    def call():
        try:
            function()
        except expected:
            return
        raise AssertionError("no error raised")
    return call


def compare(name, native, python, shared, calls, goal, rounds=40):
    # Many short rounds, and the best of each: the machine's own noise comes in bursts.
    best = {"native": float("inf"), "python": float("inf"), "shared": float("inf")}
    per_round = max(calls // 8, 1)
    for _ in range(rounds):
        for kind, function in (("python", python), ("native", native), ("shared", shared)):
            best[kind] = min(best[kind], timed(function, per_round))
    own = (best["native"] - best["shared"]) / (best["python"] - best["shared"])
    print("{:<34} native {:8.2f} us  python {:8.2f} us  shared {:8.2f} us  "
          "own {:.2f} (goal {:.2f})  all {:.2f}".format(
              name, best["native"] * 1e6, best["python"] * 1e6, best["shared"] * 1e6, own, goal,
              best["native"] / best["python"]))


# What the stubbed network does for each kind of call, with nothing of the layer around it.

def shared_get(session, url, decode=False):
    def call():
        response = session.get(url, params={})
        response.raise_for_status()
        if decode and response.content:
            response.json()
    return call


def shared_post(session, url, params):
    def call():
        response = session.post(url, params=params, data=b"", files=None, headers=None)
        response.raise_for_status()
    return call


def shared_wait(session, url):
    def condition(job_id):
        response = session.get(url, params={})
        response.raise_for_status()
        return response.json()["status"] == "ACTIVE"

    def call():
        utils.wait_for_condition(condition=condition, condition_kwargs={"job_id": "job-1"},
                                 timeout=300, failure=None, success=lambda time: None)
    return call


def shared_error(session, url, status_code):
    def call():
        response = session.get(url, params={})
        response.status_code == status_code
        if status_code != 500:
            try:
                response.raise_for_status()
            except requests.exceptions.HTTPError:
                response.json()
    return call


def engine_pair(response):
    native = gmill_api.ApiClient.__new__(gmill_api.ApiClient)
    native.server_url, native.api_version = "http://engine:18630", 1
    native.session = StubSession(response)
    return native, PyEngine(StubSession(response))


def helmary_pair(response):
    native = hly_api.ApiClient("http://helmary", "user", "password")
    native.session = StubSession(response)
    return native, PyHelmary(StubSession(response))


def main():
    calls = int(sys.argv[1]) if len(sys.argv) > 1 else 20000
    document = {"pipelineId": "p1", "stages": [{"name": "s%d" % i} for i in range(20)]}
    big = {"pipelineId": "p1",
           "stages": [{"name": "stage%05d" % i, "configuration": [{"name": "conf", "value": "x" * 80}]}
                      for i in range(8000)]}

    info_url = "http://engine:18630/rest/v1/system/info"
    pipeline_url = "http://engine:18630/rest/v1/pipeline/p1"
    job_url = "http://helmary/jobrunner/rest/v1/job/job-1"

    engine, py_engine = engine_pair(StubResponse())
    compare("engine row, no query", engine.get_gmill_info, py_engine.get_gmill_info,
            shared_get(engine.session, info_url, decode=True), calls, 0.5)
    compare("engine row, JSON body", lambda: engine.update_pipeline("p1", document),
            lambda: py_engine.update_pipeline("p1", document),
            shared_post(engine.session, pipeline_url, {"rev": 0}), calls, 0.5)
    compare("engine 1 MB pipeline body", lambda: engine.update_pipeline("p1", big),
            lambda: py_engine.update_pipeline("p1", big),
            shared_post(engine.session, pipeline_url, {"rev": 0}), max(calls // 2000, 5), 0.5)

    compare("engine row, path id", lambda: engine.get_pipeline_acl("p1"),
            lambda: py_engine.get_pipeline_acl("p1"),
            shared_get(engine.session, "http://engine:18630/rest/v1/acl/p1", decode=True),
            calls, 0.5)
    compare("engine row, get_params query", lambda: engine.get_pipeline_rules("p1"),
            lambda: py_engine.get_pipeline_rules("p1"),
            shared_get(engine.session, pipeline_url + "/rules"), calls, 0.5)

    helmary, py_helmary = helmary_pair(StubResponse(content=STATUS))
    compare("management row, no query", helmary.get_current_user, py_helmary.get_current_user,
            shared_get(helmary.session, "http://helmary/security/rest/v1/currentUser"), calls, 0.5)
    compare("management row, JSON body", lambda: helmary.acknowledge_alert(["a1", "a2"]),
            lambda: py_helmary.acknowledge_alert(["a1", "a2"]),
            shared_post(helmary.session, "http://helmary/notification/rest/v1/alerts/ackAlerts",
                        {}), calls, 0.5)
    compare("management row, path id", lambda: helmary.get_job("job-1"),
            lambda: py_helmary.get_job("job-1"), shared_get(helmary.session, job_url), calls, 0.5)
    compare("management row, get_params query",
            lambda: helmary.get_job_status_history("job-1", 0, 50),
            lambda: py_helmary.get_job_status_history("job-1", 0, 50),
            shared_get(helmary.session, job_url + "/history"), calls, 0.5)
    compare("management wait, one pass", lambda: helmary.wait_for_job_status("job-1", "ACTIVE"),
            lambda: py_helmary.wait_for_job_status("job-1", "ACTIVE"),
            shared_wait(helmary.session, job_url + "/currentStatus"), calls // 4, 0.85)

    engine, py_engine = engine_pair(StubResponse(500, b"{}"))
    compare("engine error path (500)",
            raising(engine.get_gmill_info, exceptions.InternalServerError),
            raising(py_engine.get_gmill_info, exceptions.InternalServerError),
            shared_error(engine.session, info_url, 500), calls // 2, 1.0)
    helmary, py_helmary = helmary_pair(StubResponse(404, ISSUE))
    compare("management error path (JOBRUNNER)",
            raising(lambda: helmary.get_job("job-1"), exceptions.JobRunnerError),
            raising(lambda: py_helmary.get_job("job-1"), exceptions.JobRunnerError),
            shared_error(helmary.session, job_url, 404), calls // 2, 1.0)


if __name__ == "__main__":
    main()
