"""The computations of bench/figures.py over tables of cases: the median of
an odd and an even count, the spread, the ratio's spread of each pair; and
the one rule that decides every target, for a ratio
against its target and for a figure against its bound: met where the whole
spread lies at or below the target, not met where it lies wholly above,
undecided where it straddles it; a comparison gets no verdict; a figure
that takes no key, or a spread out of order, stops with a message.

    figures_test.py BENCH_FOLDER
"""
import sys

sys.path.insert(0, sys.argv[1])
import figures  # noqa: E402

failures = 0


def check(what, got, expected):
    global failures
    if got == expected:
        print("ok: %s: %s" % (what, got))
    else:
        print("FAIL: %s gave %r, where %r was expected" % (what, got, expected))
        failures += 1


def failure_of(body):
    try:
        return "no failure: %r" % (body(),)
    except figures.Failure as failure:
        return str(failure)


# A median is the middle one, or the mean of the middle two, never the mean
# of all: 1, 2, 3 and 100 have the median 2.5 and the mean 26.5.
check("the median of an even count", figures.spread([100, 1, 3, 2], 1), {"median": 2.5, "spread": [1, 100]})
check("the median of an odd count", figures.spread([7, 1, 100], 0), {"median": 7, "spread": [1, 100]})
# The ratio of the medians, 2.5 over 2, and the spread of each pair's: 2/1
# and 3/3, not the least over the most.
check("a ratio", figures.ratio([2, 3], [1, 3]), {"median": 1.25, "spread": [1.0, 2.0]})
check("a figure whole", figures.figure({"name": "startup/time", "unit": "ms", "samples": [2, 4, 3],
                                        "floor_samples": [2, 2, 2]}),
      {"name": "startup/time", "unit": "ms", "median": 3, "spread": [2, 4], "floor": {"median": 2, "spread": [2, 2]},
       "ratio": {"median": 1.5, "spread": [1.0, 2.0]}, "samples": [2, 4, 3], "floor_samples": [2, 2, 2]})
check("a share in %", figures.figure({"name": "asked/360x360", "unit": "%", "samples": [18.31, 38.12, 27.64]}),
      {"name": "asked/360x360", "unit": "%", "median": 27.6, "spread": [18.3, 38.1], "samples": [18.31, 38.12, 27.64]})
for record, why in (
        ({"name": "startup/time", "unit": "ms", "samples": [2, 4], "floor_samples": [2]}, "where each pairs"),
        ({"name": "startup/time", "unit": "ms", "samples": [2, 0]}, "not all positive numbers"),
        ({"name": "startup/time", "unit": "ms", "samples": []}, "not all positive numbers"),
        ({"name": "startup/time", "unit": "ms", "samples": [1], "median": 1}, "fields of no figure"),
        ({"name": 'start"up', "unit": "ms", "samples": [1]}, "not whole"),
        ({"name": "startup/time", "unit": "parsecs", "samples": [1]}, "not whole")):
    got = failure_of(lambda: figures.figure(record))
    check("the figure %s stops" % record, why in got, True)

