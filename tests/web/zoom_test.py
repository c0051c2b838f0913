"""One picture per state at every ratio: the page zoomed after a press, and
zoomed before it, shows what a fresh page at that ratio shows after the same
press, bit for bit, and that is the projection's picture of the designed
360-pixel box. Each ratio is set as the harness sets it: Chromium's device
metrics through the DevTools protocol, Firefox's viewport through WebDriver
BiDi.

    zoom_test.py ENGINE CHECKER SITE [DIGESTS.json]

ENGINE is chromium or firefox. The digests of the fresh pictures are
written to DIGESTS.json where it is named.
"""

import json
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import LocalSite, cannot, form_shown, open_browser  # noqa: E402
from harness.picture import look  # noqa: E402

ENGINE, CHECKER, SITE = sys.argv[1:4]
DIGESTS = sys.argv[4] if len(sys.argv) > 4 else None
WORK = tempfile.mkdtemp()
RATIOS = [("0.25", 0.25), ("1/3", 1 / 3), ("0.5", 0.5), ("0.67", 0.67), ("0.8", 0.8), ("0.9", 0.9),
          ("1.1", 1.1), ("1.25", 1.25), ("1.5", 1.5)]
FAILED = []


def fail(why):
    print("FAIL: %s: %s" % (ENGINE, why), file=sys.stderr)
    FAILED.append(why)


def fresh(browser, address):
    browser.get(address)
    if not form_shown(browser, focused=True):
        raise RuntimeError("the form did not show with its button focused")


def picture(browser, name, ratio, what):
    passed, verdict, digest, shot = look(browser, CHECKER, WORK, 1, 360, 360, 360, ratio)
    if not passed:
        kept = "/tmp/frustum-zoom-%s-%s-failure.png" % (ENGINE, name.replace("/", "_"))
        shutil.copy(shot, kept)
        fail("at a ratio of %s, %s: %s (screenshot kept as %s)" % (name, what, verdict, kept))
    return digest


def main():
    if "ratio" in cannot(ENGINE):
        print("left out in %s: %s" % (ENGINE, cannot(ENGINE)["ratio"]))
        return
    browser = open_browser(ENGINE, 900, 700, 1, WORK)
    site = LocalSite(SITE)
    seen = {}
    try:
        for name, ratio in RATIOS:
            browser.set_ratio(None)
            fresh(browser, site.address)
            browser.key("Space")
            browser.set_ratio(ratio)
            after = picture(browser, name, ratio, "zoomed after the press")
            browser.set_ratio(None)
            fresh(browser, site.address)
            browser.set_ratio(ratio)
            browser.key("Space")
            before = picture(browser, name, ratio, "zoomed before the press")
            fresh(browser, site.address)
            browser.key("Space")
            reference = picture(browser, name, ratio, "a fresh page")
            box = browser.script("var c = document.querySelector('.form canvas'); return [c.width, c.height]")
            seen[name] = reference
            agree = [what for what, digest in (("zoomed after the press", after), ("zoomed before the press", before))
                     if digest == reference]
            if len(agree) != 2:
                fail("at a ratio of %s the page %s shows another picture than a fresh page (digests %s, %s; fresh %s)"
                     % (name, " and ".join(w for w in ("zoomed after the press", "zoomed before the press")
                                           if w not in agree), after[:12], before[:12], reference[:12]))
            else:
                print("%s: at a ratio of %s, zoomed after the press and before it: the fresh page's picture, %s, on a"
                      " canvas of %d x %d" % (ENGINE, name, reference[:12], box[0], box[1]))
    finally:
        browser.quit()
        site.stop()
    if DIGESTS:
        with open(DIGESTS, "w") as out:
            json.dump(seen, out, indent=1, sort_keys=True)


try:
    main()
except RuntimeError as failure:
    fail(str(failure).splitlines()[0])
shutil.rmtree(WORK, ignore_errors=True)
if FAILED:
    sys.exit(1)
print("zoom test passed in " + ENGINE)
