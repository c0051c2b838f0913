"""The page follows a change of the system's colours: the drawing area that
nothing has been drawn on yet shows the form's own background before and
after forced colours come on, and after they go off again. Chromium alone
of the three engines' drivers can emulate forced colours.

    colours_test.py SITE
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import LocalSite, form_shown, open_browser  # noqa: E402

SITE = sys.argv[1]

# The form's face and the undrawn box, at a pixel well inside it.
LOOK = """
    var form = document.querySelector('.form');
    var canvas = form.querySelector('canvas');
    var face = getComputedStyle(form).backgroundColor.match(/\\d+/g).slice(0, 3).map(Number);
    var box = Array.from(canvas.getContext('2d').getImageData(10, 10, 1, 1).data.slice(0, 3));
    return {face: face, box: box};"""


def main():
    failed = []
    faces = []
    browser = open_browser("chromium", 900, 700, 1, tempfile.mkdtemp())
    try:
        with LocalSite(SITE) as site:
            browser.get(site.address)
            if not form_shown(browser, focused=False):
                raise RuntimeError("the form did not show")
            for forced in ["none", "active", "none"]:
                browser.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                               {"features": [{"name": "forced-colors", "value": forced}]})
                # The box shows the new colour at the next frame after the
                # change is heard: a second at most, as a person would see it.
                for _ in range(20):
                    time.sleep(0.05)
                    seen = browser.script(LOOK)
                    if seen["face"] == seen["box"]:
                        break
                faces.append(seen["face"])
                if seen["face"] != seen["box"]:
                    failed.append("forced colours %s: the form is %r, the undrawn box %r"
                                  % (forced, seen["face"], seen["box"]))
                else:
                    print("forced colours %s: the undrawn box and the form are both %r" % (forced, seen["face"]))
    finally:
        browser.quit()
    if faces[0] == faces[1]:
        failed.append("forced colours left the form's face %r: nothing was changed to follow" % faces[0])
    for why in failed:
        print("FAIL: " + why, file=sys.stderr)
    return 1 if failed else 0


sys.exit(main())
