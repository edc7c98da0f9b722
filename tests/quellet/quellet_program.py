"""The installed quellet program, run as a user runs it."""

import os
import shutil
import subprocess
import sys
import sysconfig

# The console script of this interpreter's environment.
QUELLET = os.path.join(sysconfig.get_path("scripts"), "quellet")
if not os.path.exists(QUELLET):
    QUELLET = shutil.which("quellet")


def program(*argv, optimize=False, **options):
    """Runs the program (optionally under python -O) without a terminal."""
    command = [sys.executable, *(["-O"] if optimize else []), QUELLET, *argv]
    options.setdefault("stdin", subprocess.DEVNULL)
    return subprocess.run(command, capture_output=True, text=True, timeout=60,
                          start_new_session=True, **options)
