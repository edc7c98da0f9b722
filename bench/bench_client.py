"""Per-call cost of the clients against bare `requests`, on one loopback server, in one run.

    python bench/bench_client.py [calls]

Prints, for each case, the time per call of the client and of a bare requests.Session doing
the same request over loopback, and their ratio. Loopback timings drift with the machine's
load, so each case also measures the client's own work per call with the session replaced by a
stub that answers at once, and prints it as a share of the bare requests call. Last comes the
import time of the client modules.
"""

import json
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import requests

from sdk import gmill_api
from sdk.constants import ENGINE_AUTHENTICATION_METHOD_FORM

INFO = json.dumps({"version": "5.2.0", "builtBy": "bench"}).encode()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def _answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(INFO)))
        self.end_headers()
        self.wfile.write(INFO)

    do_GET = do_POST = do_PUT = do_DELETE = _answer

    def log_message(self, *args):
        pass


def timed(function, calls):
    start = time.perf_counter()
    for _ in range(calls):
        function()
    return (time.perf_counter() - start) / calls


def compare(name, client_call, bare_call, calls, rounds=5):
    # Interleaved rounds, best of each, so that drift of the machine hits both alike.
    client_best = bare_best = float("inf")
    for _ in range(rounds):
        bare_best = min(bare_best, timed(bare_call, calls))
        client_best = min(client_best, timed(client_call, calls))
    print("{:<28} client {:8.1f} us   requests {:8.1f} us   ratio {:.3f}".format(
        name, client_best * 1e6, bare_best * 1e6, client_best / bare_best))


class StubResponse:
    status_code = 200
    content = INFO

    def raise_for_status(self):
        pass

    def json(self):
        return json.loads(INFO)


class StubSession:
    """Answers every request at once: what remains is the client's own work."""

    headers = {}

    def get(self, url, params=None):
        return StubResponse()

    def post(self, url, params=None, data=None, files=None, headers=None):
        return StubResponse()


def own_cost(name, client, call, bare_call, calls, shared=None):
    """`shared`: work the bare call does as well (such as encoding the body), taken out."""
    session = client.session
    client.session = StubSession()
    try:
        own = min(timed(call, calls * 5) for _ in range(5))
    finally:
        client.session = session
    if shared is not None:
        own -= min(timed(shared, calls * 5) for _ in range(5))
    bare = min(timed(bare_call, calls) for _ in range(3))
    print("{:<28} own work {:6.1f} us per call = {:.2%} of a bare requests call".format(
        name, own * 1e6, own / bare))


def import_time(statement):
    """Seconds from the last `t = time.perf_counter()` of `statement` (or its start) on."""
    code = "import time; t = time.perf_counter(); {}; print(time.perf_counter() - t)".format(
        statement)
    runs = [float(subprocess.check_output([sys.executable, "-c", code])) for _ in range(5)]
    return min(runs)


def main():
    calls = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:{}".format(server.server_address[1])

    client = gmill_api.ApiClient(base, authentication_method=ENGINE_AUTHENTICATION_METHOD_FORM,
                                 username="admin", password="admin")
    bare = requests.Session()
    bare.auth = ("admin", "admin")
    bare.headers.update(gmill_api.REQUIRED_HEADERS)
    info_url = base + "/rest/v1/system/info"
    document = {"pipelineId": "p1", "stages": [{"name": "s%d" % i} for i in range(20)]}

    def bare_info():
        response = bare.get(info_url, params={})
        response.raise_for_status()
        return response.json() if response.content else {}

    def bare_post():
        response = bare.post(base + "/rest/v1/pipeline/p1", params={}, data=json.dumps(document),
                             files=None, headers=None)
        response.raise_for_status()
        return response

    client_post = lambda: client._post("/v1/pipeline/p1", data=document)  # noqa: E731
    compare("get_gmill_info (GET)", client.get_gmill_info, bare_info, calls)
    compare("_post JSON body (POST)", client_post, bare_post, calls)
    own_cost("get_gmill_info (GET)", client, client.get_gmill_info, bare_info, calls)
    own_cost("_post JSON body (POST)", client, client_post, bare_post, calls,
             shared=lambda: json.dumps(document))

    # The client modules' own share: imported after the HTTP library is already loaded.
    for module in ("sdk.gmill_api", "sdk.hly_api"):
        total = import_time("import " + module)
        own = import_time("import requests, urllib3; t = time.perf_counter(); import " + module)
        print("import {:<22} {:6.1f} ms in all, {:5.1f} ms of it the module's own".format(
            module, total * 1e3, own * 1e3))
    server.shutdown()


if __name__ == "__main__":
    main()
