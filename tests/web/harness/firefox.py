"""Headless Firefox ESR, through puppeteer-core over WebDriver BiDi, in
node: the bridge beside this file runs each request and answers it."""

import json
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# Installed by tools/ensure-node-modules.sh from the lock file.
NODE_MODULES = os.path.join(HERE, "..", "..", "..", "build", "node", "node_modules")
# Each name as keys held down in turn, the last one pressed.
_KEYS = {"Space": [" "], "Enter": ["Enter"], "Tab": ["Tab"], "Shift+Tab": ["Shift", "Tab"]}


class Firefox:
    engine = "firefox"
    cannot = {
        "accessibility": "puppeteer's accessibility tree needs the DevTools protocol, which Firefox does not speak",
    }

    def __init__(self, width, height, ratio, work):
        if not os.path.isdir(os.path.join(NODE_MODULES, "puppeteer-core")):
            raise RuntimeError("puppeteer-core is not installed in %s: run tools/ensure-node-modules.sh"
                               % os.path.normpath(NODE_MODULES))
        self._bridge = subprocess.Popen(
            ["node", os.path.join(HERE, "firefox_bridge.js"), shutil.which("firefox-esr") or "/usr/bin/firefox-esr",
             tempfile.mkdtemp(dir=work), str(width), str(height), str(ratio)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            env=dict(os.environ, NODE_PATH=os.path.normpath(NODE_MODULES), MOZ_CRASHREPORTER_DISABLE="1"))
        started = self._read()
        if not started.get("ready"):
            self._bridge.wait()
            raise RuntimeError(started.get("error", "Firefox did not start"))

    def _read(self):
        line = self._bridge.stdout.readline()
        if not line:
            raise RuntimeError("Firefox's bridge ended")
        return json.loads(line)

    def _call(self, op, *args):
        self._bridge.stdin.write(json.dumps({"op": op, "args": list(args)}) + "\n")
        self._bridge.stdin.flush()
        answer = self._read()
        if "error" in answer:
            raise RuntimeError("Firefox, %s: %s" % (op, answer["error"]))
        return answer["value"]

    def get(self, url):
        self._call("get", url)

    def new_tab(self):
        """Goes on in a fresh tab, and closes the one before."""
        self._call("newTab")

    def refresh(self):
        self._call("reload")

    @property
    def title(self):
        return self._call("title")

    def script(self, body, *args):
        return self._call("script", body, list(args))

    def screenshot(self, path):
        self._call("screenshot", path)

    def key(self, name):
        self._call("key", *_KEYS[name])

    def click(self, selector):
        self._call("click", selector)

    def drag(self, x, y, steps):
        self._call("drag", x, y, [list(step) for step in steps])

    def set_ratio(self, ratio):
        self._call("ratio", 1 if ratio is None else ratio)

    def console_errors(self):
        return self._call("errors")

    def console_messages(self):
        return self._call("messages")

    def console_problems(self):
        """The console's errors and warnings since the last call."""
        return self._call("problems")

    def quit(self):
        try:
            self._call("quit")
        finally:
            self._bridge.stdin.close()
            self._bridge.wait(timeout=30)
