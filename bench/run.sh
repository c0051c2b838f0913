#!/usr/bin/env bash
# Every benchmark of frustum, each against a floor measured in the same run:
#   1. the model's share of a press (core) and a press through the real
#      canvas on Qt's offscreen platform, with medians of repeated runs;
#   2. start-up and peak memory on Xvfb against an empty Qt 6 window;
#   3. the same for frustum.exe under Wine against an empty Win32 window,
#      and the size of frustum.exe.
# Prints the table of results last. RUNS sets the start-up runs (20).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
source tests/xvfb.sh
tools/ensure-packages.sh "${FRUSTUM_TEST_PACKAGES[@]}"
runs=${RUNS:-20}

cmake --preset linux >/dev/null && cmake --build --preset linux -j "$(nproc)" >/dev/null
cmake --preset windows-x86 >/dev/null && cmake --build --preset windows-x86 -j "$(nproc)" >/dev/null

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
