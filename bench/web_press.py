"""A press in the page against the floor page, in headless Chromium and in
headless Firefox, at box sizes of 360 x 360, 1000 x 1000 and 1920 x 1080.

Each press is made in a frame of its own by the page's own script
(button.click()), and what is timed is the script's work for it: the click,
and in the next frame the repaint it asked for until the canvas holds its
pixels (one pixel is read back), from a frame callback queued just before
the page's to one queued just after it. A batch sums these over its
presses. The program's page (the site) and the floor's
(bench/web/floor.html: the same form and button, a canvas that only fills
itself white at the frame after a click) take turns, every other round the
other way round. Both are served with the headers that isolate a page, so
that performance.now() is fine-grained in both engines. Also the time to
the first picture, from navigation to the mark 'first-picture' that the
program sets once its first paint is on the canvas, and the floor page once
it has filled its canvas. These visits come after the presses' own, as a
user's return does: the program's page is then answered by its service
worker, and so is the floor page, by a worker of the same kind written
beside it (cmake/site_worker.cmake with the floor's files), so that both
meet the worker's cost and the ratio stays the program's own start; a visit
that its worker did not answer stops the benchmark. The page's size is
bench/page_size.py's.

    web_press.py SITE [ROUNDS [PRESSES]]

Prints its figures as data (bench/figures.h) once every figure is in:
page_press/ENGINE/WxH and page_first/ENGINE. Any failure stops it with a one-line error
and no figure.
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
from harness import LocalSite, open_browser  # noqa: E402

ENGINES = ("chromium", "firefox")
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
READY = """
return new Promise(function (done, fail) {
  var tries = 0;
  var look = function () {
    if (document.querySelector('.form canvas')) requestAnimationFrame(function () { done(crossOriginIsolated); });
    else if (++tries > 250) fail(new Error('the form did not show in 5 s'));
    else setTimeout(look, 20);
  };
  look();
});"""
# The time of the mark, and whether the page's worker answered the visit.
FIRST = """
return new Promise(function (done, fail) {
  var tries = 0;
  var look = function () {
    var e = performance.getEntriesByName('first-picture', 'mark');
    if (e.length) done([e[0].startTime, !!navigator.serviceWorker.controller]);
    else if (++tries > 250) fail(new Error('no first picture in 5 s'));
    else setTimeout(look, 20);
  };
  look();
});"""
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
    rows, first = [], None
    program = open_browser(engine, 2000, 1200, 1, work)
    try:
        floor = open_browser(engine, 2000, 1200, 1, work)
        try:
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
                if min(f) <= 0:
                    raise RuntimeError("a floor batch took no measurable time at %d x %d" % (w, h))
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
            if min(ff) <= 0:
                raise RuntimeError("the floor page's first picture took no measurable time")
            first = (fp, ff)
        finally:
            floor.quit()
    finally:
        program.quit()
    return rows, first


def main():
    if len(sys.argv) not in (2, 3, 4):
        raise RuntimeError("usage: web_press.py SITE [ROUNDS [PRESSES]]")
    site_dir = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    presses = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    if rounds < 1 or presses < 1:
        raise RuntimeError("ROUNDS and PRESSES are at least 1")
    for name in ("index.html", "frustum.js", "frustum.wasm"):
        if not os.path.isfile(os.path.join(site_dir, name)):
            raise RuntimeError("%s has no %s: build the web preset first" % (site_dir, name))
    work = tempfile.mkdtemp()
    try:
        root = os.path.join(work, "site")
        shutil.copytree(site_dir, root)
        for name in ("floor.html", "floor.js"):
            shutil.copy(os.path.join(HERE, "web", name), os.path.join(root, name))
        subprocess.run(["cmake", "-DSITE=" + root, "-DTEMPLATE=" + os.path.join(ROOT, "app", "web", "sw.js"),
                        "-DFILES=" + ";".join(FLOOR_FILES), "-DWORKER=floor-sw.js", "-P",
                        os.path.join(ROOT, "cmake", "site_worker.cmake")], check=True, stdout=subprocess.DEVNULL)
        results = []
        with LocalSite(root, ISOLATED) as site:
            for engine in ENGINES:
                results.append((engine,) + measure(engine, site.address, rounds, presses, work))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    # Printed only once every figure is in: medians with the spread of the
    # whole run, and the ratio's spread over the rounds, each round's page
    # against the floor's of the same round. bench/targets.sh holds the
    # targets.
    def spread(values, digits):
        return {"median": round(statistics.median(values), digits),
                "spread": [round(min(values), digits), round(max(values), digits)]}

    def figure(name, unit, page, floor):
        each = [a / b for a, b in zip(page, floor)]
        ratio = {"median": round(statistics.median(page) / statistics.median(floor), 3),
                 "spread": [round(min(each), 3), round(max(each), 3)]}
        print(json.dumps(dict(name=name, unit=unit, **spread(page, 1), floor=spread(floor, 1), ratio=ratio)))

    for name, rows, (fp, ff) in results:
        for size, page, floor in rows:
            figure("page_press/%s/%s" % (name, size), "us", page, floor)
        figure("page_first/" + name, "ms", fp, ff)

try:
    main()
except Exception as failure:  # noqa: BLE001 - any failure stops the benchmark, with no figure
    print("web_press.py: %s" % str(failure).splitlines()[0] if str(failure) else type(failure).__name__,
          file=sys.stderr)
    sys.exit(1)
