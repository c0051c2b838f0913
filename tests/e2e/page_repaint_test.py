"""What the page puts on its canvas on a press of Rotate, in Chromium or
Firefox, at ratios of 0.5, 0.75, 1, 1.25, 1.5 and 2: every press after the
first puts one rectangle, which covers well under half of the canvas. In
Chromium it holds every device pixel of the canvas that changed and reaches
little beyond them. Firefox copies its whole canvas before a put of part of
it, so there the press fills the whole canvas white first and the rectangle
holds every pixel that is not white and reaches little beyond the box of
those; the canvas then holds what a whole paint puts, after each press.
After presses several of which come before one frame, the canvas holds what
a whole paint puts.

    page_repaint_test.py SITE [ENGINE]
"""

import math
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from harness import LocalSite, form_shown, open_browser  # noqa: E402

SITE = sys.argv[1]
ENGINE = sys.argv[2] if len(sys.argv) > 2 else "chromium"
FILLS = ENGINE == "firefox"
WORK = tempfile.mkdtemp()
FAILED = []

# Every put on a canvas is written down, with its dirty rectangle, and the
# canvas's pixels can be kept and compared.
WATCH = """
var p = CanvasRenderingContext2D.prototype, put = p.putImageData, fill = p.fillRect;
window.frustumPuts = [];
window.frustumFills = [];
p.putImageData = function (image, dx, dy, x, y, w, h) {
  window.frustumPuts.push(arguments.length >= 7 ? [x, y, w, h] : [0, 0, image.width, image.height]);
  return put.apply(this, arguments);
};
p.fillRect = function (x, y, w, h) {
  window.frustumFills.push([x, y, w, h]);
  return fill.apply(this, arguments);
};
window.frustumPixels = function () {
  var c = document.querySelector('.form canvas');
  return c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
};
// The bounds of the device pixels that differ from those kept, or null.
window.frustumChanged = function (before) {
  var c = document.querySelector('.form canvas'), now = window.frustumPixels(), w = c.width;
  var l = w, t = c.height, r = 0, b = 0;
  for (var k = 0; k < now.length; k += 4)
    if (now[k] !== before[k] || now[k + 1] !== before[k + 1] || now[k + 2] !== before[k + 2]) {
      var x = (k / 4) % w, y = Math.floor(k / 4 / w);
      l = Math.min(l, x); t = Math.min(t, y); r = Math.max(r, x + 1); b = Math.max(b, y + 1);
    }
  return r > l ? [l, t, r, b] : null;
};
// The bounds of the device pixels that are not white, or null.
window.frustumDrawn = function () {
  return window.frustumChanged(new Uint8ClampedArray(window.frustumPixels().length).fill(255));
};
"""


def fail(why):
    print("FAIL: %s: %s" % (ENGINE, why), file=sys.stderr)
    FAILED.append(why)


def wait_puts(browser, count):
    """Waits until the page has put count times, and a little longer for
    any put more; the puts."""
    for _ in range(100):
        if browser.script("return window.frustumPuts.length") >= count:
            break
        time.sleep(0.05)
    time.sleep(0.3)
    return browser.script("return window.frustumPuts")


def at_ratio(ratio):
    browser = open_browser(ENGINE, 900, 700, ratio, WORK)
    site = LocalSite(SITE)
    try:
        browser.get(site.address)
        if not form_shown(browser, focused=True):
            fail("at a ratio of %s the form did not show with its button focused" % ratio)
            return
        browser.script(WATCH)
        size = browser.script("var c = document.querySelector('.form canvas'); return [c.width, c.height]")
        want = int(360 * ratio + 0.5)
        if size != [want, want]:
            fail("at a ratio of %s the canvas is %r device pixels, not %d x %d" % (ratio, size, want, want))
            return
        browser.key("Space")
        wait_puts(browser, 1)
        slack = math.ceil(3 * ratio) + 1
        for press in range(1, 5):
            browser.script("window.frustumBefore = window.frustumPixels(); window.frustumPuts = [];"
                           "window.frustumFills = [];")
            browser.key("Space")
            puts = wait_puts(browser, 1)
            fills = browser.script("return window.frustumFills")
            changed = browser.script("return window.frustumChanged(window.frustumBefore)")
            what = "press %d at a ratio of %s: filled %r, put %r, changed %r" % (press, ratio, fills, puts, changed)
            print(what)
            if len(puts) != 1 or changed is None:
                fail(what + ": not one put of a change")
                continue
            if fills != ([[0, 0, want, want]] if FILLS else []):
                fail(what + ": not the fill this engine takes")
            if FILLS:
                changed = browser.script("return window.frustumDrawn()")
                what += ", not white %r" % (changed,)
                browser.script("window.frustumKept = window.frustumPixels(); window.frustumPuts = [];"
                               "document.querySelector('.form canvas').dispatchEvent(new Event('contextrestored'));")
                wait_puts(browser, 1)
                stale = browser.script("return window.frustumChanged(window.frustumKept)")
                if stale is not None:
                    fail(what + ": the canvas differed from a whole paint within %r" % (stale,))
            x, y, w, h = puts[0]
            l, t, r, b = changed
            if not (x <= l and y <= t and x + w >= r and y + h >= b):
                fail(what + ": the put does not hold what changed")
            if x < l - slack or y < t - slack or x + w > r + slack or y + h > b + slack:
                fail(what + ": the put reaches beyond what changed")
            if 2 * w * h >= want * want:
                fail(what + ": the put is not small")
        # Three presses, some of them before one frame, and then the canvas
        # against a whole paint: a restored context paints it whole.
        browser.script("window.frustumPuts = [];")
        for _ in range(3):
            browser.key("Space")
        wait_puts(browser, 1)
        browser.script("window.frustumKept = window.frustumPixels(); window.frustumPuts = [];"
                       "document.querySelector('.form canvas').dispatchEvent(new Event('contextrestored'));")
        puts = wait_puts(browser, 1)
        if puts != [[0, 0, want, want]]:
            fail("at a ratio of %s a restored canvas put %r, not all of it" % (ratio, puts))
        stale = browser.script("return window.frustumChanged(window.frustumKept)")
        if stale is not None:
            fail("at a ratio of %s, after presses, the canvas differed from a whole paint within %r" % (ratio, stale))
    finally:
        browser.quit()
        site.stop()


def main():
    for ratio in (0.5, 0.75, 1, 1.25, 1.5, 2):
        at_ratio(ratio)
    if FAILED:
        sys.exit(1)
    print("every press in %s put what changed, at ratios 0.5 to 2" % ENGINE)


main()
