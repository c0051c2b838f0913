"""A press in the page, and the time to its first picture, against the floor
page (bench/web/floor.html) in headless Chromium and Firefox: the figures
page_press/ENGINE/WxH and page_first/ENGINE (bench/figures.h). Both pages
are isolated, so that performance.now() is fine-grained, and answered on a
return visit by service workers of the same kind (cmake/site_worker.cmake).

    web_press.py SITE [ROUNDS [PRESSES]]
"""

import contextlib
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from harness import LocalSite, open_browser  # noqa: E402
from figures import main  # noqa: E402

ENGINES = ("chromium", "firefox")
NEEDED = ("index.html", "frustum.js", "frustum.wasm")  # what the page cannot draw without
SIZES = ((360, 360), (1000, 1000), (1920, 1080))
ISOLATED = {"Cross-Origin-Opener-Policy": "same-origin", "Cross-Origin-Embedder-Policy": "require-corp"}

# Frame callbacks run in the order they were asked for: `before` is asked
# for ahead of the click, whose repaint the page asks for at the click, and
# `after` behind it; so the next frame runs before, the repaint, after.
# Reading one pixel back makes the canvas hold what it was asked to draw:
# an engine may otherwise keep a fill as a command and draw it later, out of
# the script's time.
BATCH = """
var n = arguments[0], button = document.querySelector('.form button');
var canvas = document.querySelector('.form canvas');
if (!button || !canvas) return Promise.reject(new Error('no button or canvas in the page'));
var context = canvas.getContext('2d');
return new Promise(function (done) {
  var total = 0, pressed = 0, begin = 0;
  var before = function () { begin = performance.now(); };
  var press = function () {
    var start = performance.now();
    requestAnimationFrame(before);
    button.click();
    requestAnimationFrame(after);
    total += performance.now() - start;
  };
  var after = function () {
    context.getImageData(0, 0, 1, 1);
    total += performance.now() - begin;
    if (++pressed === n) done(total * 1000 / n); else press();
  };
  requestAnimationFrame(press);
});"""
SIZE = """
var form = document.querySelector('.form');
form.style.width = arguments[0] + 'px';
form.style.height = (arguments[1] + 40) + 'px';
return new Promise(function (done) {
  requestAnimationFrame(function () { requestAnimationFrame(function () {
    var c = form.querySelector('canvas');
    done([c.width, c.height]); }); });
});"""


def until(body, failure):
    """A script that looks every 20 ms for up to 5 s for what body returns,
    until it is not null, and gives it; or fails with failure."""
    return """return new Promise(function (done, fail) {
  var tries = 0, look = function () {
    var got = (function () { %s })();
    if (got !== null) done(got);
    else if (++tries > 250) fail(new Error('%s in 5 s'));
    else setTimeout(look, 20);
  };
  look();
});""" % (body, failure)


# Once the form shows, whether the page is isolated, a frame later.
READY = until("return document.querySelector('.form canvas') && new Promise(function (d) {"
              " requestAnimationFrame(function () { d(crossOriginIsolated); }); });", "the form did not show")
# The time of the mark, and whether the page's worker answered the visit.
FIRST = until("var e = performance.getEntriesByName('first-picture', 'mark');"
              " return e.length ? [e[0].startTime, !!navigator.serviceWorker.controller] : null;",
              "no first picture")
# Once the page's worker has taken over, every later visit is answered by it.
WORKER = """
return Promise.race([navigator.serviceWorker.ready, new Promise(function (done, fail) {
  setTimeout(function () { fail(new Error('the page\\'s worker did not take over in 5 s')); }, 5000);
})]).then(function () { return true; });"""
# The floor page's files, kept by a worker of the same kind as the program's.
FLOOR_FILES = ("floor.html", "floor.js", "frustum.css", "manifest.webmanifest", "icon-32.png")


def open_page(browser, url):
    browser.get(url)
    if browser.script(READY) is not True:
        raise RuntimeError("%s is not isolated: performance.now() would be coarse" % url)


def measure(engine, base, rounds, presses, work):
    """The batches of each page at each size, and the first pictures."""
    with contextlib.ExitStack() as stack:
        program = open_browser(engine, 2000, 1200, 1, work)
        stack.callback(program.quit)
        floor = open_browser(engine, 2000, 1200, 1, work)
        stack.callback(floor.quit)
        rows = []
        for w, h in SIZES:
            open_page(program, base)
            open_page(floor, base + "floor.html")
            for driver in (program, floor):
                device = driver.script(SIZE, w, h)
                if device != [w, h]:
                    raise RuntimeError("a box of %d x %d gave a canvas of %r" % (w, h, device))
                driver.script(BATCH, 3)
            p, f = [], []
            for r in range(rounds):
                pair = [(program, p), (floor, f)] if r % 2 == 0 else [(floor, f), (program, p)]
                for driver, into in pair:
                    into.append(driver.script(BATCH, presses))
            rows.append(("%dx%d" % (w, h), p, f))
        for driver in (program, floor):
            driver.script(WORKER)
        fp, ff = [], []
        for _ in range(rounds):
            for driver, url, into in ((program, base, fp), (floor, base + "floor.html", ff)):
                open_page(driver, url)
                mark, answered = driver.script(FIRST)
                if not answered:
                    raise RuntimeError("%s was not answered by its worker" % url)
                into.append(mark)
    return rows, (fp, ff)


def site_needed(site_dir):
    """Stops where the site lacks what the page cannot draw without."""
    for name in NEEDED:
        if not os.path.isfile(os.path.join(site_dir, name)):
            raise RuntimeError("%s has no %s: build the web preset first" % (site_dir, name))


def web_press():
    if len(sys.argv) not in (2, 3, 4):
        raise RuntimeError("usage: web_press.py SITE [ROUNDS [PRESSES]]")
    site_dir = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    presses = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    if rounds < 1 or presses < 1:
        raise RuntimeError("ROUNDS and PRESSES are at least 1")
    site_needed(site_dir)
    with tempfile.TemporaryDirectory() as work:
        root = os.path.join(work, "site")
        shutil.copytree(site_dir, root)
        for name in ("floor.html", "floor.js"):
            shutil.copy(os.path.join(HERE, "web", name), os.path.join(root, name))
        subprocess.run(["cmake", "-DSITE=" + root, "-DTEMPLATE=" + os.path.join(ROOT, "app", "web", "sw.js"),
                        "-DFILES=" + ";".join(FLOOR_FILES), "-DWORKER=floor-sw.js", "-P",
                        os.path.join(ROOT, "cmake", "site_worker.cmake")], check=True, stdout=subprocess.DEVNULL)
        with LocalSite(root, ISOLATED) as site:
            results = [(engine,) + measure(engine, site.address, rounds, presses, work) for engine in ENGINES]
    for engine, rows, (fp, ff) in results:
        figures = [("page_press/%s/%s" % (engine, size), "us", p, f) for size, p, f in rows]
        for name, unit, page, floor in figures + [("page_first/" + engine, "ms", fp, ff)]:
            print(json.dumps(dict(name=name, unit=unit, samples=page, floor_samples=floor)))

if __name__ == "__main__":
    main("web_press.py", web_press)
