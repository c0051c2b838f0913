"""Every figure of bench/run.sh computed once, from the samples that each
benchmark prints (bench/figures.h): its median, spread, ratio to its floor
and the verdict of its target; and from them performance.md, its picture
and performance.json in FOLDER.

    figures.py FIGURES FOLDER
    figures.py --long-runs LONG_RUNS FOLDER    (that section alone, again)
"""

import fnmatch
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

# Ratios against a floor of the same run: at most this many times the floor.
# A key is a figure's name, or a pattern for a family of them; a name takes
# its own key where there is one, else the one pattern that matches it.
TARGETS = {
    "startup/instructions": "1.03",  # start-up on Xvfb, against the same window whose box only fills itself
    "startup/time": "1.03",
    "startup/memory": "1.01",
    "wine_startup/time": "1.10",  # start-up under Wine, against the same window in plain Win32
    "wine_startup/memory": "1.10",
    "screen/*": "1.05",  # a press until the X server holds the picture, at every box size
    "share/3840x2160": "1.5",  # the in-process share of a press against the fill-only box's, at 3840 x 2160
    "box/*/memory": "1.02",  # peak memory at every box size, against the window whose box only fills itself
    "clicks/360x360": "1.02",  # instructions per click against the fill-only floor, which repaints the whole box
    "clicks/1000x1000": "0.9",
    "clicks/1920x1080": "0.95",
    "clicks/3840x2160": "0.95",
    "clicks_asked/*": "1.05",  # the same against the floor that repaints what each press asks
    "wine_press/*": "1.10",  # a press under Wine against floor-click, designed and strip
    "page_press/*": "1.5",  # a press and its repaint in the page, against the floor page's
    "page_first/*": "1.20",  # the page's first picture on its canvas, against the floor page's first fill
}
# Figures of their own against a fixed bound, with its unit.
BOUNDS = {
    "model_press": ("2000", "ns"),  # the model's share of a press natively: well under 2 µs
    "model_press_wasm": ("25", "µs"),  # the same on WebAssembly
    "page_bytes": ("105000", "bytes"),  # every file the page fetches before its first picture
    "page_gzipped": ("42000", "bytes"),  # the same files, each gzipped on its own (gzip -9)
}
# Ratios for comparison, with no target: floors that leave out part of the
# program's window, and figures that only stand beside the others.
COMPARISONS = ("asked/*", "startup_empty/*", "startup_button/*", "wine_empty/*", "wine_box/*", "share/*", "box/*/time", "exe_size")
# Places kept of each unit's figures; a ratio keeps three.
DIGITS = {"%": 1, "instructions": 0, "KiB": 0, "bytes": 0, "ns": 1, "us": 1, "ms": 1}
SIZES = ("360x360", "1000x1000", "1920x1080", "3840x2160")


class Failure(Exception):
    pass


def key_of(name):
    """The key of the targets that name takes."""
    keys = list(TARGETS) + list(BOUNDS) + list(COMPARISONS)
    if name in keys:
        return name
    found = [k for k in keys if any(c in k for c in "*?[") and fnmatch.fnmatchcase(name, k)]
    if len(found) != 1:
        raise Failure("%d keys of the targets match the figure '%s', where one must" % (len(found), name))
    return found[0]


def number(value):
    return ("%.*f" % (3, value)).rstrip("0").rstrip(".") if isinstance(value, float) else str(value)


def verdict(name, median, low, high):
    """The one rule, for a ratio's target and a figure's bound alike: met where
    the whole spread lies at or below it, not met where it lies wholly above,
    undecided where it straddles it; "-" for a comparison."""
    key = key_of(name)
    if not all(isinstance(v, (int, float)) for v in (median, low, high)) or low > high:
        raise Failure("the figure %s has no spread in order: median %s, %s to %s" % (name, median, low, high))
    if key in TARGETS:
        limit, unit = TARGETS[key], ""
    elif key in BOUNDS:
        limit, unit = BOUNDS[key][0], " " + BOUNDS[key][1]
    else:
        return "-"
    if high <= float(limit):
        return "≤ %s%s: met" % (limit, unit)
    if low > float(limit):
        return "≤ %s%s: not met" % (limit, unit)
    return "undecided: ≤ %s%s lies within the spread, %s to %s" % (limit, unit, number(low), number(high))


