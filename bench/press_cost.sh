#!/usr/bin/env bash
# What a press costs against the cheapest repaint of the same window, in
# one run: instructions per click on Qt's X11 platform at four box sizes
# (bench/clicks.sh, callgrind over the whole process), and the time of a
# press under Wine against floor-click at three sizes, with the button as
# designed and held to a strip (bench/wine_press_bench.exe, three runs).
# Prints every figure as data (bench/figures.h) once every figure is in:
# clicks/WxH, and wine_press/WxH/designed and /strip, whose figure is the
# run of the median ratio, with the spread of the three runs' medians and
# ratios. Prints nothing but a message, with status 1, when any measurement
# fails. Needs both builds, and DISPLAY naming an X server with room for a
# 3840 x 2200 window and for two windows of 1920 x 1120 side by side.
#
#   press_cost.sh [CLICKS [ROUNDS PRESSES]]
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
fail() {
    echo "press_cost: $*" >&2
    exit 1
}
clicks=${1:-10} rounds=${2:-15} presses=${3:-30}
export WINEPREFIX="${WINEPREFIX:-$PWD/build/windows-x86/wineprefix}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
figures=()

for size in "360 360" "1000 1000" "1920 1080" "3840 2160"; do
    read -r w h <<<"$size"
    figures+=("$(bench/clicks.sh "$w" "$h" "$clicks" build/linux/app/frustum build/linux/bench/floor_qt)") ||
        fail "no count of a click at $w x $h"
done

for size in "360 360" "1000 1000" "1920 1080"; do
    for layout in designed strip; do
        read -r w h <<<"$size"
        runs=()
        for _ in 1 2 3; do
            runs+=("$(wine build/windows-x86/bench/wine_press_bench.exe "$w" "$h" "$layout" "$rounds" "$presses" \
                2>/dev/null | tr -d '\r')") || fail "wine_press_bench failed at $w x $h, $layout"
        done
        figures+=("$(printf '%s\n' "${runs[@]}" | jq -ces 'length == 3 and all(.ratio.median | type == "number")' \
            >/dev/null && printf '%s\n' "${runs[@]}" | jq -cs 'sort_by(.ratio.median) as $r | $r[1] + {
                spread: ($r | map(.median) | [min, max]),
                floor: {median: $r[1].floor.median, spread: ($r | map(.floor.median) | [min, max])},
                ratio: {median: $r[1].ratio.median, spread: ($r | map(.ratio.median) | [min, max])}}')") ||
            fail "wine_press_bench gave no figure at $w x $h, $layout"
    done
done

printf '%s\n' "${figures[@]}"