# NAME MEDIAN MIN MAX | the verdict expected
for case in (
        # a ratio's target, 1.5, by a family's pattern
        "page_press/chromium/360x360 1.2 1.1 1.4|≤ 1.5: met",
        "page_press/chromium/360x360 1.3 1.1 1.5|≤ 1.5: met",
        "page_press/chromium/360x360 2.321 1.832 3.698|≤ 1.5: not met",
        "page_press/firefox/1920x1080 1.4 1.2 1.6|undecided: ≤ 1.5 lies within the spread, 1.2 to 1.6",
        "page_press/firefox/1920x1080 1.6 1.5 1.7|undecided: ≤ 1.5 lies within the spread, 1.5 to 1.7",
        # a ratio's own key, which stands before a family's pattern
        "share/3840x2160 1.047 0.763 4.197|undecided: ≤ 1.5 lies within the spread, 0.763 to 4.197",
        "clicks/360x360 1.097 1.091 1.106|≤ 1.02: not met",
        "clicks/360x360 1.024 1.003 1.040|undecided: ≤ 1.02 lies within the spread, 1.003 to 1.04",
        "clicks/1000x1000 0.840 0.791 0.870|≤ 0.9: met",
        "clicks/1000x1000 1.040 1.035 1.046|≤ 0.9: not met",
        "clicks/1920x1080 0.916 0.906 0.923|≤ 0.95: met",
        "clicks/3840x2160 0.96 0.951 0.97|≤ 0.95: not met",
        # against the floor that repaints what a press asks, at every size
        "clicks_asked/360x360 1.04 1.02 1.05|≤ 1.05: met",
        "clicks_asked/3840x2160 1.06 1.04 1.08|undecided: ≤ 1.05 lies within the spread, 1.04 to 1.08",
        # a bound of a figure's own
        "model_press 480.7 447.4 877.5|≤ 2000 ns: met",
        "model_press 2100 2050.5 2300|≤ 2000 ns: not met",
        "model_press 1900 1800 2100|undecided: ≤ 2000 ns lies within the spread, 1800 to 2100",
        "page_bytes 69956 69956 69956|≤ 105000 bytes: met",
        "page_bytes 105001 105001 105001|≤ 105000 bytes: not met",
        "page_gzipped 42000 42000 42000|≤ 42000 bytes: met",
        # comparisons
        "share/360x360 1.842 1.349 3.020|-",
        "asked/1920x1080 15.4 10.2 21.3|-",
        "startup_empty/instructions 2.683 2.681 2.685|-",
        # failures
        "no_such_figure 1 1 1|!0 keys",
        "startup/time 1.2 1.4 1.1|!no spread in order"):
    figure, expected = case.split("|")
    name, *numbers = figure.split()
    got = failure_of(lambda: figures.verdict(name, *(float(n) for n in numbers)))
    if expected.startswith("!"):
        check(figure, expected[1:] in got, True)
    else:
        check(figure, got, "no failure: %r" % expected)
# Two patterns that match one figure leave its target unknown.
figures.TARGETS["page_*"] = "2"
check("a figure matched by two patterns", "2 keys" in failure_of(
    lambda: figures.verdict("page_press/chromium/360x360", 1.2, 1.1, 1.4)), True)

# A long run: flat within 1 % or 512 KiB, whichever is larger, of the figure
# after 1,000 presses, up or down; the wasm memory unchanged; the last
# picture right; nothing said. AT_1000 END WASM_START WASM_END PICTURE MESSAGES | verdict
for case in (
        "30000 30300 - - ok 0|met",  # 300 KiB: within 512 KiB, though above 1 %
        "30000 30512 - - ok 0|met",
        "30000 30513 - - ok 0|not met: memory not flat",
        "30000 29487 - - ok 0|not met: memory not flat",  # shrinking beyond is no more flat
        "400000 404000 - - ok 0|met",  # 1 %: more than 512 KiB
        "400000 404001 - - ok 0|not met: memory not flat",
        "400000 400000 16777216 16777216 ok 0|met",
        "400000 400000 16777216 33554432 ok 0|not met: wasm memory grew",
        "1000 1000 - - wrong 0|not met: wrong last picture",
        "1000 1000 - - ok 2|not met: 2 messages",
        "1000 9000 1 2 wrong 1|not met: memory not flat, wasm memory grew, wrong last picture, 1 messages"):
    figure, expected = case.split("|")
    at, end, start_bytes, end_bytes, picture, said = figure.split()
    record = {"name": "qt", "presses": 100000, "memory_kib": {"at_1000": int(at), "end": int(end)},
              "picture": ("ok: 100000 presses" if picture == "ok" else "wrong picture"),
              "messages": ["a message"] * int(said), "seconds": 10}
    if start_bytes != "-":
        record["wasm_bytes"] = {"start": int(start_bytes), "end": int(end_bytes)}
    check("the long run " + figure, figures.long_verdict(record), expected)
for record in ({"name": "qt"}, {"name": "qt", "presses": 1, "memory_kib": {"at_1000": None, "end": 1},
                                "picture": "ok", "messages": [], "seconds": 1}):
    check("the long run %s stops" % record, "is not whole" in failure_of(lambda: figures.long_verdict(record)), True)
sys.exit(1 if failures else 0)
