"""A handler that fails stops the page: the page says so in one line in place
of the form, and the console carries the message. A failing OnClick fails at
the first press; a failing OnCreate before the form shows.

    failure_page_test.py CLICK_SITE CREATE_SITE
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
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


def check(site, handler):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    options = Options()
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--user-data-dir=" + tempfile.mkdtemp()]:
        options.add_argument(argument)
    # Chromium's sandbox will not start as root; users are not root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                              options=options)
    want = "frustum: the %s handler failed" % handler
    try:
        driver.get("http://127.0.0.1:%d/" % server.server_address[1])
        time.sleep(1)
        if handler == "click":
            ActionChains(driver).send_keys(Keys.SPACE).perform()
        for _ in range(50):
            line = driver.execute_script("var f = document.getElementById('failure');"
                                         "return f.hidden ? null : f.textContent;")
            if line:
                break
            time.sleep(0.1)
        forms = driver.execute_script("return document.querySelectorAll('.form').length")
        console = [e["message"] for e in driver.get_log("browser") if want in e["message"]]
        if line != want or forms != 0 or not console:
            print("FAIL: %s: the page says %r with %d forms left, the console %r" % (handler, line, forms, console),
                  file=sys.stderr)
            return False
        print("%s: the page says %r in place of the form, and so does the console" % (handler, line))
        return True
    finally:
        driver.quit()
        server.shutdown()


ok = check(sys.argv[1], "click") & check(sys.argv[2], "create")
sys.exit(0 if ok else 1)
