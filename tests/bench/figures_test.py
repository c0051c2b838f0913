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
       "ratio": {"median": 1.5, "spread": [1.0, 2.0]}})
check("a share in %", figures.figure({"name": "asked/360x360", "unit": "%", "samples": [18.31, 38.12, 27.64]}),
      {"name": "asked/360x360", "unit": "%", "median": 27.6, "spread": [18.3, 38.1]})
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
sys.exit(1 if failures else 0)
