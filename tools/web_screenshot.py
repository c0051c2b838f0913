"""The README's picture of the page: the site served on the loopback, opened
in headless Chromium, pressed three times with Space, and the form captured
as the person sees it.

    web_screenshot.py SITE OUT.png
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from harness import LocalSite, form_shown, open_browser  # noqa: E402

if len(sys.argv) != 3:
    sys.exit("usage: web_screenshot.py SITE OUT.png")
site_dir, out = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp()
with LocalSite(site_dir) as site:
    browser = open_browser("chromium", 900, 700, 1, work)
    try:
        browser.get(site.address)
        if not form_shown(browser, focused=True):
            sys.exit("web_screenshot.py: the form did not show with its button focused")
        for _ in range(3):
            browser.key("Space")
        time.sleep(0.5)
        shot = os.path.join(work, "page.png")
        browser.screenshot(shot)
    finally:
        browser.quit()
# The form alone: its client area is 360 x 400 at the top left of the page.
subprocess.run(["convert", shot, "-crop", "360x400+0+0", "+repage", out], check=True)
