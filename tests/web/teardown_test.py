"""A form that goes takes down what the page set up for it: its element,
and every listener and observer that holds its port. The teardown page
shows a form, then lets its application object go; its counter says what
was registered while the form was shown, and what is left after.

    teardown_test.py ENGINE SITE
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness.check import finish, visit, waited  # noqa: E402

ENGINE, SITE = sys.argv[1], sys.argv[2]
WORK = tempfile.mkdtemp()


def check():
    with visit(ENGINE, SITE, WORK) as browser:
        after = waited(browser, "return window.frustumAfter || null", 10)
        shown = browser.script("return window.frustumWhileShown || null")
        if not after or not shown:
            print("FAIL: %s: the teardown page never ran to its end (%r, %r)" % (ENGINE, shown, after),
                  file=sys.stderr)
            return False
        print("%s: while shown: %r" % (ENGINE, shown))
        print("%s: once gone: %r" % (ENGINE, after))
        # While shown, the counter sees what the form watches: else it would
        # see nothing after for the wrong reason.
        watching = shown["forms"] == 1 and shown["observers"] == 1 and all(
            t in shown["listeners"].split() for t in ("change", "keydown", "resize"))
        gone = after == {"listeners": "", "observers": 0, "forms": 0}
        if not watching or not gone:
            print("FAIL: %s: wanted the form's watches while it was shown and none of them, and no form, after"
                  % ENGINE, file=sys.stderr)
            return False
        return True


finish(ENGINE, WORK, check)
