"""In a subinterpreter the client modules refuse to load instead of hanging."""

import importlib.util
import subprocess
import sys
import textwrap

import pytest

API = next((name for name in ("_interpreters", "_xxsubinterpreters")
            if importlib.util.find_spec(name)), None)

pytestmark = pytest.mark.skipif(API is None, reason="no subinterpreter API")

SCRIPT = """
import {api} as interpreters
{before}
interpreter = interpreters.create()
code = '''
import os
try:
    import sdk.{module} as client
    try:
        client.ApiClient("http://x", "u", "p").get_job("..")
    except ValueError:
        os.write(1, b"worked\\\\n")
except ImportError as error:
    os.write(1, ("refused: %s\\\\n" % error).encode())
'''
try:
    interpreters.run_string(interpreter, code)
finally:
    interpreters.destroy(interpreter)
"""


@pytest.mark.parametrize("module", ["hly_api", "gmill_api"])
@pytest.mark.parametrize("loaded_in_main", [False, True], ids=["fresh", "loaded-in-main"])
def test_import_in_a_subinterpreter_is_refused_clearly(module, loaded_in_main):
    before = "import sdk.{}".format(module) if loaded_in_main else ""
    script = textwrap.dedent(SCRIPT).format(api=API, module=module, before=before)
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 0, done.stderr
    # Ours, or from 3.12 on the import system's own when the subinterpreter has its own GIL.
    assert done.stdout.startswith("refused: ") and "subinterpreter" in done.stdout
    assert "sdk.{}".format(module) in done.stdout
