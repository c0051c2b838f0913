"""The page on a phone and in a narrow window, in Chromium's emulation of a
phone's screen with touch: where the viewport is narrower than the form,
the form takes the viewport's width in whole CSS pixels, the drawing area
and the button take it too, and the picture fits the box; the form keeps
its height. The page stays at a scale of 1 with no horizontal scroll, the
drawing shows in black and white alone, a tap on Rotate presses once, and
the picture equals a desktop window's of the same width and ratio. Turned
to landscape and back, the form follows the viewport's width up to its
own 360 pixels, as a window resized does.

    phone_test.py CHECKER SITE

Chromium alone of the three engines' drivers emulates a phone's screen
with touch; it takes a screen's width in whole CSS pixels.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import LocalSite, form_shown, open_browser  # noqa: E402
from harness.picture import drawing_area, look  # noqa: E402

CHECKER, SITE = sys.argv[1:3]
WORK = tempfile.mkdtemp()
FAILED = []
# Width and height in CSS pixels, and the ratio: small phones, and one of
# 1080 device pixels across at 2.625.
PHONES = [(320, 568, 2), (375, 667, 2), (412, 915, 2.625)]

LAYOUT = """var f = document.querySelector('.form'), c = f.querySelector('canvas'), b = f.querySelector('button');
var box = f.getBoundingClientRect(), button = b.getBoundingClientRect();
return {scale: window.visualViewport.scale, scrollWidth: document.documentElement.scrollWidth,
        innerWidth: window.innerWidth, scrollHeight: document.documentElement.scrollHeight,
        innerHeight: window.innerHeight, form: [box.width, box.height], canvas: [c.width, c.height],
        button: [button.left, button.top, button.width, button.height]};"""


def fail(why):
    print("FAIL: chromium: %s" % why, file=sys.stderr)
    FAILED.append(why)


def opened(browser, site, width, height, ratio, phone):
    browser.emulate(width, height, ratio, phone)
    browser.get(site.address)
    if not form_shown(browser, focused=False):
        raise RuntimeError("the form did not show on a screen %d pixels wide" % width)
    # Two frames on, as a person sees it laid out.
    browser.script("return new Promise(function (done) { requestAnimationFrame(function () {"
                   " requestAnimationFrame(function () { done(true); }); }); });")
    return browser.script(LAYOUT)


def check_layout(what, got, width, ratio):
    """The form as wide as the viewport up to 360, 400 high, on a canvas of
    the box's device pixels, the button across it, at a scale of 1 with no
    horizontal scroll."""
    wide = min(width, 360)
    device = int(wide * ratio + 0.5), int(360 * ratio + 0.5)
    wrong = []
    if got["scale"] != 1:
        wrong.append("the page is at a scale of %s" % got["scale"])
    if got["scrollWidth"] > got["innerWidth"]:
        wrong.append("it scrolls across: %d pixels wide in %d" % (got["scrollWidth"], got["innerWidth"]))
    if [round(v, 3) for v in got["form"]] != [wide, 400]:
        wrong.append("the form is %r, not %d x 400" % (got["form"], wide))
    if got["canvas"] != list(device):
        wrong.append("the canvas holds %r device pixels, not %r" % (got["canvas"], list(device)))
    if [round(v, 3) for v in got["button"]] != [0, 360, wide, 40]:
        wrong.append("the button lies at %r, not across the form below the drawing" % got["button"])
    if wrong:
        fail("%s: %s" % (what, "; ".join(wrong)))
        return False
    print("chromium: %s: the form %d x 400 at a scale of 1, %d pixels of %d wide, the button across it"
          % (what, wide, got["scrollWidth"], got["innerWidth"]))
    return True


def colours(shot, width, ratio):
    """How many colours the screenshot shows in the drawing area."""
    area = drawing_area(shot, 0, 0, width, 360, ratio)
    return len({area[k:k + 3] for k in range(0, len(area), 3)})


def picture(browser, what, presses, width, visible, ratio):
    passed, verdict, digest, shot = look(browser, CHECKER, WORK, presses, width, 360, visible, ratio)
    if not passed:
        kept = "/tmp/frustum-phone-%s-failure.png" % what.replace(" ", "-")
        shutil.copy(shot, kept)
        fail("%s: %s (screenshot kept as %s)" % (what, verdict, kept))
    return digest, shot


def on_phone(browser, site, width, height, ratio):
    what = "a phone %d pixels wide at %s" % (width, ratio)
    if not check_layout(what, opened(browser, site, width, height, ratio, True), width, ratio):
        return
    wide = min(width, 360)
    button = browser.script(LAYOUT)["button"]
    browser.tap(button[0] + button[2] / 2, button[1] + button[3] / 2)
    digest, shot = picture(browser, what + ", one tap", 1, wide, 360, ratio)
    seen = colours(shot, wide, ratio)
    if seen != 2:
        fail("%s: the drawing shows %d colours on screen, not black and white" % (what, seen))

    # The same width in a desktop window at the same ratio.
    if check_layout("a desktop window %d pixels wide at %s" % (width, ratio),
                    opened(browser, site, width, height, ratio, False), width, ratio):
        browser.key("Space")
        desktop, _ = picture(browser, "a desktop window %d wide" % width, 1, wide, 360, ratio)
        if desktop != digest:
            fail("%s: a tap gives another picture (%s) than a press in a desktop window of that width (%s)"
                 % (what, digest[:12], desktop[:12]))
        else:
            print("chromium: %s: one tap, in 2 colours on screen, is the desktop window's picture %s"
                  % (what, digest[:12]))


def turned(browser, site):
    """A phone 320 wide turned to landscape, 568 x 320, and back: the form
    grows to its own width and keeps its height, the page scrolling down;
    a tap then draws for the box it has."""
    opened(browser, site, 320, 568, 2, True)
    browser.emulate(568, 320, 2, True)
    got = browser.script("return new Promise(function (done) { requestAnimationFrame(function () {"
                         " requestAnimationFrame(function () { done(true); }); }); });") and browser.script(LAYOUT)
    if check_layout("turned to landscape, 568 x 320", got, 568, 2):
        if got["scrollHeight"] <= got["innerHeight"]:
            fail("turned to landscape, the page does not scroll down to the form's foot: %d of %d"
                 % (got["scrollHeight"], got["innerHeight"]))
        # Rotate lies below the fold: the page is scrolled to it, tapped, and
        # scrolled back to the drawing.
        top = browser.script("window.scrollTo(0, 100); return document.querySelector('.form button')"
                             ".getBoundingClientRect().top")
        browser.tap(180, top + 20)
        browser.script("window.scrollTo(0, 0)")
        picture(browser, "turned to landscape, one tap", 1, 360, 300, 2)
    browser.emulate(320, 568, 2, True)
    got = browser.script("return new Promise(function (done) { requestAnimationFrame(function () {"
                         " requestAnimationFrame(function () { done(true); }); }); });") and browser.script(LAYOUT)
    if check_layout("turned back to portrait, 320 x 568", got, 320, 2):
        browser.tap(160, 380)
        picture(browser, "turned back, a second tap", 2, 320, 360, 2)


def main():
    browser = open_browser("chromium", 900, 700, 1, WORK)
    site = LocalSite(SITE)
    try:
        for width, height, ratio in PHONES:
            on_phone(browser, site, width, height, ratio)
        turned(browser, site)
    finally:
        browser.quit()
        site.stop()


try:
    main()
except (RuntimeError, subprocess.CalledProcessError) as failure:
    fail(str(failure).splitlines()[0])
shutil.rmtree(WORK, ignore_errors=True)
if FAILED:
    sys.exit(1)
print("phone test passed in chromium")