def spread(values, digits):
    """The median and the spread, min to max."""
    kept = (lambda v: int(round(v))) if digits == 0 else (lambda v: round(v, digits))
    return {"median": kept(statistics.median(values)), "spread": [kept(min(values)), kept(max(values))]}


def ratio(samples, floor):
    """The ratio of the medians, with the spread of each pair's ratio."""
    each = [a / b for a, b in zip(samples, floor)]
    return {"median": round(statistics.median(samples) / statistics.median(floor), 3),
            "spread": [round(min(each), 3), round(max(each), 3)]}


def figure(record):
    """A figure whole, from its samples."""
    name, unit = record.get("name"), record.get("unit")
    if not isinstance(name, str) or not re.fullmatch(r"[a-z0-9_/x]+", name) or unit not in DIGITS:
        raise Failure("a figure is not whole: %s" % json.dumps(record))
    extra = set(record) - {"name", "unit", "samples", "floor_samples"}
    if extra:
        raise Failure("the figure %s has fields of no figure: %s" % (name, ", ".join(sorted(extra))))
    lists = [record.get("samples")] + ([record["floor_samples"]] if "floor_samples" in record else [])
    for values in lists:
        if not isinstance(values, list) or not values or not all(
                isinstance(v, (int, float)) and not isinstance(v, bool) and v > 0 for v in values):
            raise Failure("the figure %s has samples that are not all positive numbers" % name)
    result = dict(name=name, unit=unit, **spread(record["samples"], DIGITS[unit]))
    if "floor_samples" in record:
        samples, floor = record["samples"], record["floor_samples"]
        if len(samples) != len(floor):
            raise Failure("the figure %s has %d samples and %d of its floor, where each pairs with one"
                          % (name, len(samples), len(floor)))
        result.update(floor=spread(floor, DIGITS[unit]), ratio=ratio(samples, floor))
    # The samples themselves, so that every figure can be worked out again.
    result["samples"] = record["samples"]
    if "floor_samples" in record:
        result["floor_samples"] = record["floor_samples"]
    return result


def records(path, holds, one):
    """Each line of the file of JSON lines at path, and its record, an object.
    A line that is not JSON fails as a file that does not hold `holds`; one
    that is no object is named as a line that is not `one`."""
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            try:
                record = json.loads(line)
            except ValueError as error:
                raise Failure("%s does not hold %s: %s" % (path, holds, error)) from None
            if not isinstance(record, dict):
                raise Failure("%s holds a line that is not %s: %s" % (path, one, line.strip()))
            yield line, record


def read_run(path):
    """What the run was, and each of its figures whole, by name."""
    run, figures = [], {}
    for _, record in records(path, "the figures of a run", "a figure"):
        if "run" in record:
            run.append(record["run"])
            continue
        whole = figure(record)
        if whole["name"] in figures:
            raise Failure("the figure %s comes twice" % whole["name"])
        figures[whole["name"]] = whole
    if len(run) != 1:
        raise Failure("%d records of the run, where one must be" % len(run))
    return run[0], figures


