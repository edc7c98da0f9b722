"""Every public member of the management-server module is exercised by some table row or focused
test."""

from pathlib import Path

import exercised

from sdk import hly_api


def test_every_public_member_is_exercised():
    assert exercised.unexercised(hly_api, "sdk.hly_api", Path(__file__).parent) == []
