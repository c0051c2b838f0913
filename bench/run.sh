#!/usr/bin/env bash
# Every benchmark of frustum, each against a floor measured in the same run,
# and docs/performance.md with docs/performance.png written from the figures
# of this run alone:
#   1. the model's share of a press (core) and a press through the real
#      canvas on Qt's offscreen platform, with medians of repeated runs;
#   2. start-up on Xvfb against the same window whose box only fills itself,
#      and beside it against an empty Qt 6 window, with and without one
#      captioned button: counted in instructions up to the first paint under
#      callgrind, and timed with peak memory;
#   3. the same for frustum.exe under Wine against the same window in plain
#      Win32 with the program's resources, and beside it against an empty
#      Win32 window, timed, and the size of frustum.exe;
#   4. at boxes of 360 x 360, 1000 x 1000, 1920 x 1080 and 3840 x 2160 on
#      Qt's X11 platform: a press until the X server holds the picture
#      against a box that only fills itself, the press's in-process share
#      against one fill, and peak memory against a window whose box only
#      fills itself; and under Wine the memory with a 1920 x 1080 box
#      against the plain Win32 window of that size whose box only fills
#      itself;
#   5. instructions per click against the same window with a fill-only
#      box, and the press under Wine against floor-click (press_cost.sh);
#   6. the page in headless Chromium and Firefox (web_press.py), the bytes it
#      fetches before its first picture (page_size.py), and the model's share
#      of a press on WebAssembly (core_press.cpp).
# Each benchmark gives its figures as data (bench/figures.h), and
# bench/performance_doc.sh writes the document from them alone, with the
# verdicts of bench/targets.sh. Any measurement that fails stops the run
# with a message and status 1; the document is then left as it was.
# RUNS sets the timed start-up runs (20), COUNT_RUNS the counted ones (5),
# SIZE_RUNS the memory runs a size (7), CLICKS the counted clicks (10).
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
source tools/packages.sh
source tests/xvfb.sh
fail() {
    echo "bench: $*" >&2
    exit 1
}
runs=${RUNS:-20}
count_runs=${COUNT_RUNS:-5}
size_runs=${SIZE_RUNS:-7}
clicks=${CLICKS:-10}
for setting in "RUNS=$runs" "COUNT_RUNS=$count_runs" "SIZE_RUNS=$size_runs" "CLICKS=$clicks"; do
    [[ ${setting#*=} =~ ^[1-9][0-9]*$ ]] || fail "${setting%%=*} must be a positive whole number, not '${setting#*=}'"
done
tools/ensure-packages.sh "${FRUSTUM_TEST_PACKAGES[@]}"
# puppeteer-core, which drives Firefox for the page's benchmark.
tools/ensure-node-modules.sh
page_rounds=15 page_presses=30
sizes=("360 360" "1000 1000" "1920 1080" "3840 2160")
# Room for two of the largest windows side by side.
export FRUSTUM_XVFB_SCREEN=7800x2300x24
export WINEPREFIX="$PWD/build/windows-x86/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
wine_started=
finish() {
    [ -z "$wine_started" ] || wineserver -k 2>/dev/null || true
    frustum_stop_xvfb
    rm -rf "$work"
}
trap finish EXIT

# measure NAME COMMAND...: runs COMMAND, whose figures, as data, go to
# $work/figures.json and its messages to $work/NAME.err; stops the run when
# it fails.
measure() {
    local name=$1
    shift
    "$@" >"$work/$name" 2>"$work/$name.err" ||
        fail "$name failed: $(grep -v '^$' "$work/$name.err" | tail -n 3 | paste -sd '|' | sed 's/|/; /g')"
    cat "$work/$name" >>"$work/figures.json"
}
echo "== building"
for preset in linux windows-x86 web; do
    { cmake --preset "$preset" && cmake --build --preset "$preset" -j "$(nproc)"; } >"$work/build" 2>&1 ||
        fail "the $preset build failed: $(tail -n 5 "$work/build")"
done

# What the run was, for the document.
jq -cn --arg date "$(date -u +%Y-%m-%d)" --argjson cores "$(nproc)" --arg machine "$(uname -m)" \
    --argjson runs "$runs" --argjson count_runs "$count_runs" --argjson size_runs "$size_runs" \
    --argjson clicks "$clicks" --argjson page_rounds "$page_rounds" --argjson page_presses "$page_presses" \
    '{run: {date: $date, cores: $cores, machine: $machine, runs: $runs, count_runs: $count_runs,
            size_runs: $size_runs, clicks: $clicks, page_rounds: $page_rounds, page_presses: $page_presses}}' \
    >"$work/figures.json"

repetitions=(--benchmark_repetitions=9 --benchmark_report_aggregates_only=false)
echo "== the model's share of a press"
measure core build/linux/bench/press_bench "${repetitions[@]}"
echo "== a press through the real canvas"
measure canvas env QT_QPA_PLATFORM=offscreen build/linux/bench/press_canvas_bench "${repetitions[@]}"

frustum_start_xvfb
# A pixel inside the box of either program, whose frame is drawn by nobody
# on a bare X server.
probe=(320 160)
echo "== start-up on Xvfb, counted, $count_runs runs each"
measure startup-count build/linux/bench/startup_probe --count startup "$count_runs" "${probe[@]}" \
    -- build/linux/app/frustum -- build/linux/bench/floor_qt
measure empty-count build/linux/bench/startup_probe --count startup_empty "$count_runs" "${probe[@]}" \
    -- build/linux/app/frustum -- build/linux/bench/empty_qt
measure button-count build/linux/bench/startup_probe --count startup_button "$count_runs" "${probe[@]}" \
    -- build/linux/app/frustum -- build/linux/bench/empty_qt --with-button
echo "== start-up on Xvfb, timed, $runs runs each"
measure startup build/linux/bench/startup_probe startup "$runs" "${probe[@]}" \
    -- build/linux/app/frustum -- build/linux/bench/floor_qt
measure empty build/linux/bench/startup_probe startup_empty "$runs" "${probe[@]}" \
    -- build/linux/app/frustum -- build/linux/bench/empty_qt
measure button build/linux/bench/startup_probe startup_button "$runs" "${probe[@]}" \
    -- build/linux/app/frustum -- build/linux/bench/empty_qt --with-button

echo "== start-up under Wine, $runs runs each"
wine_started=1
wineboot --init >/dev/null 2>&1 || fail "wineboot could not make the prefix"
wineserver --persistent >/dev/null 2>&1 &
wine cmd /c exit >/dev/null 2>&1 || fail "Wine does not start a program"
measure wine build/linux/bench/startup_probe wine_startup "$runs" "${probe[@]}" \
    -- wine build/windows-x86/app/frustum.exe -- wine build/windows-x86/bench/floor_win32.exe
measure wine-empty build/linux/bench/startup_probe wine_empty "$runs" "${probe[@]}" \
    -- wine build/windows-x86/app/frustum.exe -- wine build/windows-x86/bench/empty_win32.exe
exe=$(stat -c %s build/windows-x86/app/frustum.exe) empty_exe=$(stat -c %s build/windows-x86/bench/empty_win32.exe)
jq -cn --argjson e "$exe" --argjson f "$empty_exe" '($e / $f * 1000 | round / 1000) as $r |
    {name: "exe_size", unit: "bytes", median: $e, spread: [$e, $e], floor: {median: $f, spread: [$f, $f]},
     ratio: {median: $r, spread: [$r, $r]}}' \
    >>"$work/figures.json"

echo "== a press at each box size, on Qt's X11 platform"
for size in "${sizes[@]}"; do
    # shellcheck disable=SC2086 # the size is two words on purpose
    measure "screen-${size/ /x}" build/linux/bench/press_screen_bench $size 15
done

echo "== peak memory at each box size, $size_runs runs each"
for size in "${sizes[@]}"; do
    # shellcheck disable=SC2086
    measure "memory-${size/ /x}" build/linux/bench/startup_probe "box/${size/ /x}" "$size_runs" "${probe[@]}" \
        -- build/linux/bench/box_window $size -- build/linux/bench/floor_qt $size
done
echo "== under Wine, peak memory with a 1920 x 1080 box, $size_runs runs each"
measure wine-memory build/linux/bench/startup_probe wine_box/1920x1080 "$size_runs" "${probe[@]}" \
    -- wine build/windows-x86/bench/box_window.exe 1920 1080 -- wine build/windows-x86/bench/floor_win32.exe 1920 1080

echo "== a press against the cheapest repaint of the same window"
measure press-cost bench/press_cost.sh "$clicks"
echo "== the page"
measure page /usr/bin/python3 bench/web_press.py build/web/site "$page_rounds" "$page_presses"
measure page-size /usr/bin/python3 bench/page_size.py build/web/site
NODE_PATH=/usr/share/nodejs em++ -O2 -std=c++20 -ffp-contract=off -I. -sSINGLE_FILE=1 \
    -sENVIRONMENT=node bench/core_press.cpp wireframe/solid.cpp wireframe/drawing.cpp -o "$work/core_press.js" \
    2>"$work/em++.err" || fail "em++ could not build core_press: $(tail -n 1 "$work/em++.err")"
measure wasm node "$work/core_press.js"
wineserver -k 2>/dev/null || true
frustum_stop_xvfb

echo "== writing docs/performance.md"
bench/performance_doc.sh "$work/figures.json" docs
cat docs/performance.md
echo "wrote docs/performance.md, docs/performance.png and docs/performance.json"
