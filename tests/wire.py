"""What endpoint tables of every client share: a row is one call and the request it must
put on the wire."""

import json
from dataclasses import dataclass, field

import pytest


@dataclass
class Case:
    method: str
    args: tuple
    kwargs: dict
    verb: str
    path: str               # as the server sees it
    query: dict = field(default_factory=dict)  # key -> text, or a list of texts
    body: object = None     # None: no body; bytes: exactly these; else the JSON document


def call(method, *args, **kwargs):
    return method, args, kwargs


def row(case_class, called, verb, path, **expected):
    method, args, kwargs = called
    return pytest.param(case_class(method, args, kwargs, verb, path, **expected),
                        id="{}-{}".format(method, len(args) + len(kwargs)))


def query_of(request):
    return {key: values[0] if len(values) == 1 else values
            for key, values in request.args.lists()}


def check_request(server, case):
    """The server got exactly one request, with the case's query and body."""
    assert len(server.log) == 1
    request, _ = server.log[0]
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
    return request
