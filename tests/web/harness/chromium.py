"""Headless Chromium through chromedriver."""

import os
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

from .selenium_browser import SeleniumBrowser


# The least ratio that Chromium's command line sets: one below it is set as
# its DevTools protocol sets a screen's, before the first page.
FLAG_LEAST = 0.5


class Chromium(SeleniumBrowser):
    engine = "chromium"
    cannot = {}

    def __init__(self, width, height, ratio, work):
        options = Options()
        for argument in ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                         "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                         "--window-size=%d,%d" % (width, height),
                         "--force-device-scale-factor=%s" % max(float(ratio), FLAG_LEAST),
                         "--user-data-dir=" + tempfile.mkdtemp(dir=work)]:
            options.add_argument(argument)
        # Chromium's sandbox will not start as root; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.width, self.height = width, height
        super().__init__(webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                                          options=options))
        if float(ratio) < FLAG_LEAST:
            self.set_ratio(float(ratio))

    def set_ratio(self, ratio):
        if ratio is None:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        else:
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                        {"width": self.width, "height": self.height, "deviceScaleFactor": ratio,
                                         "mobile": False})

    def emulate(self, width, height, ratio, phone):
        """A screen of width x height CSS pixels at the ratio: a phone's, with
        touch and the browser's fit to the page's viewport, or a desktop
        window's."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": phone})
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": phone, "maxTouchPoints": 5})

    def tap(self, x, y):
        """One finger down and up at (x, y) of the viewport."""
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent",
                                    {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def console_problems(self):
        """The console's errors and warnings since the last call."""
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] in ("SEVERE", "WARNING")]

    def console_messages(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]

    def accessibility(self):
        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return [(n.get("role", {}).get("value"), n.get("name", {}).get("value"),
                 n.get("description", {}).get("value")) for n in tree if not n.get("ignored")]
