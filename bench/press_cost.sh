#!/usr/bin/env bash
# What a press costs against the cheapest repaint of the same window, in
# one run: instructions per click on Qt's X11 platform at four box sizes
# (bench/clicks.sh, callgrind over the whole process), and the time of a
# press under Wine against floor-click at three sizes, with the button as
# designed and held to a strip (bench/wine_press_bench.exe, the median of
# three runs with their spread). Prints two tables once every figure is in,
# and nothing but a message, with status 1, when any measurement fails.
# Needs both builds, and DISPLAY naming an X server with room for a
# 3840 x 2200 window and for two windows of 1920 x 1120 side by side.
#
#   press_cost.sh [CLICKS [ROUNDS PRESSES]]
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
source bench/targets.sh
fail() {
    echo "press_cost: $*" >&2
    exit 1
}
clicks=${1:-10} rounds=${2:-15} presses=${3:-30}
export WINEPREFIX="${WINEPREFIX:-$PWD/build/windows-x86/wineprefix}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
number='[0-9]+(\.[0-9]+)?'

linux=("| box | instructions per click | floor: fill-only box, same window | ratio (min to max of the clicks) | target |"
    "|---|---|---|---|---|")
for size in "360 360" "1000 1000" "1920 1080" "3840 2160"; do
    read -r w h <<<"$size"
    line=$(bench/clicks.sh "$w" "$h" "$clicks" build/linux/app/frustum build/linux/bench/floor_qt) ||
        fail "no count of a click at $w x $h"
    [[ $line =~ program\ ([0-9]+),\ floor\ ([0-9]+),\ ratio\ ($number)\ \(min\ ($number),\ max\ ($number)\)$ ]] ||
        fail "clicks.sh gave no figure at $w x $h: $line"
    p=${BASH_REMATCH[1]} f=${BASH_REMATCH[2]} r=${BASH_REMATCH[3]} lo=${BASH_REMATCH[5]} hi=${BASH_REMATCH[7]}
    linux+=("| $w × $h | $p | $f | $r ($lo to $hi) | $(frustum_verdict "clicks_${w}x$h" "$r" "$lo" "$hi") |")
done

wine=("| box, button | press, µs (median of 3 runs) | floor-click, µs | ratio: median (min to max of the runs) | target |"
    "|---|---|---|---|---|")
for size in "360 360" "1000 1000" "1920 1080"; do
    for layout in designed strip; do
        read -r w h <<<"$size"
        runs=()
        for _ in 1 2 3; do
            line=$(wine build/windows-x86/bench/wine_press_bench.exe "$w" "$h" "$layout" "$rounds" "$presses" \
                2>/dev/null | tr -d '\r') || fail "wine_press_bench failed at $w x $h, $layout"
            [[ $line =~ press\ median\ ($number)\ us,\ floor-click\ median\ ($number)\ us,\ ratio\ ($number)$ ]] ||
                fail "wine_press_bench gave no figure at $w x $h, $layout: $line"
            runs+=("${BASH_REMATCH[5]} ${BASH_REMATCH[1]} ${BASH_REMATCH[3]}")
        done
        mapfile -t runs < <(printf '%s\n' "${runs[@]}" | sort -n)
        read -r r1 _ _ <<<"${runs[0]}"
        read -r r2 p2 f2 <<<"${runs[1]}"
        read -r r3 _ _ <<<"${runs[2]}"
        wine+=("| $w × $h, $layout | $p2 | $f2 | $r2 ($r1 to $r3) | $(frustum_verdict wine_press "$r2" "$r1" "$r3") |")
    done
done

printf '%s\n' "${linux[@]}" "" "${wine[@]}"
