"""An identity-platform server on loopback and a client for it."""

import pytest

from sdk import zorith_api

TOKEN = "tok-s3cret"


@pytest.fixture
def zorith(httpserver):
    """The loopback identity-platform server."""
    return httpserver


@pytest.fixture
def client(zorith):
    return zorith_api.ApiClient(zorith.url_for("/"), TOKEN)
