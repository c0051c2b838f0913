"""The site on the loopback, as a server would give it: the folder it serves
can be changed between visits, named files can be made to fail with an HTTP
status of the test's choice, and extra headers can be sent with every
answer."""

import functools
import http.server
import os
import sys
import threading


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def __init__(self, *args, site, **kwargs):
        self.site = site
        super().__init__(*args, directory=site.directory, **kwargs)

    def send_head(self):
        status = self.site.failing.get(os.path.basename(self.path.split("?")[0]))
        if status:
            self.send_error(status, "made to fail by the test")
            return None
        # Every answer in full: the base class would say "not modified" by
        # times of whole seconds, and a version made within the second of
        # the one before would pass for it.
        del self.headers["If-Modified-Since"]
        return super().send_head()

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
        self._server = _Server(("127.0.0.1", 0),
                                                       functools.partial(_Handler, site=self))
        self.port = self._server.server_address[1]
        self.address = "http://127.0.0.1:%d/" % self.port
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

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
