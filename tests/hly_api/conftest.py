"""A management server on loopback, a client for it, and servers that drop connections."""

import socket
import threading

import pytest

from sdk import hly_api

from hly_wire import Stop

@pytest.fixture
def helmary(httpserver):
    """The loopback management server."""
    return httpserver


@pytest.fixture
def client(helmary):
    return hly_api.ApiClient(helmary.url_for("/"), "admin", "s3cret-pw")


@pytest.fixture
def handed(monkeypatch):
    """What the methods hand get_params; the call stops there, so nothing is sent."""
    calls = []

    def spy(parameters, exclusions):
        calls.append((parameters, exclusions))
        raise Stop

    monkeypatch.setattr(hly_api, "get_params", spy)
    return calls


class DroppingServer:
    """A raw HTTP server on 127.0.0.1 that reads each request whole and then closes the
    first `drops` connections without answering; later ones get 200 with a JSON body."""

    def __init__(self, drops):
        self.drops = drops
        self.requests = []  # the raw bytes of every request, answered or not
        self._listener = socket.create_server(("127.0.0.1", 0))
        self._listener.settimeout(10)
        self.port = self._listener.getsockname()[1]
        self.url = "http://127.0.0.1:{}".format(self.port)
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._stopped = False
        self._thread.start()

    def _serve(self):
        while not self._stopped:
            try:
                connection, _ = self._listener.accept()
            except OSError:
                return
            with connection:
                if self._stopped:
                    return
                connection.settimeout(10)
                try:
                    request = self._read_request(connection)
                except OSError:
                    continue
                self.requests.append(request)
                if len(self.requests) <= self.drops:
                    continue
                body = b'{"answered": true}'
                connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                   b"Content-Length: %d\r\nConnection: close\r\n\r\n%s"
                                   % (len(body), body))

    @staticmethod
    def _read_request(connection):
        data = b""
        while b"\r\n\r\n" not in data:
            chunk = connection.recv(65536)
            if not chunk:
                return data
            data += chunk
        head, _, body = data.partition(b"\r\n\r\n")
        length = 0
        for line in head.split(b"\r\n")[1:]:
            name, _, value = line.partition(b":")
            if name.strip().lower() == b"content-length":
                length = int(value.strip())
        while len(body) < length:
            chunk = connection.recv(65536)
            if not chunk:
                break
            body += chunk
        return head + b"\r\n\r\n" + body

    def close(self):
        self._stopped = True
        try:  # wakes the accept() up
            socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
        except OSError:
            pass
        self._thread.join(5)
        self._listener.close()


@pytest.fixture
def dropping_server():
    """Makes DroppingServer(drops) instances and closes them after the test."""
    servers = []

    def make(drops=1):
        server = DroppingServer(drops)
        servers.append(server)
        return server

    yield make
    for server in servers:
        server.close()


@pytest.fixture
def stopped_server_url():
    """The URL of a loopback port nobody listens on any more."""
    with socket.create_server(("127.0.0.1", 0)) as listener:
        port = listener.getsockname()[1]
    return "http://127.0.0.1:{}".format(port)
