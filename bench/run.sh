#!/usr/bin/env bash
# Every benchmark of frustum, each against a floor measured in the same run:
#   1. the model's share of a press (core) and a press through the real
#      canvas on Qt's offscreen platform, with medians of repeated runs;
#   2. start-up and peak memory on Xvfb against an empty Qt 6 window;
#   3. the same for frustum.exe under Wine against an empty Win32 window,
#      and the size of frustum.exe;
#   4. at boxes of 360 x 360, 1000 x 1000, 1920 x 1080 and 3840 x 2160 on
#      Qt's X11 platform: a press until the X server holds the picture
#      against a box that only fills itself, the press's in-process share
#      against one fill, and peak memory against a window whose box only
#      fills itself; and under Wine the memory with a 1920 x 1080 box
#      against an empty Win32 window of that size;
#   5. instructions per click against the same window with a fill-only
#      box, and the press under Wine against floor-click (press_cost.sh);
#   6. the page in headless Chromium against a page whose canvas only fills
#      itself, its time to the first picture and its size (web_press.py),
#      and the model's share of a press on WebAssembly (core_press.cpp).
# Prints the tables of results last and draws docs/performance.png.
# RUNS sets the start-up runs (20), SIZE_RUNS the memory runs a size (7).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tests/xvfb.sh
tools/ensure-packages.sh "${FRUSTUM_TEST_PACKAGES[@]}"
runs=${RUNS:-20}
size_runs=${SIZE_RUNS:-7}
sizes=("360 360" "1000 1000" "1920 1080" "3840 2160")
# Room for two of the largest windows side by side.
export FRUSTUM_XVFB_SCREEN=7800x2300x24

cmake --preset linux >/dev/null && cmake --build --preset linux -j "$(nproc)" >/dev/null
cmake --preset windows-x86 >/dev/null && cmake --build --preset windows-x86 -j "$(nproc)" >/dev/null
cmake --preset web >/dev/null && cmake --build --preset web >/dev/null

export WINEPREFIX="$PWD/build/windows-x86/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
finish() {
    wineserver -k 2>/dev/null || true
    frustum_stop_xvfb
    rm -rf "$work"
}
trap finish EXIT

repetitions=(--benchmark_repetitions=9 --benchmark_report_aggregates_only=false)
echo "== the model's share of a press"
build/linux/bench/press_bench "${repetitions[@]}" | tee "$work/core" | tail -3
echo "== a press through the real canvas"
QT_QPA_PLATFORM=offscreen build/linux/bench/press_canvas_bench "${repetitions[@]}" 2>/dev/null |
    tee "$work/canvas" | tail -3

frustum_start_xvfb
# A pixel inside the client area of either program, whose frame is drawn by
# nobody on a bare X server.
probe=(320 160)
echo "== start-up on Xvfb, $runs runs each"
build/linux/bench/startup_probe "$runs" "${probe[@]}" -- build/linux/app/frustum -- build/linux/bench/empty_qt \
    2>/dev/null | tee "$work/linux" | tail -3

echo "== start-up on Xvfb against an empty window with one captioned button, $runs runs each"
build/linux/bench/startup_probe "$runs" "${probe[@]}" -- build/linux/app/frustum \
    -- build/linux/bench/empty_qt --with-button 2>/dev/null | tee "$work/button" | tail -3

echo "== start-up under Wine, $runs runs each"
wineboot --init >/dev/null 2>&1
wineserver --persistent >/dev/null 2>&1 &
wine cmd /c exit >/dev/null 2>&1
build/linux/bench/startup_probe "$runs" "${probe[@]}" -- wine build/windows-x86/app/frustum.exe \
    -- wine build/windows-x86/bench/empty_win32.exe | tee "$work/wine" | tail -3

echo "== a press at each box size, on Qt's X11 platform"
for size in "${sizes[@]}"; do
    # shellcheck disable=SC2086 # the size is two words on purpose
    build/linux/bench/press_screen_bench $size 15 2>/dev/null | tee -a "$work/screen"
done

echo "== peak memory at each box size, $size_runs runs each"
for size in "${sizes[@]}"; do
    # shellcheck disable=SC2086
    build/linux/bench/startup_probe "$size_runs" "${probe[@]}" -- build/linux/bench/box_window $size \
        -- build/linux/bench/floor_qt $size 2>/dev/null | tail -3 | tee "$work/memory-${size/ /x}"
done
echo "== under Wine, peak memory with a 1920 x 1080 box, $size_runs runs each"
build/linux/bench/startup_probe "$size_runs" "${probe[@]}" -- wine build/windows-x86/bench/box_window.exe 1920 1080 \
    -- wine build/windows-x86/bench/empty_win32.exe 1920 1080 | tail -3 | tee "$work/wine-memory"

echo "== a press against the cheapest repaint of the same window"
bench/press_cost.sh | tee "$work/press-cost"
echo "== the page"
/usr/bin/python3 bench/web_press.py build/web/site | tee "$work/page"
mkdir -p "$work/boost-only" && ln -s /usr/include/boost "$work/boost-only/boost"
NODE_PATH=/usr/share/nodejs em++ -O2 -std=c++20 -ffp-contract=off -I. -isystem "$work/boost-only" -sSINGLE_FILE=1 \
    -sENVIRONMENT=node bench/core_press.cpp wireframe/solid.cpp wireframe/drawing.cpp -o "$work/core_press.js"
echo "WebAssembly under node: $(node "$work/core_press.js")" | tee -a "$work/page"

