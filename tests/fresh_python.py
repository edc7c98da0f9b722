"""Running code in a new interpreter, for what only a fresh process shows (what loading does)."""

import os
import subprocess
import sys
import textwrap


def run_python(code, path=None):
    """Runs `code` with `path` (when given) as PYTHONPATH and working folder."""
    env = dict(os.environ)
    if path is not None:
        env["PYTHONPATH"] = path
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], env=env,
                          capture_output=True, text=True, cwd=path or "/")