def document(path, folder):
    """performance.md, its picture and its figures into folder, or nothing."""
    run, figures = read_run(path)

    def cell(part):
        return "%s (%s to %s)" % (number(part["median"]), number(part["spread"][0]), number(part["spread"][1]))

    # What the document's text names, as {cells[NAME]}: the figure, its floor
    # and its ratio with their spread, and the verdict; {medians[NAME]}, the
    # same with the medians alone of the figure and its floor; {against[NAME]},
    # that without the figure.
    target, spreads, median, cells, medians, against = {}, {}, {}, {}, {}, {}
    for name, f in figures.items():
        on = f["ratio"] if key_of(name) in TARGETS else f
        target[name] = verdict(name, on["median"], *on["spread"])
        spreads[name], median[name] = cell(f), number(f["median"])
        if "floor" in f:
            cells[name] = " | ".join([cell(f), cell(f["floor"]), cell(f["ratio"]), target[name]])
            against[name] = " | ".join([number(f["floor"]["median"]), cell(f["ratio"]), target[name]])
            medians[name] = median[name] + " | " + against[name]
    engines = ("chromium", "firefox")

    def times(size):
        return size.replace("x", " × ")

    try:
        rows = {
            "clicks_rows": ["| %s | %s | %s | %s |" % (times(s), spreads["asked/" + s], medians["clicks/" + s],
                                                       against["clicks_asked/" + s]) for s in SIZES],
            "wine_rows": ["| %s, %s | %s |" % (times(s), layout, medians["wine_press/%s/%s" % (s, layout)])
                          for s in SIZES[:3] for layout in ("designed", "strip")],
            "sized_rows": ["| %s | %s | %s | %s |" % (times(s), cells["screen/" + s], cells["share/" + s],
                                                      medians["box/%s/memory" % s]) for s in SIZES],
            "page_rows": ["| %s | %s | %s |" % (e.capitalize(), times(s), cells["page_press/%s/%s" % (e, s)])
                          for e in engines for s in SIZES[:3]],
            "first_rows": ["| %s | %s |" % (e.capitalize(), cells["page_first/" + e]) for e in engines],
        }
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "performance.md.in"), encoding="utf-8") as t:
            template = t.read()
            # The long runs' block is written from their own file.
            long_runs = long_section(template, os.path.join(folder, "long-runs.json"))
            template = template[:template.index(LONG_BEGIN)] + "{long_runs}" + \
                template[template.index(LONG_END) + len(LONG_END):]
            text = template.format(long_runs=long_runs, cells=cells, medians=medians, spread=spreads, median=median, target=target,
                                   **run, **{k: "\n".join(v) for k, v in rows.items()})
        plots = ["\n".join("%d %s %s" % (int(s.split("x")[0]) * int(s.split("x")[1]), figures[p % s]["median"],
                                          figures[p % s]["floor"]["median"]) for s in SIZES)
                 for p in ("clicks/%s", "box/%s/memory", "clicks_asked/%s")]
    except KeyError as missing:
        raise Failure("no figure %s, or not against its floor, in %s" % (missing.args[0], path)) from None

    with tempfile.TemporaryDirectory() as work:
        files = {"clicks.dat": plots[0], "memory.dat": plots[1], "asked.dat": plots[2], "performance.md": text,
                 "performance.json": "".join(json.dumps(r) + "\n" for r in [{"run": run}] + list(figures.values()))}
        for name, content in files.items():
            with open(os.path.join(work, name), "w", encoding="utf-8") as out:
                out.write(content)
        plot = subprocess.run(["gnuplot"], input=PLOT.format(work=work), text=True, capture_output=True, check=False)
        if plot.returncode != 0:
            raise Failure("gnuplot could not draw the picture: %s" % (plot.stderr.strip().splitlines() or ["?"])[-1])
        # The three files together, each whole before it replaces the one before.
        names = ("performance.json", "performance.png", "performance.md")
        for name in names:
            shutil.copy(os.path.join(work, name), os.path.join(folder, "." + name))
        for name in names:
            os.replace(os.path.join(folder, "." + name), os.path.join(folder, name))


PLOT = """set terminal pngcairo size 1100,420 font "DejaVu Sans,10"
set output "{work}/performance.png"
set multiplot layout 1,2
set logscale xy
set grid
set key top left
set xlabel "area of the box, pixels"
set ylabel "instructions per click (callgrind)"
plot "{work}/clicks.dat" using 1:2 with linespoints title "frustum", \
  "" using 1:3 with linespoints title "box that only fills itself", \
  "{work}/asked.dat" using 1:3 with linespoints title "box that fills what a press asks"
unset logscale y
set ylabel "peak memory, MiB"
plot "{work}/memory.dat" using 1:($2/1024) with linespoints title "frustum", \
  "" using 1:($3/1024) with linespoints title "window whose box only fills itself"
unset multiplot
"""


# The long runs (bench/long_runs.sh), kept in docs/long-runs.json apart from
# this run's figures: each is met where its memory is flat, its wasm memory
# unchanged, its last picture right and it said nothing. Flat: the memory at
# the end within 1 % or 512 KiB, whichever is larger, of that after the
# first 1,000 presses.
LONG_RUNS = (("qt", "the Qt program on Xvfb"), ("page", "the page in Chromium"),
             ("wine", "the Windows program under Wine"),
             ("resize", "resizes and scale changes with presses between them, Qt on Wayland"))
LONG_BEGIN, LONG_END = "<!-- long runs -->", "<!-- end of long runs -->"


