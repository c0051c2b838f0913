"""A press in the page against the floor page, in headless Chromium, at box
sizes of 360 x 360, 1000 x 1000 and 1920 x 1080: each round times a batch
of presses dispatched by the page's own script (button.click()), from before
the first to the frame after the last, in the program's page and then in the
floor's (bench/web/floor.html), every other round the other way round. Also
the time to the first picture against a page with an empty canvas and a
button (first contentful paint), and the sizes of the .wasm and .js.

    web_press.py SITE [ROUNDS [PRESSES]]
"""

import functools
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

SITE = sys.argv[1]
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 15
PRESSES = int(sys.argv[3]) if len(sys.argv) > 3 else 30
HERE = os.path.dirname(os.path.abspath(__file__))


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def main():
    root = tempfile.mkdtemp()
    shutil.copytree(SITE, os.path.join(root, "site"))
    for name in ("floor.html", "floor.js"):
        shutil.copy(os.path.join(HERE, "web", name), os.path.join(root, "site", name))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Quiet, directory=os.path.join(root, "site")))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = "http://127.0.0.1:%d/" % server.server_address[1]

    def browser():
        options = Options()
        for argument in ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--window-size=2000,1200",
                         "--user-data-dir=" + tempfile.mkdtemp(dir=root)]:
            options.add_argument(argument)
        # Chromium's sandbox will not start as root; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        return webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                                options=options)

    program, floor = browser(), browser()
    batch = """
        var done = arguments[arguments.length - 1], n = arguments[0];
        var button = document.querySelector('.form button');
        requestAnimationFrame(function () {
          var start = performance.now();
          for (var k = 0; k < n; ++k) button.click();
          requestAnimationFrame(function () { requestAnimationFrame(function () {
            done((performance.now() - start) * 1000 / n); }); });
        });"""
    size = """
        var form = document.querySelector('.form');
        form.style.width = arguments[0] + 'px';
        form.style.height = (arguments[1] + 40) + 'px';"""
    wait = "var done = arguments[0]; var k = function () { if (document.querySelector('.form canvas')) " \
           "requestAnimationFrame(function () { done(true); }); else setTimeout(k, 20); }; k();"
    print("| box | press, µs a press (median of %d batches of %d) | floor page, µs | ratio | target |" % (ROUNDS, PRESSES))
    print("|---|---|---|---|---|")
    for w, h in ((360, 360), (1000, 1000), (1920, 1080)):
        program.get(base)
        floor.get(base + "floor.html")
        for driver in (program, floor):
            driver.execute_async_script(wait)
            driver.execute_script(size, w, h)
            driver.execute_async_script(batch, 3)
        p, f = [], []
        for r in range(ROUNDS):
            pair = [(program, p), (floor, f)] if r % 2 == 0 else [(floor, f), (program, p)]
            for driver, into in pair:
                into.append(driver.execute_async_script(batch, PRESSES))
        mp, mf = statistics.median(p), statistics.median(f)
        print("| %d × %d | %.1f | %.1f | %.2f | ≤ 1.5 |" % (w, h, mp, mf, mp / mf))

    first = """
        var done = arguments[0], tries = 0;
        var look = function () {
          var e = performance.getEntriesByName('first-contentful-paint');
          if (e.length || ++tries > 100) done(e.length ? e[0].startTime : -1); else setTimeout(look, 20);
        };
        look();"""
    fp, ff = [], []
    for r in range(ROUNDS):
        for driver, url, into in ((program, base, fp), (floor, base + "floor.html?empty", ff)):
            driver.get(url)
            driver.execute_async_script(wait)
            into.append(driver.execute_async_script(first))
    print()
    print("| time to the first picture, ms | page: %.1f | page with an empty canvas and a button: %.1f | ratio %.2f |"
          % (statistics.median(fp), statistics.median(ff), statistics.median(fp) / statistics.median(ff)))
    js, wasm = (os.path.getsize(os.path.join(SITE, n)) for n in ("frustum.js", "frustum.wasm"))
    print("| size, bytes | frustum.wasm %d + frustum.js %d = %d | target ≤ 300 KB (307,200) |" % (wasm, js, wasm + js))
    program.quit()
    floor.quit()
    server.shutdown()
    shutil.rmtree(root, ignore_errors=True)


main()
