"""The page's update never mixes two versions. Version A is visited twice;
then version B with its frustum.wasm failing; then twice B's files beside
A's frustum.wasm, as a deploy still uploading or a server behind the others
gives them; then B whole, twice. After each visit the page's own fetch of
frustum.js and frustum.wasm gives one version: A's until B has been fetched
whole, B's once it has taken over. No cache of B is left by a visit that met
B's files mixed with A's, and no page of any visit has an error or a warning
in its console.

    update_test.py ENGINE SITE

Version B is a copy of the site with both files changed (a comment, a custom
section) and its service worker made again.
"""

import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from harness import LocalSite, form_shown, open_browser  # noqa: E402

ENGINE, SITE = sys.argv[1], sys.argv[2]
WORK = tempfile.mkdtemp()
FILES = ("frustum.js", "frustum.wasm")
# The errors and warnings of the visits' pages.
SAID = []


def make_version_b():
    b = os.path.join(WORK, "b")
    shutil.copytree(SITE, b)
    with open(os.path.join(b, "frustum.js"), "a") as js:
        js.write("\n// version B\n")
    # A custom section: any engine skips it, and the file is another version.
    name, payload = b"frustum-version", b"B"
    with open(os.path.join(b, "frustum.wasm"), "ab") as wasm:
        wasm.write(bytes([0, 1 + len(name) + len(payload), len(name)]) + name + payload)
    subprocess.run(["cmake", "-DSITE=" + b, "-DTEMPLATE=" + os.path.join(ROOT, "app", "web", "sw.js"), "-P",
                    os.path.join(ROOT, "cmake", "site_worker.cmake")], check=True)
    return b


def make_mixed(b):
    """B's files with A's frustum.wasm."""
    mixed = os.path.join(WORK, "mixed")
    shutil.copytree(b, mixed)
    shutil.copy(os.path.join(SITE, "frustum.wasm"), os.path.join(mixed, "frustum.wasm"))
    return mixed


def cache_name(folder):
    """The name of the cache that the folder's worker fills."""
    with open(os.path.join(folder, "sw.js")) as worker:
        return re.search(r"'(frustum-[0-9a-f]+)'", worker.read()).group(1)


def digests(folder):
    return tuple(hashlib.sha256(open(os.path.join(folder, f), "rb").read()).hexdigest() for f in FILES)


FETCH = """
return Promise.all(arguments[0].map(function (file) {
  return fetch(file).then(function (answer) {
    if (!answer.ok) throw new Error(file + ': ' + answer.status);
    return answer.arrayBuffer();
  }).then(function (bytes) { return crypto.subtle.digest('SHA-256', bytes); }).then(function (digest) {
    return Array.from(new Uint8Array(digest)).map(function (b) { return ('0' + b.toString(16)).slice(-2); }).join('');
  });
}));"""

# The registration's check for a new worker, and its install, run to the end.
# The page hears of an install begun by its own check through a message of
# its own, which may come a second or more after the check's answer: the
# install counts as ended once none has been seen for three seconds.
SETTLE = """
return navigator.serviceWorker.getRegistration().then(function (r) {
  if (!r) return 'none';
  return r.update().then(function () { return 'updated'; }, function (why) { return 'update failed: ' + why; })
    .then(function (how) {
      return new Promise(function (done) {
        var look = function (tries, quiet) {
          if (r.installing && tries > 200) done('still installing');
          else if (!r.installing && quiet >= 60) done(how + ', ' + (r.waiting ? 'a worker waits' : 'none waits'));
          else setTimeout(function () { look(tries + 1, r.installing ? 0 : quiet + 1); }, 50);
        };
        look(0, 0);
      });
    });
});"""


# No worker waits any longer: the one that waited has taken over.
TAKEN_OVER = """
return navigator.serviceWorker.getRegistration().then(function (r) {
  return !!r && !r.waiting && !r.installing && !!r.active;
});"""


