"""How a check of one page runs and ends, written once: a fresh browser on
the site served on the loopback, both gone at its end, and the check's
verdict as the process's status."""

import contextlib
import shutil
import sys
import time

from . import open_browser
from .site import LocalSite


@contextlib.contextmanager
def visit(engine, site_dir, work, failing=None):
    """A fresh browser of the engine, at 900 x 700, on the site; the files
    named in failing answer with their HTTP status instead, for as long as
    the caller keeps them named there."""
    browser = open_browser(engine, 900, 700, 1, work)
    try:
        with LocalSite(site_dir) as site:
            site.failing = failing if failing is not None else {}
            browser.get(site.address)
            yield browser
    finally:
        browser.quit()


def waited(browser, script, seconds):
    """What script gives once it gives something, looking every 0.1 s for as
    long as a person waits for a page on the loopback; else its last answer."""
    got = None
    for _ in range(int(seconds * 10)):
        got = browser.script(script)
        if got:
            break
        time.sleep(0.1)
    return got


def finish(engine, work, check):
    """Runs check, which says each failure itself and returns whether the
    page passed; a failure of the harness fails it too, in one line. Then
    removes work and exits, with status 0 only for a pass."""
    try:
        passed = check()
    except RuntimeError as failure:
        print("FAIL: %s: %s" % (engine, str(failure).splitlines()[0]), file=sys.stderr)
        passed = False
    shutil.rmtree(work, ignore_errors=True)
    sys.exit(0 if passed else 1)
