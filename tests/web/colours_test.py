"""The page follows a change of the system's colours: the drawing area that
nothing has been drawn on yet shows the form's own background before and
after forced colours come on, as the browser emulates them, and after they
go off again.

    colours_test.py SITE
"""

import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

SITE = sys.argv[1]


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    options = Options()
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--window-size=900,700",
                     "--user-data-dir=" + tempfile.mkdtemp()]:
        options.add_argument(argument)
    # Chromium's sandbox will not start as root; users are not root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    failed = []
    try:
        driver.get("http://127.0.0.1:%d/" % server.server_address[1])
        for _ in range(100):
            if driver.execute_script("return document.querySelector('.form canvas') !== null"):
                break
            time.sleep(0.1)
        faces = []
        for forced in ["none", "active", "none"]:
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                   {"features": [{"name": "forced-colors", "value": forced}]})
            seen = None
            # The canvas shows the new colour at the next frame after the
            # change is heard; a second at most, as a person would see it.
            for _ in range(20):
                time.sleep(0.05)
                seen = driver.execute_script("""
                    var form = document.querySelector('.form');
                    var canvas = form.querySelector('canvas');
                    var face = getComputedStyle(form).backgroundColor.match(/\\d+/g).slice(0, 3).map(Number);
                    var box = Array.from(canvas.getContext('2d').getImageData(10, 10, 1, 1).data.slice(0, 3));
                    return {face: face, box: box};""")
                if seen["face"] == seen["box"]:
                    break
            faces.append(seen["face"])
            if seen["face"] != seen["box"]:
                failed.append("forced colours %s: the form is %r, the undrawn box %r" % (forced, seen["face"], seen["box"]))
            else:
                print("forced colours %s: the undrawn box and the form are both %r" % (forced, seen["face"]))
        if len(faces) == 3 and faces[0] == faces[1]:
            failed.append("forced colours left the form's face %r: nothing was changed to follow" % faces[0])
    finally:
        driver.quit()
        server.shutdown()
    for why in failed:
        print("FAIL: " + why, file=sys.stderr)
    return 1 if failed else 0


sys.exit(main())
