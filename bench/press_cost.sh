#!/usr/bin/env bash
# What a press costs against the cheapest repaint of the same window, in
# one run: instructions per click on Qt's X11 platform at four box sizes
# (bench/clicks.sh, callgrind over the whole process), and the time of a
# press under Wine against floor-click at three sizes, with the button as
# designed and held to a strip (bench/wine_press_bench.exe, the median of
# three runs with their spread). Prints two tables. Needs both builds, and
# DISPLAY naming an X server with room for a 3840 x 2200 window and for two
# windows of 1920 x 1120 side by side.
#
#   press_cost.sh [CLICKS [ROUNDS PRESSES]]
set -euo pipefail
cd "$(dirname "$0")/.."
clicks=${1:-20} rounds=${2:-15} presses=${3:-30}
export WINEPREFIX="${WINEPREFIX:-$PWD/build/windows-x86/wineprefix}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

echo "| box | instructions per click | floor: fill-only box, same window | ratio | target |"
echo "|---|---|---|---|---|"
for size in "360 360 1.08" "1000 1000 1.08" "1920 1080 1.05" "3840 2160 1.05"; do
    read -r w h target <<<"$size"
    read -r p f r < <(bench/clicks.sh "$w" "$h" "$clicks" build/linux/app/frustum build/linux/bench/floor_qt |
        sed -n 's/.*program \([0-9]*\), floor \([0-9]*\), ratio \([0-9.]*\)$/\1 \2 \3/p')
    echo "| $w × $h | $p | $f | $r | ≤ $target |"
done

echo
echo "| box, button | press, µs (median of 3 runs) | floor-click, µs | ratio: median (min to max) | target |"
echo "|---|---|---|---|---|"
for size in "360 360" "1000 1000" "1920 1080"; do
    for layout in designed strip; do
        read -r w h <<<"$size"
        runs=$(for _ in 1 2 3; do
            wine build/windows-x86/bench/wine_press_bench.exe "$w" "$h" "$layout" "$rounds" "$presses" 2>/dev/null |
                tr -d '\r' | sed -n 's/.*press median \([0-9.]*\) us, floor-click median \([0-9.]*\) us, ratio \([0-9.]*\)$/\3 \1 \2/p'
        done | sort -n)
        read -r r1 _ _ <<<"$(sed -n 1p <<<"$runs")"
        read -r r2 p2 f2 <<<"$(sed -n 2p <<<"$runs")"
        read -r r3 _ _ <<<"$(sed -n 3p <<<"$runs")"
        echo "| $w × $h, $layout | $p2 | $f2 | $r2 ($r1 to $r3) | ≤ 1.10 |"
    done
done
