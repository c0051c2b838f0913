"""A page whose program cannot load or start says so in one line, in place
of the form: frustum.js or frustum.wasm answering 404, a frustum.wasm cut
short as a broken-off upload leaves it, and a program that aborts as it
starts. A failure that may pass (a 503, a 504, a connection closed with no
answer or halfway through frustum.wasm) says so too, and offers to try again by a button with the focus,
which reloads the page: pressed once the server answers again, the form
shows. Each case in a fresh browser, so that no worker's copy answers in the
server's place.

    load_failure_test.py ENGINE SITE ABORT_SITE
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import form_shown  # noqa: E402
from harness.check import finish, visit, waited  # noqa: E402
from harness.site import BREAK, DROP  # noqa: E402

ENGINE, SITE, ABORT_SITE = sys.argv[1:4]
WORK = tempfile.mkdtemp()

# The failure line's words, the form's count, and the words of the line's
# button and whether it has the focus.
SAID = """var f = document.getElementById('failure'), b = f.querySelector('button');
return f.hidden ? null : [f.firstChild.data, document.querySelectorAll('.form').length,
                          b && b.textContent, !!b && document.activeElement === b];"""
RETRY = "; this may pass. "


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


def check(what, folder, failing, want, retry=False):
    failing = dict(failing)
    with visit(ENGINE, folder, WORK, failing) as browser:
        line, forms, button, focused = waited(browser, SAID, 10) or (None, None, None, False)
        words = browser.script("return document.getElementById('failure').textContent")
        if line != want or forms != 0 or (button == "Try again") != retry or (retry and not focused):
            print("FAIL: %s: %s: the page says %r with %d forms, %s, not %r in place of the form%s"
                  % (ENGINE, what, words, forms or 0, "a button %r%s" % (button, "" if focused else " without the focus")
                     if button else "no button", want, ", with a button 'Try again'" if retry else ""), file=sys.stderr)
            return False
        if retry:
            if words != want + RETRY + "Try again":
                print("FAIL: %s: %s: the page says %r, not that it may pass" % (ENGINE, what, words), file=sys.stderr)
                return False
            failing.clear()
            browser.key("Enter")
            if not form_shown(browser, focused=True):
                print("FAIL: %s: %s: pressing 'Try again' once the server answered did not bring the form"
                      % (ENGINE, what), file=sys.stderr)
                return False
        print("%s: %s: the page says %r%s" % (ENGINE, what, words, ", and its button brings the form" if retry else ""))
        return True


def main():
    cases = [("frustum.js answers 404", SITE, {"frustum.js": 404}, "frustum could not load frustum.js (404)"),
             ("frustum.wasm answers 404", SITE, {"frustum.wasm": 404}, "frustum could not load frustum.wasm (404)"),
             ("frustum.wasm cut short", cut_short(), {}, "frustum could not load frustum.wasm (it does not compile)"),
             ("the program aborts at start", ABORT_SITE, {}, "frustum could not start frustum.wasm (it aborted)"),
             ("frustum.wasm answers 503", SITE, {"frustum.wasm": 503}, "frustum could not load frustum.wasm (503)", True),
             ("frustum.wasm answers 504", SITE, {"frustum.wasm": 504}, "frustum could not load frustum.wasm (504)", True),
             ("frustum.wasm gets no answer", SITE, {"frustum.wasm": DROP},
              "frustum could not load frustum.wasm (no answer from the server)", True),
             ("frustum.wasm broken off halfway", SITE, {"frustum.wasm": BREAK},
              "frustum could not load frustum.wasm (its download broke off)", True),
             ("frustum.js answers 503", SITE, {"frustum.js": 503}, "frustum could not load frustum.js (503)", True)]
    ok = True
    for case in cases:
        ok &= check(*case)
    return ok


finish(ENGINE, WORK, main)
