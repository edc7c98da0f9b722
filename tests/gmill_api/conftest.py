"""An engine on loopback and a client connected to it."""

import logging

import pytest
import requests
from werkzeug import Response

from sdk import gmill_api
from sdk.constants import ENGINE_AUTHENTICATION_METHOD_FORM

ENGINE_VERSION = "5.2.0"


@pytest.fixture
def engine(httpserver):
    """A loopback engine that answers the information read the constructor waits on."""
    httpserver.expect_request("/rest/v1/system/info").respond_with_json({"version": ENGINE_VERSION})
    return httpserver


@pytest.fixture
def client(engine):
    """A client with basic credentials; the engine's log is cleared after connecting."""
    api_client = gmill_api.ApiClient(engine.url_for("/"),
                                     authentication_method=ENGINE_AUTHENTICATION_METHOD_FORM,
                                     username="admin", password="admin")
    engine.clear_log()
    return api_client


PIPELINE = "/rest/v1/pipeline/p1"


class ScriptedEngine:
    """The loopback engine answering the reads of a wait in the order a test queues them."""

    def __init__(self, server, clock):
        self.server = server
        self.clock = clock

    def held(self, body):
        """A real engine answer carrying `body`, for a command to hold when it is built."""
        assert not self.server.ordered_handlers, "make held answers before queueing reads"
        self.server.expect_oneshot_request("/held").respond_with_json(body)
        response = requests.get(self.server.url_for("/held"))
        self.server.clear_log()
        return response

    def then(self, path, body=None, status=200, method="GET"):
        """Queue the answer to the next request, a GET (or `method`) of the pipeline's `path`."""
        handler = self.server.expect_ordered_request(PIPELINE + path, method=method)
        if isinstance(body, bytes):
            handler.respond_with_data(body, status)
        else:
            handler.respond_with_json(body, status)
        return self

    def always(self, path, body):
        """Answer every GET of `path` with `body`."""
        self.server.expect_request(PIPELINE + path, method="GET").respond_with_json(body)

    def always_empty(self, path):
        """Answer every GET of `path` with an empty body, each answer taking a second."""
        def answer(request):
            self.clock.now += 1
            return Response(b"")
        self.server.expect_request(PIPELINE + path, method="GET").respond_with_handler(answer)

    @property
    def asked(self):
        """The paths asked for, after the pipeline's own."""
        return [request.path[len(PIPELINE):] for request, _ in self.server.log]

    def all_answered(self):
        self.server.check_assertions()
        return not self.server.ordered_handlers


@pytest.fixture
def scripted(client, engine, fake_clock):
    return ScriptedEngine(engine, fake_clock)


class EngineLog:
    """The records the engine module's logger wrote."""

    def __init__(self, caplog):
        self.caplog = caplog

    @property
    def records(self):
        return [record for record in self.caplog.records if record.name == "sdk.gmill_api"]

    @property
    def messages(self):
        return [record.getMessage() for record in self.records]


@pytest.fixture
def logs(caplog):
    caplog.set_level(logging.DEBUG, logger="sdk.gmill_api")
    return EngineLog(caplog)
