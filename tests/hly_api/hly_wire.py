"""Table rows for management-server endpoint methods: one call and the one request it must
put on the wire, and the result it must give back."""

import json
from dataclasses import dataclass, field

import pytest
import requests

from sdk import hly_api

# What the server answers: start and stop answers carry the job id the waits read.
ANSWER = {"jobId": "j1", "status": "ACTIVE"}


@dataclass
class Case:
    method: str
    args: tuple
    kwargs: dict
    verb: str
    path: str               # as the server sees it, from the app segment on
    query: dict = field(default_factory=dict)  # key -> text
    body: object = None     # None: no body; bytes: exactly these; else the JSON document
    result: str = "Command"


def call(method, *args, **kwargs):
    return method, args, kwargs


def row(called, verb, path, **expected):
    method, args, kwargs = called
    return pytest.param(Case(method, args, kwargs, verb, path, **expected),
                        id="{}-{}".format(method, len(args) + len(kwargs)))


def query_of(request):
    return {key: values[0] if len(values) == 1 else values
            for key, values in request.args.lists()}


def run(helmary, client, case):
    """Makes the call against the loopback server and checks the request and the result."""
    helmary.expect_oneshot_request(case.path, method=case.verb).respond_with_json(ANSWER)
    result = getattr(client, case.method)(*case.args, **case.kwargs)

    assert len(helmary.log) == 1
    request, _ = helmary.log[0]
    assert request.method == case.verb
    assert request.path == case.path
    assert query_of(request) == case.query
    data = request.get_data()
    if case.body is None:
        assert data == b""
    elif isinstance(case.body, bytes):
        assert data == case.body
    else:
        assert json.loads(data) == case.body
    assert request.headers.get("Content-Type") == "application/json"
    assert request.headers.get("X-Requested-By") == "qrn"
    assert request.headers.get("X-KQ-REST-CALL") == "true"

    assert type(result) is getattr(hly_api, case.result)
    assert result.api_client is client
    assert isinstance(result.response, requests.Response)
    assert result.response.json() == ANSWER
    return result


def refused(helmary, client, called):
    """The call fails on its arguments, before anything is sent."""
    method, args, kwargs = called
    with pytest.raises(TypeError):
        getattr(client, method)(*args, **kwargs)
    assert helmary.log == []
