"""The page's long run for bench/long_runs.sh: PRESSES presses of its
button in headless Chromium, each a mouse press and release that the
browser itself delivers (Input.dispatchMouseEvent), BATCH at a time; after
each batch the screenshot is checked by the picture checker against the
model's picture for that many presses. Prints the run's figures as one line
of JSON: the resident memory of the renderer that runs the page, found as
the one renderer whose processor time grows while the page itself spins,
after the first 1,000 presses, after each tenth of them and at the end, and
that of every renderer of this Chromium then, for the record, each of the
page's own figures taken after a full collection of its garbage; the bytes of the page's script heap then; the size of the page's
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


def renderers(driver_pid):
    """Every renderer process of this Chromium, by pid."""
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
    found, todo = [], [driver_pid]
    while todo:
        for pid, renderer in children.get(todo.pop(), []):
            todo.append(pid)
            if renderer:
                found.append(pid)
    if not found:
        raise RuntimeError("no renderer of Chromium was found")
    return found


def resident_kib(pid):
    """The resident memory of process pid, in KiB; an error once it has
    ended."""
    try:
        with open("/proc/%d/status" % pid, encoding="utf-8") as status:
            return int(next(l for l in status if l.startswith("VmRSS:")).split()[1])
    except (OSError, StopIteration) as error:
        raise RuntimeError("no resident memory of renderer %d: it has ended" % pid) from error


# After a full collection the renderer gives its freed pages back within a
# second or so; its figure is taken once it has stopped falling for this long.
STILL_SECONDS = 1.0
FALLS_FOR_AT_MOST = 30.0


def collected_kib(driver, pid):
    """The resident memory of the page's renderer PID, in KiB, with only what
    the page holds alive: after two full collections of its garbage (the
    second takes what the first one's finalizers let go), once the figure has
    stopped falling. Chromium collects the garbage of input events only as its
    heap fills, so without them the figure would be of garbage not yet
    collected, larger or smaller by chance."""
    for _ in range(2):
        driver.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
    begin, readings = time.monotonic(), [(time.monotonic(), resident_kib(pid))]
    while True:
        time.sleep(0.25)
        now = time.monotonic()
        readings.append((now, resident_kib(pid)))
        before = [kib for at, kib in readings if at <= now - STILL_SECONDS]
        if before and readings[-1][1] >= before[-1]:
            return readings[-1][1]
        if now - begin > FALLS_FOR_AT_MOST:
            raise RuntimeError("the renderer's memory still fell %d s after a full collection: %s KiB"
                               % (FALLS_FOR_AT_MOST, [kib for _, kib in readings[-5:]]))


def renderers_kib(driver_pid):
    """The resident memory of every renderer of this Chromium, in KiB, by
    process."""
    return {pid: resident_kib(pid) for pid in renderers(driver_pid)}


def processor_ticks(pid):
    """The processor time process pid has used, user and system, in ticks."""
    with open("/proc/%d/stat" % pid, encoding="utf-8") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


# The page's script keeps its own renderer busy for this long: that renderer
# is the one whose processor time grows by most of it.
SPIN_SECONDS = 1.0
SPIN = "var end = performance.now() + %d; while (performance.now() < end) {} return 1;" % (SPIN_SECONDS * 1000)


def page_renderer(browser, driver_pid):
    """The pid of the renderer that runs the page's script: the one renderer
    that used at least 70 % of the time the page spun, where every other
    used less than 30 % of it."""
    pids = renderers(driver_pid)
    before = {pid: processor_ticks(pid) for pid in pids}
    browser.script(SPIN)
    tick = os.sysconf("SC_CLK_TCK")
    used = {pid: (processor_ticks(pid) - before[pid]) / tick for pid in pids}
    busy = [pid for pid in pids if used[pid] >= 0.7 * SPIN_SECONDS]
    if len(busy) != 1 or any(used[pid] >= 0.3 * SPIN_SECONDS for pid in pids if pid not in busy):
        raise RuntimeError("no one renderer ran the page: seconds used while it spun, by pid: %s" % used)
    return busy[0]


def js_heap(driver):
    """The bytes the page's script heap uses, as the engine counts them."""
    metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return int(next(m["value"] for m in metrics if m["name"] == "JSHeapUsedSize"))


# What else the page holds, as the engine counts it: a press that kept an
# element, a listener or script memory would show here.
COUNTS = ("JSHeapTotalSize", "Nodes", "JSEventListeners", "Documents", "Frames", "LayoutObjects")


def page_counts(driver):
    """The counts of COUNTS, by name."""
    metrics = {m["name"]: m["value"] for m in driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
    return {name: int(metrics[name]) for name in COUNTS}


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
                page_pid = page_renderer(browser, driver.service.process.pid)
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
                        page_1000 = collected_kib(driver, page_pid)
                        heap_1000, counts_1000 = js_heap(driver), page_counts(driver)
                        at_1000 = renderers_kib(driver.service.process.pid)
                    if done % (presses // 10) == 0:
                        tenths.append(collected_kib(driver, page_pid))
                seconds = int(time.monotonic() - begin)
                page_end = collected_kib(driver, page_pid)
                heap_end, counts_end = js_heap(driver), page_counts(driver)
                end_kib = renderers_kib(driver.service.process.pid)
                if page_renderer(browser, driver.service.process.pid) != page_pid:
                    raise RuntimeError("the page is run by another renderer at the end than at the start")
                end_bytes = browser.script(WASM_BYTES)
                messages += browser.console_messages()
            finally:
                browser.quit()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(json.dumps({"name": "page", "presses": done,
                      "memory_kib": {"at_1000": page_1000, "end": page_end,
                                     "each_tenth": tenths, "each_renderer": [sorted(at_1000.values()),
                                                                             sorted(end_kib.values())]},
                      "js_heap_bytes": {"at_1000": heap_1000, "end": heap_end},
                      "page_counts": {"at_1000": counts_1000, "end": counts_end},
                      "wasm_bytes": {"start": start_bytes, "end": end_bytes}, "picture": verdict,
                      "messages": messages, "seconds": seconds}))


if __name__ == "__main__":
    if len(sys.argv) != 5 or not all(a.isdigit() for a in sys.argv[3:]):
        print("long_page: usage: long_page.py SITE CHECKER PRESSES BATCH", file=sys.stderr)
        sys.exit(1)
    main("long_page", run)
