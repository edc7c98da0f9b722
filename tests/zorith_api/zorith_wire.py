"""Table rows for identity-platform endpoint methods: one call and the one request it must put
on the wire, and the Command it must give back."""

import pytest
import requests
import wire
from wire import call  # noqa: F401 - the tables import it from here

from sdk import zorith_api

ANSWER = {"id": "x1"}
SEC = "/api/security/v3"


def row(called, verb, path, **expected):
    return wire.row(wire.Case, called, verb, path, **expected)


def run(server, client, case, module=zorith_api, requested_by="Zorith"):
    """Makes the call against the loopback server and checks the request and the result."""
    server.expect_oneshot_request(case.path, method=case.verb).respond_with_json(ANSWER)
    result = getattr(client, case.method)(*case.args, **case.kwargs)

    request = wire.check_request(server, case)
    assert request.headers.get("X-Requested-By") == requested_by
    assert request.headers.get("X-KQ-REST-CALL") == "true"

    assert type(result) is module.Command
    assert result.api_client is client
    assert isinstance(result.response, requests.Response)
    assert result.response.json() == ANSWER
    return result


def refused(server, client, called, error=TypeError):
    """The call fails before anything is sent."""
    method, args, kwargs = called
    with pytest.raises(error):
        getattr(client, method)(*args, **kwargs)
    assert server.log == []