def leave(browser, site, what):
    """Closes the page's tab, as a person ends a visit, and waits until a
    worker that waited has taken over. Each look is from a tab of its own,
    closed again at once, since an open page of the site keeps the worker
    before in place."""
    for _ in range(40):
        browser.new_tab()
        browser.get(site.address + "icon-32.png")
        done = browser.script(TAKEN_OVER)
        if done:
            browser.new_tab()
            return
        time.sleep(0.25)
    raise RuntimeError("%s: the new worker did not take over within 10 s of the page closing" % what)


def visit(browser, site, what):
    """The page's files as its own fetch gives them, and the site's caches
    once the worker's install has run to its end."""
    browser.new_tab()
    browser.get(site.address)
    if not form_shown(browser, focused=False):
        raise RuntimeError("%s: the form did not show" % what)
    seen = tuple(browser.script(FETCH, list(FILES)))
    settled = browser.script(SETTLE)
    if settled == "still installing":
        raise RuntimeError("%s: the new worker was still installing after 10 s" % what)
    kept = browser.script("return caches.keys();")
    print("%s: %s: %s; caches %s" % (ENGINE, what, settled, ", ".join(kept) or "none"))
    # What the page's console said; the tabs that leave() opens on an image
    # are not the site's pages, and what they say is let go.
    if "console" not in browser.cannot:
        SAID.extend(browser.console_problems())
    leave(browser, site, what)
    if "console" not in browser.cannot:
        browser.console_problems()
    return seen, kept


def main():
    a, b = digests(SITE), None
    b_site = make_version_b()
    b = digests(b_site)
    mixed = make_mixed(b_site)
    b_cache = cache_name(b_site)
    names = {a: "A", b: "B"}
    browser = open_browser(ENGINE, 900, 700, 1, WORK)
    site = LocalSite(SITE)
    failed = []
    try:
        steps = [("A", SITE, {}, ("A",)),
                 ("A again", SITE, {}, ("A",)),
                 ("B with frustum.wasm failing", b_site, {"frustum.wasm": 503}, ("A",)),
                 ("B's files with A's frustum.wasm", mixed, {}, ("A",)),
                 ("B's files with A's frustum.wasm again", mixed, {}, ("A",)),
                 ("B whole", b_site, {}, ("A", "B")),
                 ("B whole again", b_site, {}, ("B",))]
        for what, folder, failing, allowed in steps:
            site.serve(folder, failing)
            seen, kept = visit(browser, site, what)
            if folder == mixed and b_cache in kept:
                failed.append("%s: the cache %s of B is kept" % (what, b_cache))
                print("FAIL: %s: %s" % (ENGINE, failed[-1]), file=sys.stderr)
            version = names.get(seen, "a mix: frustum.js of %s, frustum.wasm of %s" % (
                names.get((seen[0], a[1]), names.get((seen[0], b[1]), "neither")),
                names.get((a[0], seen[1]), names.get((b[0], seen[1]), "neither"))))
            if version not in allowed:
                failed.append("%s: the page's files are %s, not %s" % (what, version, " or ".join(allowed)))
                print("FAIL: %s: %s" % (ENGINE, failed[-1]), file=sys.stderr)
            else:
                print("%s: visit to %s: the page's frustum.js and frustum.wasm are both %s" % (ENGINE, what, version))
        if "console" in browser.cannot:
            print("left out in %s: the console: %s" % (ENGINE, browser.cannot["console"]))
        elif SAID:
            failed.append("the console has errors or warnings: %r" % sorted(set(SAID)))
            print("FAIL: %s: %s" % (ENGINE, failed[-1]), file=sys.stderr)
    finally:
        browser.quit()
        site.stop()
    shutil.rmtree(WORK, ignore_errors=True)
    if failed:
        sys.exit(1)
    print("update test passed in " + ENGINE)


try:
    main()
except RuntimeError as failure:
    print("FAIL: %s: %s" % (ENGINE, str(failure).splitlines()[0]), file=sys.stderr)
    sys.exit(1)
