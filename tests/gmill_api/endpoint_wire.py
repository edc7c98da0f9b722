"""Table rows for endpoint methods: one call and the one request it must put on the wire."""

from dataclasses import dataclass, field

import pytest
import requests
import wire
from wire import call  # noqa: F401 - the tables import it from here

from sdk import gmill_api

COMMAND_CLASSES = ("StartPipelineCommand", "StopPipelineCommand", "ValidateCommand",
                   "PreviewCommand", "ConnectionValidateCommand", "SnapshotCommand")

# What the engine answers unless a row says otherwise: it carries the ids that the
# preview and validation methods read.
ANSWER = {"previewerId": "pv-7", "pipelineId": "dyn-3", "status": "RUNNING"}


class Recorder:
    """Stands in for a command class and keeps its constructor arguments."""

    def __init__(self, *args):
        self.args = args


def record_commands(monkeypatch):
    """Binds a recording stand-in under each command class name of the module."""
    for name in COMMAND_CLASSES:
        monkeypatch.setattr(gmill_api, name, type(name, (Recorder,), {}), raising=False)


@dataclass
class Case(wire.Case):
    result: object = "Command"  # "Command", "json", or (command class, extra constructor args)
    answer: object = field(default_factory=lambda: dict(ANSWER))


def row(called, verb, path, **expected):
    return wire.row(Case, called, verb, path, **expected)


def run(engine, client, case):
    """Makes the call against the engine and checks the request and the result."""
    engine.expect_oneshot_request(case.path, method=case.verb).respond_with_json(case.answer)
    result = getattr(client, case.method)(*case.args, **case.kwargs)

    request = wire.check_request(engine, case)
    assert request.headers.get("X-Requested-By") == "gmill"

    if case.result == "json":
        assert result == case.answer
    elif case.result == "Command":
        assert type(result) is gmill_api.Command
        assert result.api_client is client
        assert isinstance(result.response, requests.Response)
        assert result.response.json() == case.answer
    else:
        command_class, extra = case.result
        assert type(result).__name__ == command_class
        assert result.args[0] is client
        assert isinstance(result.args[1], requests.Response)
        assert result.args[1].json() == case.answer
        assert result.args[2:] == tuple(extra)
    return result
