"""The site on the loopback, as a server would give it: the folder it serves
can be changed between visits (serve()), named files can be made to fail
with an HTTP status of the test's choice, with no answer at all or with an
answer broken off, or be held back for a time, extra headers can be sent
with every answer, and each file's answers with its bytes are counted."""

import functools
import http.server
import os
import socket
import sys
import threading
import time

# The connection closed with no answer, as a network that fails gives it.
DROP = "drop"
# The answer begun in full, and the connection closed halfway through its
# bytes, as a network that fails during a download leaves it.
BREAK = "break"


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def __init__(self, *args, site, **kwargs):
        self.site = site
        super().__init__(*args, directory=site.directory, **kwargs)

    def send_head(self):
        name = os.path.basename(self.path.split("?")[0]) or "index.html"
        held = self.site.held.get(name)
        if held:
            time.sleep(held)
        # The folder and the failing files as the site serves them when the
        # answer is made, both at one moment: a browser may open a
        # connection while one version is served and ask over it once
        # another is, and the answer is still that of a single version.
        with self.site.lock:
            self.directory, failing = self.site.directory, dict(self.site.failing)
        status = failing.get(name)
        if status == DROP:
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return None
        if status == BREAK:
            path = self.translate_path(self.path)
            with open(path, "rb") as whole:
                data = whole.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[:len(data) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return None
        if status:
            self.send_error(status, "made to fail by the test")
            return None
        # Every answer in full: the base class would say "not modified" by
        # times of whole seconds, and a version made within the second of
        # the one before would pass for it.
        del self.headers["If-Modified-Since"]
        body = super().send_head()
        if body is not None and self.command == "GET":
            with self.site.lock:
                self.site.sent[name] = self.site.sent.get(name, 0) + 1
        return body

    def end_headers(self):
        for name, value in self.site.headers.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, *args):
        pass


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that closes a connection early is not a fault of the site.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


class LocalSite:
    """A folder served on 127.0.0.1 at a port of its own, until stop()."""

    def __init__(self, directory, headers=None):
        self.directory = directory
        # File name -> the HTTP status it answers with instead.
        self.failing = {}
        self.headers = dict(headers or {})
        # File name -> seconds its answer is held back.
        self.held = {}
        # File name -> how many times its bytes were sent (answers of 200 to
        # a GET; './' counts as index.html).
        self.sent = {}
        self.lock = threading.Lock()
        self._server = _Server(("127.0.0.1", 0),
                                                       functools.partial(_Handler, site=self))
        self.port = self._server.server_address[1]
        self.address = "http://127.0.0.1:%d/" % self.port
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def quiet(self, seconds, needs=None, longest=60):
        """Waits until the server has sent the file needed, and then nothing
        for the seconds; what it has sent by then."""
        before, still = None, 0
        for _ in range(longest * 10):
            with self.lock:
                now = dict(self.sent)
            still = still + 1 if now == before else 0
            before = now
            if still >= seconds * 10 and (needs is None or needs in now):
                return now
            time.sleep(0.1)
        raise RuntimeError("the server did not go quiet within %d s of the visit" % longest)

    def serve(self, directory, failing=None):
        """From now on serves the folder, with the files named failing, both
        at once for every answer."""
        with self.lock:
            self.directory, self.failing = directory, dict(failing or {})

    def stop(self):
        """Closes the port: from then on the page has no network."""
        if self._server:
            self._server.shutdown()
            self._server.server_close()
            self._server = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
