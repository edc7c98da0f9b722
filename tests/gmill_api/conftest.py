"""An engine on loopback and a client connected to it."""

import pytest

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
