"""Deep recursion through native members raises RecursionError instead of crashing."""

import subprocess
import sys
import textwrap

import pytest

CLIENT = """
import sys, threading
from sdk.hly_api import ApiClient

def report(run):
    try:
        run()
    except RecursionError:
        print("RecursionError")

class CallingBack:
    # A session whose read calls back into the client.
    def get(self, url, params=None):
        return client.get_job("j")
"""

SHAPES = {
    # The error check is the read itself: native members only, calling one another.
    "native-only": """
class Session:
    def get(self, url, params=None):
        return object()

class Client(ApiClient):
    _handle_http_error = ApiClient.get_job

client = Client("http://x", "u", "p")
client.session = Session()
report(lambda: client.get_job("j"))
""",
    # A session that calls back into the client, under a raised recursion limit.
    "raised-limit": """
sys.setrecursionlimit(5000)
client = ApiClient("http://x", "u", "p")
client.session = CallingBack()
report(lambda: client.get_job("j"))
""",
    # A limit the main thread's stack cannot hold: only the stack check stops it.
    "limit-beyond-the-stack": """
sys.setrecursionlimit(10 ** 6)
client = ApiClient("http://x", "u", "p")
client.session = CallingBack()
report(lambda: client.get_job("j"))
""",
    # The same at the default limit in a thread with a small stack.
    "small-thread-stack": """
client = ApiClient("http://x", "u", "p")
client.session = CallingBack()
threading.stack_size(1 << 20)
thread = threading.Thread(target=report, args=(lambda: client.get_job("j"),))
thread.start()
thread.join()
""",
}


@pytest.mark.parametrize("shape", list(SHAPES))
def test_runaway_recursion_raises_recursion_error(shape):
    script = textwrap.dedent(CLIENT) + SHAPES[shape]
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          timeout=120)
    assert (done.returncode, done.stdout) == (0, "RecursionError\n"), done.stderr


def test_a_small_thread_stack_still_serves_ordinary_calls():
    # The stack check must leave room for calls that do not recurse.
    script = textwrap.dedent(CLIENT) + """
class Session:
    def get(self, url, params=None):
        raise LookupError("sent")

def call():
    try:
        client = ApiClient("http://x", "u", "p")
        client.session = Session()
        client.get_job("j")
    except LookupError:
        print("sent")

threading.stack_size(256 * 1024)
thread = threading.Thread(target=call)
thread.start()
thread.join()
"""
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          timeout=120)
    assert (done.returncode, done.stdout) == (0, "sent\n"), done.stderr
