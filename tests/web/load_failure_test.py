"""A page whose program cannot load or start says so in one line, in place
of the form: frustum.js or frustum.wasm answering 404, a frustum.wasm cut
short as a broken-off upload leaves it, and a program that aborts as it
starts. Each case in a fresh browser, so that no worker's copy answers in
the server's place.

    load_failure_test.py ENGINE SITE ABORT_SITE
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness.check import finish, visit, waited  # noqa: E402

ENGINE, SITE, ABORT_SITE = sys.argv[1:4]
WORK = tempfile.mkdtemp()

SAID = "var f = document.getElementById('failure'); return f.hidden ? null : f.textContent;"


def cut_short():
    """A copy of the site whose frustum.wasm holds only its first half."""
    cut = os.path.join(WORK, "cut")
    shutil.copytree(SITE, cut)
    wasm = os.path.join(cut, "frustum.wasm")
    with open(wasm, "rb") as whole:
        bytes_ = whole.read()
    with open(wasm, "wb") as half:
        half.write(bytes_[:len(bytes_) // 2])
    return cut


def check(what, folder, failing, want):
    with visit(ENGINE, folder, WORK, failing) as browser:
        line = waited(browser, SAID, 10)
        forms = browser.script("return document.querySelectorAll('.form').length")
        if line != want or forms != 0:
            print("FAIL: %s: %s: the page says %r with %d forms, not %r in place of the form"
                  % (ENGINE, what, line, forms, want), file=sys.stderr)
            return False
        print("%s: %s: the page says %r" % (ENGINE, what, line))
        return True


def main():
    cases = [("frustum.js answers 404", SITE, {"frustum.js": 404}, "frustum could not load frustum.js"),
             ("frustum.wasm answers 404", SITE, {"frustum.wasm": 404}, "frustum could not load frustum.wasm (404)"),
             ("frustum.wasm answers 503", SITE, {"frustum.wasm": 503}, "frustum could not load frustum.wasm (503)"),
             ("frustum.wasm cut short", cut_short(), {}, "frustum could not load frustum.wasm (it does not compile)"),
             ("the program aborts at start", ABORT_SITE, {}, "frustum could not start frustum.wasm (it aborted)")]
    ok = True
    for case in cases:
        ok &= check(*case)
    return ok


finish(ENGINE, WORK, main)
