"""A slow frustum.wasm: the server holds it back 3 s. Within half a second
of the visit's start the page says that it is loading, where the form will
be, and its main element, the form's place, is busy for a screen reader.
Once the program starts the word and the busy state are gone, no frame
showed the word beside the form, and the form stays where it first showed.

    loading_test.py ENGINE SITE
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness.check import finish  # noqa: E402
from harness import LocalSite, form_shown, open_browser  # noqa: E402

ENGINE, SITE = sys.argv[1:3]
WORK = tempfile.mkdtemp()
HELD = 3

# The word, when the page showed it by its own clock, and the busy state.
WORD = """var w = document.getElementById('loading'), m = performance.getEntriesByName('frustum-loading');
return [w && !w.hidden ? w.textContent : null, w ? Math.round(w.getBoundingClientRect().top) : null,
        m.length ? Math.round(m[0].startTime) : null, document.querySelector('main').getAttribute('aria-busy')];"""
# Each frame from now on: whether the word shows, and where the form shows.
FRAMES = """window.frustumFrames = [];
var look = function () {
  var w = document.getElementById('loading'), f = document.querySelector('.form:not([hidden])');
  var r = f && f.getBoundingClientRect();
  window.frustumFrames.push([!!w && !w.hidden, r ? [Math.round(r.left), Math.round(r.top)] : null]);
  if (window.frustumFrames.length < 600) requestAnimationFrame(look);
};
requestAnimationFrame(look);"""


def main():
    browser = open_browser(ENGINE, 900, 700, 1, WORK)
    site = LocalSite(SITE)
    site.held["frustum.wasm"] = HELD
    failed = []
    try:
        browser.get(site.address)
        browser.script(FRAMES)
        word, top, shown_at, busy = browser.script(WORD)
        for _ in range(10):
            if word:
                break
            time.sleep(0.1)
            word, top, shown_at, busy = browser.script(WORD)
        if not word or "loading" not in word or shown_at is None or shown_at > 500 or busy != "true":
            failed.append("while frustum.wasm is held back the page shows %r at %r ms, its main busy %r"
                          % (word, shown_at, busy))
        else:
            print("%s: the page says %r at %d ms, %d pixels from the top, its main busy" % (ENGINE, word, shown_at, top))
        if not form_shown(browser, focused=True, seconds=HELD + 10):
            failed.append("the form did not show once frustum.wasm came")
        else:
            # Two frames more, so that the frame that first showed the form is in.
            time.sleep(0.2)
            word, _, _, busy = browser.script(WORD)
            frames = browser.script("return window.frustumFrames")
            both = [f for f in frames if f[0] and f[1]]
            places = sorted(set(tuple(f[1]) for f in frames if f[1]))
            gone = browser.script("return document.getElementById('loading') === null")
            if word or busy is not None or not gone:
                failed.append("with the form shown the word is %r and the main's aria-busy %r" % (word, busy))
            elif both or len(places) != 1 or places[0] != (0, 0):
                failed.append("of %d frames, %d show the word beside the form; the form showed at %r"
                              % (len(frames), len(both), places))
            else:
                print("%s: the form shows at %r in place of the word, which has gone, and nothing is busy"
                      % (ENGINE, places[0]))
    finally:
        browser.quit()
        site.stop()
    for why in failed:
        print("FAIL: %s: %s" % (ENGINE, why), file=sys.stderr)
    return not failed


finish(ENGINE, WORK, main)