figure() { sed -n "s/^$2: median \([0-9.]*\) ns (min \([0-9.]*\), max \([0-9.]*\))$/\1 (\2 to \3)/p" "$1"; }
ratio() { sed -n 's/^ratio \([0-9.]*\)$/\1/p' "$1"; }
startup() { sed -n "s/^$2 *start-up median \([0-9.]*\) ms (min \([0-9.]*\), max \([0-9.]*\)).*/\1 (\2 to \3)/p" "$1"; }
memory() { sed -n "s/^$2 .*peak memory median \([0-9]*\) KiB (min \([0-9]*\), max \([0-9]*\))/\1 (\2 to \3)/p" "$1"; }
ratios() { sed -n 's/^ratio start-up \([0-9.]*\), peak memory \([0-9.]*\)$/\1 \2/p' "$1"; }
read -r linux_time linux_memory < <(ratios "$work/linux")
read -r wine_time wine_memory < <(ratios "$work/wine")
read -r button_time button_memory < <(ratios "$work/button")

cat <<TABLE

| what | measured: median (min to max) | floor, same run: median (min to max) | ratio | target |
|---|---|---|---|---|
| model's share of a press, ns | $(figure "$work/core" Press) | 40 divisions and roundings: $(figure "$work/core" Floor) | $(ratio "$work/core") | well under 2 µs a press |
| press through the canvas with its repaint, ns | $(figure "$work/canvas" Press) | one fill of a 360 × 360 picture: $(figure "$work/canvas" Floor) | $(ratio "$work/canvas") | ≤ 1.5 |
| start-up on Xvfb, ms | $(startup "$work/linux" program) | empty Qt 6 window: $(startup "$work/linux" floor) | $linux_time | ≤ 1.10 |
| peak memory on Xvfb, KiB | $(memory "$work/linux" program) | empty Qt 6 window: $(memory "$work/linux" floor) | $linux_memory | ≤ 1.10 |
| start-up on Xvfb, ms (second floor) | $(startup "$work/button" program) | empty Qt 6 window with one captioned button: $(startup "$work/button" floor) | $button_time | (for comparison) |
| peak memory on Xvfb, KiB (second floor) | $(memory "$work/button" program) | empty Qt 6 window with one captioned button: $(memory "$work/button" floor) | $button_memory | (for comparison) |
| start-up under Wine, ms | $(startup "$work/wine" program) | empty Win32 window: $(startup "$work/wine" floor) | $wine_time | ≤ 1.10 |
| peak memory under Wine, KiB | $(memory "$work/wine" program) | empty Win32 window: $(memory "$work/wine" floor) | $wine_memory | ≤ 1.10 |
| size of frustum.exe, bytes | $(stat -c %s build/windows-x86/app/frustum.exe) | empty Win32 window: $(stat -c %s build/windows-x86/bench/empty_win32.exe) | | |
TABLE

# The figures at each box size: press to screen, in-process share, memory.
timing() { sed -n "s/^$1 $2: press median \([0-9.]*\) us (min \([0-9.]*\), max \([0-9.]*\)); [a-z -]* median \([0-9.]*\) us (min \([0-9.]*\), max \([0-9.]*\)); ratio \([0-9.]*\)$/\1 \2 \3 \4 \5 \6 \7/p" "$work/screen"; }
echo
echo "| box | press to screen, µs: median (min to max) | box that only fills itself, µs | ratio | in-process share, µs | one fill, µs | ratio | peak RSS, KiB | fill-only window, KiB | ratio |"
echo "|---|---|---|---|---|---|---|---|---|---|"
: >"$work/plot.dat"
for size in "${sizes[@]}"; do
    key=${size/ /x}
    read -r pm pmin pmax fm fmin fmax pr < <(timing screen "$key")
    read -r sm smin smax om omin omax sr < <(timing share "$key")
    mem=$(memory "$work/memory-$key" program | cut -d' ' -f1)
    floor_mem=$(memory "$work/memory-$key" floor | cut -d' ' -f1)
    mr=$(sed -n 's/^ratio start-up [0-9.]*, peak memory \([0-9.]*\)$/\1/p' "$work/memory-$key")
    echo "| ${size/ / × } | $pm ($pmin to $pmax) | $fm ($fmin to $fmax) | $pr | $sm ($smin to $smax) | $om ($omin to $omax) | $sr | $mem | $floor_mem | $mr |"
    read -r w h <<<"$size"
    echo "$((w * h)) $pm $fm $mem $floor_mem" >>"$work/plot.dat"
done
echo
echo "| under Wine, 1920 × 1080 box | program: $(memory "$work/wine-memory" program) KiB | empty Win32 window of that size: $(memory "$work/wine-memory" floor) KiB | ratio $(sed -n 's/^ratio start-up [0-9.]*, peak memory \([0-9.]*\)$/\1/p' "$work/wine-memory") |"

gnuplot <<PLOT
set terminal pngcairo size 1100,420 font "DejaVu Sans,10"
set output "docs/performance.png"
set multiplot layout 1,2
set logscale xy
set grid
set key top left
set xlabel "area of the box, pixels"
set ylabel "press until the X server holds the picture, µs"
plot "$work/plot.dat" using 1:2 with linespoints title "frustum", "" using 1:3 with linespoints title "box that only fills itself"
unset logscale y
set ylabel "peak memory, MiB"
plot "$work/plot.dat" using 1:(\$4/1024) with linespoints title "frustum", "" using 1:(\$5/1024) with linespoints title "window whose box only fills itself"
unset multiplot
PLOT
echo
cat "$work/press-cost"
echo
cat "$work/page"
echo "drew docs/performance.png"
