#!/usr/bin/env bash
# Every benchmark of frustum, each against a floor measured in the same run,
# and docs/performance.md written by bench/figures.py from this run's samples
# alone. Any measurement that fails stops the run with a message and status
# 1; the document is then left as it was.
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
printf '{"run": {"date": "%s", "cores": %d, "machine": "%s", "runs": %d, "count_runs": %d, "size_runs": %d,
    "clicks": %d, "page_rounds": %d, "page_presses": %d}}\n' "$(date -u +%F)" "$(nproc)" "$(uname -m)" "$runs" \
    "$count_runs" "$size_runs" "$clicks" "$page_rounds" "$page_presses" | jq -c . >"$work/figures.json"

echo "== the model's share of a press"
measure core build/linux/bench/core_press

frustum_start_xvfb
# A pixel inside the box of either program, whose frame is drawn by nobody
# on a bare X server.
probe=(320 160)
# start_up [--count] RUNS: start-up against each floor, the same window
# whose box only fills itself, and an empty Qt 6 window with and without a
# button.
start_up() {
    local floor name options
    for floor in "startup" "startup_empty --empty" "startup_button --empty --with-button"; do
        read -r name options <<<"$floor"
        # shellcheck disable=SC2086 # the options are words on purpose
        measure "$name$1" build/linux/bench/startup_probe "${@:1:$#-1}" "$name" "${@: -1}" "${probe[@]}" \
            -- build/linux/app/frustum -- build/linux/bench/floor_qt $options
    done
}
echo "== start-up on Xvfb, counted, $count_runs runs each"
start_up --count "$count_runs"
echo "== start-up on Xvfb, timed, $runs runs each"
start_up "$runs"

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
echo "{\"name\": \"exe_size\", \"unit\": \"bytes\", \"samples\": [$exe], \"floor_samples\": [$empty_exe]}" \
    >>"$work/figures.json"

echo "== a press at each box size, on Qt's X11 platform"
for size in "${sizes[@]}"; do
    # shellcheck disable=SC2086 # the size is two words on purpose
    measure "screen-${size/ /x}" build/linux/bench/press_screen_bench $size 15 "$work/asks-${size/ /x}"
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

echo "== instructions per click, $clicks clicks each, against both floors"
for size in "${sizes[@]}"; do
    # shellcheck disable=SC2086
    measure "clicks-${size/ /x}" bench/clicks.sh $size "$clicks" build/linux/app/frustum build/linux/bench/floor_qt \
        "$work/asks-${size/ /x}"
done
# wine_press W H LAYOUT: three runs of wine_press_bench, their rounds together.
wine_press() {
    for _ in 1 2 3; do
        wine build/windows-x86/bench/wine_press_bench.exe "$@" 15 30 | tr -d '\r' || exit 1
    done | jq -cs 'if length == 3 then .[0] + {samples: map(.samples) | add, floor_samples: map(.floor_samples) | add}
        else error("\(length) runs of wine_press_bench gave a figure, where 3 must") end'
}
echo "== a press under Wine against floor-click"
for size in "${sizes[@]:0:3}"; do
    for layout in designed strip; do
        # shellcheck disable=SC2086
        measure "wine-press-${size/ /x}-$layout" wine_press $size $layout
    done
done
echo "== the page"
measure page /usr/bin/python3 bench/web_press.py build/web/site "$page_rounds" "$page_presses"
measure page-size /usr/bin/python3 bench/page_size.py build/web/site
NODE_PATH=/usr/share/nodejs em++ -O2 -std=c++20 -ffp-contract=off -I. -sSINGLE_FILE=1 \
    -sENVIRONMENT=node bench/core_press.cpp wireframe/solid.cpp wireframe/drawing.cpp -o "$work/core_press.js" \
    2>"$work/em++.err" || fail "em++ could not build core_press: $(tail -n 1 "$work/em++.err")"
measure wasm node "$work/core_press.js"
wineserver -k 2>/dev/null || true
frustum_stop_xvfb

echo "== writing docs/performance.md, its picture and docs/performance.json"
/usr/bin/python3 bench/figures.py "$work/figures.json" docs
cat docs/performance.md
