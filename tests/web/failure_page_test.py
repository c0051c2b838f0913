"""A handler that fails stops the page: the page says so in one line in place
of the form, and the console carries the message. A failing OnClick fails at
the first press; a failing OnCreate before the form shows.

    failure_page_test.py ENGINE CLICK_SITE CREATE_SITE
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import form_shown  # noqa: E402
from harness.check import finish, visit, waited  # noqa: E402

ENGINE = sys.argv[1]
WORK = tempfile.mkdtemp()


def check(site_dir, handler):
    want = "frustum: the %s handler failed" % handler
    with visit(ENGINE, site_dir, WORK) as browser:
        if handler == "click":
            form_shown(browser, focused=True, seconds=5)
            browser.key("Space")
        line = waited(browser, "var f = document.getElementById('failure'); return f.hidden ? null : f.textContent;", 5)
        forms = browser.script("return document.querySelectorAll('.form').length")
        if "console" in browser.cannot:
            print("left out in %s: the console's line: %s" % (ENGINE, browser.cannot["console"]))
            console = True
        else:
            console = [m for m in browser.console_messages() if want in m]
        if line != want or forms != 0 or not console:
            print("FAIL: %s: %s: the page says %r with %d forms left, the console %r"
                  % (ENGINE, handler, line, forms, console), file=sys.stderr)
            return False
        print("%s: %s: the page says %r in place of the form%s" % (
            ENGINE, handler, line, "" if console is True else ", and so does the console"))
        return True


finish(ENGINE, WORK, lambda: check(sys.argv[2], "click") & check(sys.argv[3], "create"))
