"""A first visit downloads each of the site's files once: the page's own
loads and the service worker's copy for visits without a network together
get each file's bytes from the server a single time, counted by what the
server sends (answers of 200 with the file's bytes). The visit is done once
the worker holds every file of its list. WebKitGTK's driver runs an
ephemeral session, which keeps no HTTP cache, so WebKitGTK's visit is made
by its MiniBrowser as a person runs it, with a profile of its own: once the
server has been quiet for 3 s the browser ends, and a second visit of the
same profile must then get no file from the server but the worker's own
script, whose update check shows that the worker answered the visit, and
which proves that the worker kept every file.

Then a server that lets no answer be kept (Cache-Control: no-store), in
each engine: the worker cannot find the page's loads in the HTTP cache, but
frustum.wasm, which the page fetches itself and hands over, is still sent
once, and each other file at most twice.

    first_visit_test.py ENGINE SITE
"""

import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness.check import finish  # noqa: E402
from harness import LocalSite, form_shown, open_browser  # noqa: E402
from harness.minibrowser import MiniBrowser  # noqa: E402

ENGINE, SITE = sys.argv[1:3]
WORK = tempfile.mkdtemp()
# What the page fetches itself and hands to the worker.
HANDED = ("frustum.wasm",)

# How many of the worker's files its cache holds, once it is active.
KEPT = """
var name = arguments[0];
return navigator.serviceWorker.ready.then(function () { return caches.has(name); }).then(function (has) {
  return has ? caches.open(name).then(function (c) { return c.keys(); }).then(function (k) { return k.length; }) : 0;
});"""


def worker_files():
    """The worker's cache name and the files it keeps, from the built worker."""
    with open(os.path.join(SITE, "sw.js")) as worker:
        text = worker.read()
    cache = re.search(r"'(frustum-[0-9a-f]+)'", text).group(1)
    files = re.findall(r"'([^']+)': '[0-9a-f]{64}'", re.search(r"FILES = \{([^}]*)\}", text).group(1))
    return cache, files


def minibrowser_visit(files):
    """WebKitGTK's visit, and the second visit that proves the worker full."""
    site = LocalSite(SITE)
    try:
        browser = MiniBrowser(site.address, WORK)
        try:
            sent = site.quiet(3, needs="sw.js")
        finally:
            browser.stop()
        with site.lock:
            site.sent.clear()
        again = MiniBrowser(site.address, WORK, profile=browser.profile)
        try:
            later = site.quiet(3, needs="sw.js")
        finally:
            again.stop()
    finally:
        site.stop()
    beside = {name: n for name, n in later.items() if name != "sw.js"}
    if beside:
        raise RuntimeError("the second visit got %r from the server: the worker did not keep every file" % beside)
    print("%s: the second visit got nothing from the server but the worker's script: %r" % (ENGINE, later))
    return sent


def driven_visit(files, cache, headers=None):
    browser = open_browser(ENGINE, 900, 700, 1, WORK)
    site = LocalSite(SITE, headers)
    try:
        browser.get(site.address)
        if not form_shown(browser, focused=False):
            raise RuntimeError("the form did not show")
        kept = 0
        # As long as the worker's install takes on the loopback, with room.
        for _ in range(100):
            kept = browser.script(KEPT, cache)
            if kept == len(files):
                break
            time.sleep(0.1)
        if kept != len(files):
            raise RuntimeError("the worker keeps %r of its %d files" % (kept, len(files)))
        # A late fetch of the page's (a tab's icon) is counted too.
        time.sleep(1)
        with site.lock:
            sent = dict(site.sent)
    finally:
        browser.quit()
        site.stop()
    return sent


def counted(what, files, sent, most):
    """Whether no file was sent more often than most gives it, and each of
    the worker's was sent."""
    names = sorted(set(f if f != "./" else "index.html" for f in files) | set(sent))
    over = {name: sent.get(name, 0) for name in names if sent.get(name, 0) > most(name)}
    missing = [name for name in names if name in files and not sent.get(name)]
    print("%s: %s: downloads %s" % (ENGINE, what, ", ".join("%s %d" % (n, sent.get(n, 0)) for n in names)))
    if over or missing:
        print("FAIL: %s: %s: files sent more often than that: %r; files of the worker never sent: %r"
              % (ENGINE, what, over, missing), file=sys.stderr)
        return False
    return True


def main():
    cache, files = worker_files()
    sent = minibrowser_visit(files) if ENGINE == "webkit" else driven_visit(files, cache)
    ok = counted("a first visit, each file once", files, sent, lambda name: 1)
    sent = driven_visit(files, cache, {"Cache-Control": "no-store"})
    return ok & counted("a first visit with no answer kept, frustum.wasm once and each other file at most twice",
                        files, sent, lambda name: 1 if name in HANDED else 2)


finish(ENGINE, WORK, main)
