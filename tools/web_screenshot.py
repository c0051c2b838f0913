"""The README's picture of the page: the site served on the loopback, opened
in headless Chromium, pressed three times with Space, and the form captured
as the person sees it.

    web_screenshot.py SITE OUT.png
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

site, out = sys.argv[1], sys.argv[2]
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=site))
threading.Thread(target=server.serve_forever, daemon=True).start()
options = Options()
for argument in ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--hide-scrollbars", "--window-size=360,400",
                 "--user-data-dir=" + tempfile.mkdtemp()]:
    options.add_argument(argument)
if hasattr(os, "geteuid") and os.geteuid() == 0:
    options.add_argument("--no-sandbox")
options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
driver = webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"), options=options)
driver.set_window_size(360, 400)
driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                       {"width": 360, "height": 400, "deviceScaleFactor": 1, "mobile": False})
driver.get("http://127.0.0.1:%d/" % server.server_address[1])
time.sleep(1.5)
for _ in range(3):
    ActionChains(driver).send_keys(Keys.SPACE).perform()
time.sleep(0.5)
driver.save_screenshot(out)
driver.quit()
server.shutdown()
