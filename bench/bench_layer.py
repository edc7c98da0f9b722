"""The clients' own cost per call against the same steps written in plain Python, in one run.

    python bench/bench_layer.py [calls]

The network is stubbed: a session hands back a ready response at once, so what is timed is
the layer itself (path, query, body, transport, error mapping, waits). Each case runs the
native member and a plain-Python rendering of the same steps (same helpers from sdk.utils,
same json.dumps, same exceptions) in interleaved rounds and prints native/Python; below 1 the
native layer is the cheaper.
"""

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
        return json.loads(self.content)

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
    start = time.perf_counter()
    for _ in range(calls):
        function()
    return (time.perf_counter() - start) / calls


def raising(function, expected):
    def call():
        try:
            function()
        except expected:
            return
        raise AssertionError("no error raised")
    return call


def compare(name, native, python, calls, goal, rounds=7):
    native_best = python_best = float("inf")
    for _ in range(rounds):
        python_best = min(python_best, timed(python, calls))
        native_best = min(native_best, timed(native, calls))
    ratio = native_best / python_best
    print("{:<34} native {:8.2f} us   python {:8.2f} us   ratio {:.2f}   goal {:.2f}".format(
        name, native_best * 1e6, python_best * 1e6, ratio, goal))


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

    engine, py_engine = engine_pair(StubResponse())
    compare("engine row, no query", engine.get_gmill_info, py_engine.get_gmill_info, calls, 0.5)
    compare("engine row, JSON body", lambda: engine.update_pipeline("p1", document),
            lambda: py_engine.update_pipeline("p1", document), calls, 0.5)
    compare("engine 1 MB pipeline body", lambda: engine.update_pipeline("p1", big),
            lambda: py_engine.update_pipeline("p1", big), max(calls // 2000, 5), 0.5)

    helmary, py_helmary = helmary_pair(StubResponse(content=STATUS))
    compare("management row, path id", lambda: helmary.get_job("job-1"),
            lambda: py_helmary.get_job("job-1"), calls, 0.5)
    compare("management row, get_params query",
            lambda: helmary.get_job_status_history("job-1", 0, 50),
            lambda: py_helmary.get_job_status_history("job-1", 0, 50), calls, 0.5)
    compare("management wait, one pass", lambda: helmary.wait_for_job_status("job-1", "ACTIVE"),
            lambda: py_helmary.wait_for_job_status("job-1", "ACTIVE"), calls // 4, 0.85)

    engine, py_engine = engine_pair(StubResponse(500, b"{}"))
    compare("engine error path (500)",
            raising(engine.get_gmill_info, exceptions.InternalServerError),
            raising(py_engine.get_gmill_info, exceptions.InternalServerError), calls // 2, 1.0)
    helmary, py_helmary = helmary_pair(StubResponse(404, ISSUE))
    compare("management error path (JOBRUNNER)",
            raising(lambda: helmary.get_job("job-1"), exceptions.JobRunnerError),
            raising(lambda: py_helmary.get_job("job-1"), exceptions.JobRunnerError),
            calls // 2, 1.0)


if __name__ == "__main__":
    main()
