"""The page's long run for bench/long_runs.sh: PRESSES presses of its
button in headless Chromium, each a mouse press and release that the
browser itself delivers (Input.dispatchMouseEvent), BATCH at a time; after
each batch the screenshot is checked by the picture checker against the
model's picture for that many presses. Prints the run's figures as one line
of JSON: the resident memory of Chromium's renderers, together and each,
after the first 1,000 presses and at the end, and together after each tenth
of them; the bytes of the page's script heap then; the size of the page's
wasm memory at the first press and after the last; the last verdict, every
console message and the wall time; or a message and status 1.

    long_page.py SITE CHECKER PRESSES BATCH
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
from harness import LocalSite, form_shown, open_browser  # noqa: E402
from figures import main  # noqa: E402

# Keeps every wasm memory the page makes or is given, to be read from
# outside: the page itself is left as it is.
WATCH = """(function () {
  var kept = window.__longRunMemories = [];
  var keep = function (result) {
    var exports = (result.instance || result).exports || {};
    Object.keys(exports).forEach(function (k) {
      if (exports[k] instanceof WebAssembly.Memory) kept.push(exports[k]);
    });
    return result;
  };
  var instantiate = WebAssembly.instantiate, streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiate = function () { return instantiate.apply(this, arguments).then(keep); };
  if (streaming)
    WebAssembly.instantiateStreaming = function () { return streaming.apply(this, arguments).then(keep); };
})();"""
WASM_BYTES = ("var m = window.__longRunMemories || [];"
              " return m.length === 1 ? m[0].buffer.byteLength : -m.length;")
BUTTON = ("var r = document.querySelector('.form button').getBoundingClientRect();"
          " return [r.left + r.width / 2, r.top + r.height / 2];")


def renderers_kib(driver_pid):
    """The resident memory of every renderer of this Chromium, in KiB, by
    process."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid, encoding="utf-8") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            with open("/proc/%s/cmdline" % pid, "rb") as line:
                renderer = b"--type=renderer" in line.read()
        except OSError:
            continue
        children.setdefault(parent, []).append((int(pid), renderer))
    each, todo = {}, [driver_pid]
    while todo:
        for pid, renderer in children.get(todo.pop(), []):
            todo.append(pid)
            if renderer:
                with open("/proc/%d/status" % pid, encoding="utf-8") as status:
                    each[pid] = int(next(l for l in status if l.startswith("VmRSS:")).split()[1])
    if not each:
        raise RuntimeError("no renderer of Chromium was found")
    return each


def js_heap(driver):
    """The bytes the page's script heap uses, as the engine counts them."""
    metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return int(next(m["value"] for m in metrics if m["name"] == "JSHeapUsedSize"))


def run():
    site_dir, checker, presses, batch = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    if presses <= 1000 or batch <= 0 or 1000 % batch:
        raise RuntimeError("PRESSES must be more than 1000, and BATCH divide 1000")
    work = tempfile.mkdtemp()
    messages = []
    try:
        with LocalSite(site_dir) as site:
            browser = open_browser("chromium", 900, 700, 1, work)
            try:
                driver = browser.driver
                driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
                browser.get(site.address)
                if not form_shown(browser, focused=False):
                    raise RuntimeError("the page did not show its form")
                x, y = browser.script(BUTTON)
                start_bytes = browser.script(WASM_BYTES)
                if start_bytes <= 0:
                    raise RuntimeError("the page has %d wasm memories, where one must be" % -start_bytes)
                driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
                driver.execute_cdp_cmd("Performance.enable", {})
                shot, at_1000, done, verdict, tenths = os.path.join(work, "shot.png"), None, 0, "", []
                begin = time.monotonic()
                while done < presses:
                    for kind in ["mousePressed", "mouseReleased"] * batch:
                        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y,
                                                                            "button": "left", "clickCount": 1})
                    done += batch
                    for _ in range(50):
                        browser.screenshot(shot)
                        subprocess.run(["convert", shot, "-alpha", "off", "-depth", "8", "ppm:" + shot + ".ppm"],
                                       check=True)
                        checked = subprocess.run([checker, shot + ".ppm", str(done), "360", "360", "360", "1"],
                                                 capture_output=True, text=True, check=False)
                        verdict = checked.stdout.strip() or checked.stderr.strip()
                        if checked.returncode == 0:
                            break
                        time.sleep(0.1)
                    else:
                        kept = "/tmp/frustum-long-page-failure.png"
                        shutil.copy(shot, kept)
                        raise RuntimeError("after %d presses: %s (screenshot kept as %s)" % (done, verdict, kept))
                    messages += browser.console_messages()
                    if done == 1000:
                        at_1000, heap_1000 = renderers_kib(driver.service.process.pid), js_heap(driver)
                    if done % (presses // 10) == 0:
                        tenths.append(sum(renderers_kib(driver.service.process.pid).values()))
                seconds = int(time.monotonic() - begin)
                end_kib, heap_end = renderers_kib(driver.service.process.pid), js_heap(driver)
                end_bytes = browser.script(WASM_BYTES)
                messages += browser.console_messages()
            finally:
                browser.quit()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(json.dumps({"name": "page", "presses": done,
                      "memory_kib": {"at_1000": sum(at_1000.values()), "end": sum(end_kib.values()),
                                     "each_tenth": tenths, "each_renderer": [sorted(at_1000.values()),
                                                                             sorted(end_kib.values())]},
                      "js_heap_bytes": {"at_1000": heap_1000, "end": heap_end},
                      "wasm_bytes": {"start": start_bytes, "end": end_bytes}, "picture": verdict,
                      "messages": messages, "seconds": seconds}))


if __name__ == "__main__":
    if len(sys.argv) != 5 or not all(a.isdigit() for a in sys.argv[3:]):
        print("long_page: usage: long_page.py SITE CHECKER PRESSES BATCH", file=sys.stderr)
        sys.exit(1)
    main("long_page", run)
