"""The page in headless Chromium, as a person meets it: the site is served on
the loopback, pressed with the keyboard and the mouse, and its screenshots
are checked by the project's picture checker against the projection.

    page_test.py CHECKER SITE

Checks the title, the pictures after 1, 2, 30 and 31 presses, a change of
the ratio, a resize by the form's lower-right corner, device scales 1, 1.5
and 2, what a screen reader is told, a console without errors, and a reload
without a network.
"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

CHECKER, SITE = sys.argv[1], sys.argv[2]
WORK = tempfile.mkdtemp()
FAILED = []


def fail(why):
    print("FAIL: " + why, file=sys.stderr)
    FAILED.append(why)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


def serve():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(QuietHandler, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(scale, width=900, height=700):
    options = Options()
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                     "--window-size=%d,%d" % (width, height), "--force-device-scale-factor=%s" % scale,
                     "--user-data-dir=" + tempfile.mkdtemp(dir=WORK)]:
        options.add_argument(argument)
    # Chromium's sandbox will not start as root; users are not root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(shutil.which("chromedriver") or "/usr/bin/chromedriver"),
                            options=options)


def open_page(driver, address):
    driver.get(address)
    for _ in range(100):
        if driver.execute_script("return document.querySelector('.form canvas') !== null && "
                                 "document.activeElement && document.activeElement.tagName === 'BUTTON'"):
            return
        time.sleep(0.1)
    fail("the form did not show with its button focused")


def expect_picture(driver, presses, width, height, visible, ratio, what):
    verdict = ""
    for _ in range(30):
        shot = os.path.join(WORK, "shot.png")
        driver.save_screenshot(shot)
        subprocess.run(["convert", shot, "-depth", "8", "ppm:" + shot + ".ppm"], check=True)
        result = subprocess.run([CHECKER, shot + ".ppm", str(presses), str(width), str(height), str(visible),
                                 str(ratio)], capture_output=True, text=True)
        verdict = result.stdout.strip() or result.stderr.strip()
        if result.returncode == 0:
            print("%s: %s" % (what, verdict))
            return
        time.sleep(0.1)
    shutil.copy(os.path.join(WORK, "shot.png"), "/tmp/frustum-page-failure.png")
    fail("%s: %s (screenshot kept as /tmp/frustum-page-failure.png)" % (what, verdict))


def key(driver, name):
    ActionChains(driver).send_keys(name).perform()


def errors(driver):
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def main():
    server = serve()
    address = "http://127.0.0.1:%d/" % server.server_address[1]

    driver = browser(1)
    try:
        open_page(driver, address)
        if driver.title != "Form1":
            fail("the title is %r, not 'Form1'" % driver.title)
        # Before any press the drawing area shows the form's background.
        face = driver.execute_script(
            "var p = document.createElement('div'); p.style.backgroundColor = 'ButtonFace';"
            "document.body.appendChild(p); var c = getComputedStyle(p).backgroundColor; p.remove(); return c;")
        shot = os.path.join(WORK, "before.png")
        driver.save_screenshot(shot)
        seen = subprocess.run(["convert", shot, "-crop", "1x1+100+100", "-depth", "8", "-format",
                               "rgb(%[fx:int(255*r)], %[fx:int(255*g)], %[fx:int(255*b)])", "info:"],
                              capture_output=True, text=True, check=True).stdout.strip()
        if seen != face:
            fail("before any press the drawing area shows %s, not the form's background %s" % (seen, face))
        else:
            print("before any press: the form's background, %s" % face)
        # Space, a click, Enter: each presses the button, which has the focus.
        key(driver, Keys.SPACE)
        expect_picture(driver, 1, 360, 360, 360, 1, "1 press (Space)")
        driver.find_element("css selector", ".form button").click()
        expect_picture(driver, 2, 360, 360, 360, 1, "2 presses (a click)")
        driver.execute_script("for (var k = 0; k < 28; ++k) document.querySelector('.form button').click();")
        expect_picture(driver, 30, 360, 360, 360, 1, "30 presses")
        key(driver, Keys.ENTER)
        expect_picture(driver, 31, 360, 360, 360, 1, "31 presses (Enter)")

        # The ratio changes, as a zoom or a move to another screen changes it:
        # the canvas is drawn again in the new device pixels, with no press.
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 900, "height": 700, "deviceScaleFactor": 2, "mobile": False})
        expect_picture(driver, 31, 360, 360, 360, 2, "31 presses, once the ratio is 2")
        backing = driver.execute_script("return document.querySelector('.form canvas').width")
        if backing != 720:
            fail("at a ratio of 2 the canvas holds %r device pixels across, not 720" % backing)
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        expect_picture(driver, 31, 360, 360, 360, 1, "31 presses, back at a ratio of 1")

        # What a screen reader is told.
        tree = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        said = [(n.get("role", {}).get("value"), n.get("name", {}).get("value"),
                 n.get("description", {}).get("value")) for n in tree if not n.get("ignored")]
        image = [s for s in said if s[0] in ("img", "image")]
        if not image or image[0][1] != "Wireframe frustum" or "square frustum" not in (image[0][2] or ""):
            fail("the drawing is not an image named 'Wireframe frustum' with its description: %r" % said)
        elif ("button", "Rotate") not in [(s[0], s[1]) for s in said]:
            fail("no button named 'Rotate' in %r" % said)
        else:
            print("a screen reader is told: %r and a button 'Rotate'" % (image[0],))

        # Taller by more than wider, by the form's lower-right corner: the
        # button covers the lower part of the drawing, the fit size is the
        # new width.
        form = driver.find_element("css selector", ".form")
        ActionChains(driver).move_to_element_with_offset(form, 178, 198).click_and_hold() \
            .move_by_offset(40, 60).move_by_offset(20, 40).release().perform()
        size = driver.execute_script("var r = document.querySelector('.form canvas').getBoundingClientRect();"
                                     "return [Math.round(r.width), Math.round(r.height)];")
        if size[0] <= 360 or size[1] <= size[0]:
            fail("dragging the corner gave a box of %r" % size)
        else:
            key(driver, Keys.SPACE)
            expect_picture(driver, 32, size[0], size[1], 360, 1,
                           "a press after resizing to a %d x %d box" % tuple(size))

        found = errors(driver)
        if found:
            fail("the console has errors: %r" % found)

        # Offline: once the service worker holds the site, the page loads and
        # presses with the network cut.
        driver.execute_async_script("var done = arguments[0];"
                                    "navigator.serviceWorker.ready.then(function () { done(true); });")
        driver.refresh()
        open_page(driver, address)
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                               {"offline": True, "latency": 0, "downloadThroughput": 0, "uploadThroughput": 0})
        driver.refresh()
        open_page(driver, address)
        key(driver, Keys.SPACE)
        expect_picture(driver, 1, 360, 360, 360, 1, "offline, 1 press after a reload")
    finally:
        driver.quit()

    # Other device scales: the line rule, nothing grey.
    for scale in ("1.5", "2"):
        driver = browser(scale)
        try:
            open_page(driver, address)
            key(driver, Keys.SPACE)
            key(driver, Keys.SPACE)
            expect_picture(driver, 2, 360, 360, 360, scale, "2 presses at a device scale of " + scale)
            found = errors(driver)
            if found:
                fail("the console has errors at a scale of %s: %r" % (scale, found))
        finally:
            driver.quit()

    server.shutdown()
    shutil.rmtree(WORK, ignore_errors=True)
    if FAILED:
        sys.exit(1)
    print("page test passed")


main()
