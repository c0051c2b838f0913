"""The drawing as a person sees it: a screenshot of the page, its drawing
area checked by the project's picture checker against the projection, and
a digest of that area's device pixels, so that two pictures can be
compared bit for bit."""

import hashlib
import os
import subprocess
import time


def drawing_area(shot, left, top, width, height, ratio):
    """The device pixels of a box of width x height logical pixels at (left,
    top) of the page in the screenshot, as raw RGB."""
    r = float(ratio)
    x, y = int(left * r + 0.5), int(top * r + 0.5)
    w, h = int((left + width) * r + 0.5) - x, int((top + height) * r + 0.5) - y
    return subprocess.run(["convert", shot, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout


def look(browser, checker, work, presses, width, height, visible, ratio, seconds=3):
    """Looks, for as long as a person would, for the picture of the presses
    in the drawing area of width x height at the page's top left; gives
    whether it came, the checker's verdict, the digest of the area's pixels
    as last seen and the screenshot."""
    shot = os.path.join(work, "look.png")
    verdict, passed = "", False
    for _ in range(int(seconds * 10)):
        browser.screenshot(shot)
        subprocess.run(["convert", shot, "-alpha", "off", "-depth", "8", "ppm:" + shot + ".ppm"], check=True)
        result = subprocess.run([checker, shot + ".ppm", str(presses), str(width), str(height), str(visible),
                                 str(ratio)], capture_output=True, text=True)
        verdict = result.stdout.strip() or result.stderr.strip()
        if result.returncode == 0:
            passed = True
            break
        time.sleep(0.1)
    digest = hashlib.sha256(drawing_area(shot, 0, 0, width, height, ratio)).hexdigest()
    return passed, verdict, digest, shot
