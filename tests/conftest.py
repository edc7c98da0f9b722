"""Fixtures shared by every client's tests: loopback servers and a fake clock."""

import os
import sys
from pathlib import Path

import pytest

# Shared helpers import by plain name (`import wire`, `from hly_wire import ...`): the tests
# folder and each module's folder hold them.
_TESTS = Path(__file__).resolve().parent
_FOLDERS = [_TESTS] + sorted(p for p in _TESTS.iterdir() if p.is_dir() and p.name[0] not in "._")
for _folder in _FOLDERS:
    if str(_folder) not in sys.path:
        sys.path.insert(0, str(_folder))

# Tests talk to 127.0.0.1 only: never let a proxy setting route them elsewhere.
os.environ["NO_PROXY"] = os.environ["no_proxy"] = "127.0.0.1,localhost"
for _name in ("HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "http_proxy", "https_proxy", "all_proxy"):
    os.environ.pop(_name, None)


@pytest.fixture(scope="session")
def httpserver_listen_address():
    return ("127.0.0.1", 0)


class FakeClock:
    """Stands in for time() and sleep(): sleeping moves the clock on at once."""

    def __init__(self, now=1_000_000.0):
        self.now = now
        self.sleeps = []

    def time(self):
        return self.now

    def sleep(self, seconds):
        self.sleeps.append(seconds)
        self.now += seconds


@pytest.fixture
def fake_clock(monkeypatch):
    """Patches `sleep` and `time` in sdk.utils and every loaded client module."""
    import sys

    clock = FakeClock()
    for name in ("sdk.utils", "sdk.gmill_api", "sdk.hly_api", "sdk.zorith_api", "sdk.ledra_api"):
        module = sys.modules.get(name)
        if module is None and name == "sdk.utils":
            import sdk.utils as module
        if module is not None and hasattr(module, "sleep"):  # the token clients never wait
            monkeypatch.setattr(module, "sleep", clock.sleep)
            monkeypatch.setattr(module, "time", clock.time)
    return clock