def long_verdict(record):
    """Met, or not met with each reason."""
    try:
        at, end = record["memory_kib"]["at_1000"], record["memory_kib"]["end"]
        picture, messages = record["picture"], record["messages"]
        wasm = record.get("wasm_bytes")
        if not all(isinstance(v, int) and v > 0 for v in (at, end, record["presses"], record["seconds"] + 1)):
            raise TypeError
        if not isinstance(picture, str) or not isinstance(messages, list):
            raise TypeError
    except (KeyError, TypeError):
        raise Failure("the long run %s is not whole: %s" % (record.get("name"), json.dumps(record))) from None
    why = []
    if abs(end - at) > max(at / 100, 512):
        why.append("memory not flat")
    if wasm is not None and wasm.get("start") != wasm.get("end"):
        why.append("wasm memory grew")
    if not picture.startswith("ok:"):
        why.append("wrong last picture")
    if messages:
        why.append("%d messages" % len(messages))
    return "met" if not why else "not met: " + ", ".join(why)


def read_long_runs(path):
    """Each long run's record, by name; none where there is no file."""
    runs = {}
    if not os.path.exists(path):
        return runs
    for line, record in records(path, "long runs", "a long run's record"):
        if record.get("name") not in dict(LONG_RUNS) or record["name"] in runs:
            raise Failure("%s holds a record of no long run, or one twice: %s" % (path, line.strip()))
        long_verdict(record)
        runs[record["name"]] = record
    return runs


def long_section(template, path):
    """The section of the long runs, from the template's block, with a row a
    run; a run not recorded says so."""
    begin, end = template.index(LONG_BEGIN), template.index(LONG_END) + len(LONG_END)
    runs, rows, tenths = read_long_runs(path), [], []
    for name, what in LONG_RUNS:
        r = runs.get(name)
        if r is None:
            rows.append("| %s | not run yet | | | | | | | |" % what)
            continue
        wasm = r.get("wasm_bytes")
        rows.append("| %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            what, "{:,}".format(r["presses"]), "{:,}".format(r["memory_kib"]["at_1000"]),
            "{:,}".format(r["memory_kib"]["end"]),
            "%s to %s" % ("{:,}".format(wasm["start"]), "{:,}".format(wasm["end"])) if wasm else "-",
            r["picture"].replace("|", "/"), len(r["messages"]), "{:,}".format(r["seconds"]), long_verdict(r)))
        if r["memory_kib"].get("each_tenth"):
            heap = r.get("js_heap_bytes")
            tenths.append("- %s: %s%s" % (what, ", ".join("{:,}".format(v) for v in r["memory_kib"]["each_tenth"]),
                                          "; its script heap, bytes, after 1,000 presses and at the end: %s and %s"
                                          % ("{:,}".format(heap["at_1000"]), "{:,}".format(heap["end"]))
                                          if heap else ""))
    if not tenths:
        tenths.append("- none recorded")
    return template[begin:end].replace("{long_rows}", "\n".join(rows)).replace("{long_tenths}", "\n".join(tenths))


def write_long_runs(path, folder):
    """Writes the section of the long runs again in folder/performance.md,
    the rest as it was; at its end where it has none yet."""
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "performance.md.in"), encoding="utf-8") as t:
        section = long_section(t.read(), path)
    page = os.path.join(folder, "performance.md")
    with open(page, encoding="utf-8") as old:
        text = old.read()
    if LONG_BEGIN in text and LONG_END in text:
        text = text[:text.index(LONG_BEGIN)] + section + text[text.index(LONG_END) + len(LONG_END):]
    else:
        text = text.rstrip("\n") + "\n\n" + section + "\n"
    with open(os.path.join(folder, ".performance.md"), "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(os.path.join(folder, ".performance.md"), page)


def main(program, body):
    """Runs body; any failure ends the program with a one-line message, status
    1 and no figure."""
    try:
        body()
    except Exception as failure:  # noqa: BLE001 - any failure stops the benchmark, with no figure
        lines = str(failure).splitlines()
        print("%s: %s" % (program, lines[0] if lines else type(failure).__name__), file=sys.stderr)
        sys.exit(1)


def command_line():
    if len(sys.argv) == 4 and sys.argv[1] == "--long-runs":
        if not os.path.isdir(sys.argv[3]):
            raise Failure("no folder %s" % sys.argv[3])
        write_long_runs(sys.argv[2], sys.argv[3])
        return
    if len(sys.argv) != 3:
        raise Failure("usage: figures.py FIGURES FOLDER")
    if not os.path.isdir(sys.argv[2]):
        raise Failure("no folder %s" % sys.argv[2])
    document(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    main("figures", command_line)
