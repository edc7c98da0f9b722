"""Every public member of the engine module is exercised by some table row or focused
test."""

from pathlib import Path

import exercised

from sdk import gmill_api


def test_every_public_member_is_exercised():
    assert exercised.unexercised(gmill_api, "sdk.gmill_api", Path(__file__).parent) == []
