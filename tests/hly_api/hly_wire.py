"""Table rows for management-server endpoint methods: one call and the one request it must
put on the wire, and the result it must give back."""

import inspect
from dataclasses import dataclass

import pytest
import requests
import wire
from wire import call  # noqa: F401 - the tables import it from here

from sdk import hly_api

# What the server answers: start and stop answers carry the job id the waits read.
ANSWER = {"jobId": "j1", "status": "ACTIVE"}


@dataclass
class Case(wire.Case):
    result: str = "Command"


def row(called, verb, path, **expected):
    return wire.row(Case, called, verb, path, **expected)


def run(helmary, client, case):
    """Makes the call against the loopback server and checks the request and the result."""
    helmary.expect_oneshot_request(case.path, method=case.verb).respond_with_json(ANSWER)
    result = getattr(client, case.method)(*case.args, **case.kwargs)

    request = wire.check_request(helmary, case)
    assert request.headers.get("X-Requested-By") == "qrn"
    assert request.headers.get("X-KQ-REST-CALL") == "true"

    assert type(result) is getattr(hly_api, case.result)
    assert result.api_client is client
    assert isinstance(result.response, requests.Response)
    assert result.response.json() == ANSWER
    return result


def refused(helmary, client, called, error=TypeError):
    """The call fails on its arguments, before anything is sent."""
    method, args, kwargs = called
    with pytest.raises(error):
        getattr(client, method)(*args, **kwargs)
    assert helmary.log == []


class Stop(Exception):
    """Raised by the get_params spy, so that the call ends before anything is sent."""


def check_handed(helmary, client, handed, called, parameters, exclusions):
    """The call hands get_params every argument by name, self first, and the exclusions."""
    method, args, kwargs = called
    with pytest.raises(Stop):
        getattr(client, method)(*args, **kwargs)
    [(given, excluded)] = handed
    assert given == dict(parameters, self=client)
    assert list(given) == ["self"] + list(parameters)
    assert excluded == exclusions and type(excluded) is type(exclusions)
    assert helmary.log == []


def check_order(order, signatures):
    """The members of `order` stand in this order in the client class (others between)."""
    names = list(vars(hly_api.ApiClient))
    assert [name for name in names if name in order] == order
    assert set(signatures) <= set(order)


def check_signature(name, signatures):
    """The member's parameters after self, its defaults and qualified name; returns it."""
    function = vars(hly_api.ApiClient)[name]
    parameters, defaults = signatures[name]
    assert list(inspect.signature(function).parameters) == ["self"] + parameters.split()
    assert function.__defaults__ == defaults
    assert function.__qualname__ == "ApiClient." + name
    return function
def transport_calls(monkeypatch, transport, response):
    """Replaces the client's transport method; returns the list of (positional, keyword)
    arguments it is called with."""
    calls = []

    def record(self, *positional, **named):
        calls.append((positional, named))
        return response

    monkeypatch.setattr(hly_api.ApiClient, transport, record)
    return calls
