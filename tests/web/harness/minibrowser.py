"""WebKitGTK's MiniBrowser as a person runs it, not under its driver: a
session of its own that keeps its data and its HTTP cache in a profile
under the test's folder, as a browser's user has them, and that writes
every line of its console to its standard output, which is read here. The
driver's session is ephemeral, and WebKit neither keeps an HTTP cache for
it nor writes its console anywhere. Keys go to the window through xdotool,
on the X server of DISPLAY."""

import os
import subprocess
import tempfile
import time

from .webkit import MINIBROWSERS


class MiniBrowser:
    def __init__(self, address, work, profile=None):
        if not os.environ.get("DISPLAY"):
            raise RuntimeError("WebKitGTK's MiniBrowser needs an X server: DISPLAY is not set")
        if not MINIBROWSERS:
            raise RuntimeError("WebKitGTK's MiniBrowser is not installed (Debian's libwebkit2gtk-4.1-0)")
        # The same profile again is the same user's browser on a later visit.
        self.profile = profile or tempfile.mkdtemp(dir=work)
        self._console = tempfile.NamedTemporaryFile(dir=work, suffix=".console", delete=False)
        env = dict(os.environ, GDK_BACKEND="x11", XDG_CACHE_HOME=os.path.join(self.profile, "cache"),
                   XDG_DATA_HOME=os.path.join(self.profile, "data"),
                   XDG_CONFIG_HOME=os.path.join(self.profile, "config"))
        self._process = subprocess.Popen([MINIBROWSERS[0], "--enable-write-console-messages-to-stdout=true", address],
                                         stdout=self._console, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                         env=env)
        self.window = None
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self._process.pid)],
                                   capture_output=True, text=True).stdout.split()
            if found:
                self.window = found[-1]
                break
            time.sleep(0.1)
        if self.window is None:
            self.stop()
            raise RuntimeError("MiniBrowser showed no window within 10 s")

    def keys(self, *names):
        """Each key in turn, as a person types it into the window."""
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)
        for name in names:
            subprocess.run(["xdotool", "key", name], check=True)
            time.sleep(0.3)

    def resize(self, width, height):
        subprocess.run(["xdotool", "windowsize", "--sync", self.window, str(width), str(height)], check=True)

    def stop(self):
        """Ends the browser; the lines of its console, all but the blank."""
        if self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._console.close()
        with open(self._console.name, errors="replace") as written:
            return [line.rstrip("\n") for line in written if line.strip()]


def console_problems(lines):
    """The console's errors and warnings among the browser's lines."""
    return [line for line in lines if "CONSOLE" in line and (" ERROR " in line or " WARN" in line)]
