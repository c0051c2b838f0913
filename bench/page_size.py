"""The bytes of every file the page fetches before its first picture, as a
visit in headless Chromium finds them: the page itself, and each of its
stylesheets, its preloads and what its scripts load and fetch, whose fetch
began before the mark 'first-picture' that the program sets once its first
paint is on its canvas. The browser's own fetches (the tab's icon, the
install manifest and its icons, the service worker's script and cache) are
left out: the picture waits for none of them, and engines make them at
different times. Each file's size as built, and gzipped on its own by
gzip -9, and the totals of both, printed as data (bench/figures.h):
page_bytes and page_gzipped; the files counted go to standard error.

    page_size.py SITE

Any failure stops it with a one-line error and no figure.
"""

import json
import os
import subprocess
import sys
import tempfile
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
from harness import LocalSite, open_browser  # noqa: E402

# The page's own address and each of its resources fetched before the first
# picture.
FETCHED = """
return new Promise(function (done, fail) {
  var tries = 0;
  var look = function () {
    var paint = performance.getEntriesByName('first-picture');
    if (paint.length) {
      var sheets = Array.prototype.map.call(document.styleSheets, function (s) { return s.href; });
      var preloads = Array.prototype.map.call(document.querySelectorAll('link[rel=preload]'), function (l) { return l.href; });
      var before = performance.getEntriesByType('resource').filter(function (e) {
        var own = sheets.indexOf(e.name) >= 0 || preloads.indexOf(e.name) >= 0 ||
          ['script', 'fetch', 'xmlhttprequest'].indexOf(e.initiatorType) >= 0;
        return own && e.startTime <= paint[0].startTime;
      });
      done([location.href].concat(before.map(function (e) { return e.name; })));
    } else if (++tries > 250) fail(new Error('no first picture in 5 s'));
    else setTimeout(look, 20);
  };
  look();
});"""
# The page cannot draw without these.
NEEDED = ("index.html", "frustum.js", "frustum.wasm")


def site_file(site_dir, base, url):
    """The file of the site that answers url."""
    if not url.startswith(base):
        raise RuntimeError("the page fetched %s, which is not of its own site" % url)
    path = urllib.parse.urlsplit(url).path[len(urllib.parse.urlsplit(base).path):] or "index.html"
    if path.endswith("/"):
        path += "index.html"
    name = os.path.normpath(path)
    if name.startswith("..") or not os.path.isfile(os.path.join(site_dir, name)):
        raise RuntimeError("the page fetched %s, which the site does not hold" % url)
    return name


def gzipped_size(path):
    with open(path, "rb") as source:
        packed = subprocess.run(["gzip", "-9", "-n", "-c"], stdin=source, stdout=subprocess.PIPE, check=True).stdout
    return len(packed)


def main():
    if len(sys.argv) != 2:
        raise RuntimeError("usage: page_size.py SITE")
    site_dir = sys.argv[1]
    for name in NEEDED:
        if not os.path.isfile(os.path.join(site_dir, name)):
            raise RuntimeError("%s has no %s: build the web preset first" % (site_dir, name))
    with tempfile.TemporaryDirectory() as work, LocalSite(site_dir) as site:
        browser = open_browser("chromium", 1000, 800, 1, work)
        try:
            browser.get(site.address)
            urls = browser.script(FETCHED)
        finally:
            browser.quit()
        names = sorted(set(site_file(site_dir, site.address, url) for url in urls))
    missing = [name for name in NEEDED if name not in names]
    if missing:
        raise RuntimeError("the page drew its first picture without fetching %s" % ", ".join(missing))
    rows = [(name, os.path.getsize(os.path.join(site_dir, name)), gzipped_size(os.path.join(site_dir, name)))
            for name in names]
    for name, size, packed in rows:
        print("file %s: %d bytes, %d gzipped" % (name, size, packed), file=sys.stderr)
    for figure, value in (("page_bytes", sum(r[1] for r in rows)), ("page_gzipped", sum(r[2] for r in rows))):
        print(json.dumps(dict(name=figure, unit="bytes", median=value, spread=[value, value])))


try:
    main()
except Exception as failure:  # noqa: BLE001 - any failure stops the benchmark, with no figure
    print("page_size.py: %s" % str(failure).splitlines()[0] if str(failure) else type(failure).__name__,
          file=sys.stderr)
    sys.exit(1)
