"""The bytes of every file the page fetches before its first picture in
headless Chromium, as built and each gzipped (gzip -9): page_bytes and
page_gzipped (bench/figures.h). The browser's own fetches (icon, manifest,
service worker) are left out: the picture waits for none of them.

    page_size.py SITE
"""

import contextlib
import json
import os
import subprocess
import sys
import tempfile
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
from harness import LocalSite, open_browser  # noqa: E402
from figures import main  # noqa: E402
from web_press import NEEDED, site_needed, until  # noqa: E402

# The page's own address and each of its resources fetched before the first
# picture.
FETCHED = until("""
    var paint = performance.getEntriesByName('first-picture');
    if (!paint.length) return null;
    var href = function (s) { return s.href; };
    var sheets = Array.prototype.map.call(document.styleSheets, href);
    var preloads = Array.prototype.map.call(document.querySelectorAll('link[rel=preload]'), href);
    var before = performance.getEntriesByType('resource').filter(function (e) {
      var own = sheets.indexOf(e.name) >= 0 || preloads.indexOf(e.name) >= 0 ||
        ['script', 'fetch', 'xmlhttprequest'].indexOf(e.initiatorType) >= 0;
      return own && e.startTime <= paint[0].startTime;
    });
    return [location.href].concat(before.map(function (e) { return e.name; }));""", "no first picture")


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


def page_size():
    if len(sys.argv) != 2:
        raise RuntimeError("usage: page_size.py SITE")
    site_dir = sys.argv[1]
    site_needed(site_dir)
    with tempfile.TemporaryDirectory() as work, LocalSite(site_dir) as site, contextlib.ExitStack() as stack:
        browser = open_browser("chromium", 1000, 800, 1, work)
        stack.callback(browser.quit)
        browser.get(site.address)
        urls = browser.script(FETCHED)
        names = sorted(set(site_file(site_dir, site.address, url) for url in urls))
    missing = [name for name in NEEDED if name not in names]
    if missing:
        raise RuntimeError("the page drew its first picture without fetching %s" % ", ".join(missing))
    rows = [(name, os.path.getsize(os.path.join(site_dir, name)), gzipped_size(os.path.join(site_dir, name)))
            for name in names]
    for name, size, packed in rows:
        print("file %s: %d bytes, %d gzipped" % (name, size, packed), file=sys.stderr)
    for figure, value in (("page_bytes", sum(r[1] for r in rows)), ("page_gzipped", sum(r[2] for r in rows))):
        print(json.dumps(dict(name=figure, unit="bytes", samples=[value])))


main("page_size.py", page_size)
