#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR/..
# Long runs of the program, each pressed as a user presses it and measured
# for memory that grows: the Qt program on Xvfb (xdotool), the page in
# headless Chromium (the browser's own input events, bench/long_page.py),
# the Windows program under Wine (xdotool), and resizes and scale changes
# with presses between them, on Qt on Wayland (bench/long_resize.sh). Each
# run checks the picture after every batch of presses against the model's
# own picture for that many presses, so that a press that was lost stops
# the run; it records the resident memory after the first 1,000 presses
# and at the end, the messages the program gave, and its wall time, in
# docs/long-runs.json, whose section of docs/performance.md bench/figures.py
# then writes again. A run that cannot get its figures stops with a message
# and status 1, and leaves both files as they were.
#
#   long_runs.sh [qt|page|wine|resize]...     (all four unless named)
#
# QT_PRESSES (100000), PAGE_PRESSES (100000), WINE_PRESSES (20000),
# RESIZE_SECONDS (600) and BATCH (1000, presses between two pictures that
# must stand still). xdotool's clicks go 100 at a time at most, a burst a
# person's fast clicking could queue, and each burst lands before the next
# is sent: the X events of a burst of 1,000 wait at once in the X library
# and Qt's X plugin, and the allocator keeps the pages of that queue's peak,
# which is the platform's memory, not the program's.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
root=$PWD
source tests/xvfb.sh
# The work folder, fail and the picture's waits of the end-to-end tests.
source tests/e2e/helpers.sh
frustum_e2e_cleanup() {
    [ -z "${wine_started:-}" ] || wineserver -k 2>/dev/null || true
    frustum_stop_xvfb
}
fail() {
    echo "long runs: $*" >&2
    exit 1
}
qt_presses=${QT_PRESSES:-100000}
page_presses=${PAGE_PRESSES:-100000}
wine_presses=${WINE_PRESSES:-20000}
resize_seconds=${RESIZE_SECONDS:-600}
batch=${BATCH:-1000}
for setting in "QT_PRESSES=$qt_presses" "PAGE_PRESSES=$page_presses" "WINE_PRESSES=$wine_presses" \
    "RESIZE_SECONDS=$resize_seconds" "BATCH=$batch"; do
    [[ ${setting#*=} =~ ^[1-9][0-9]*$ ]] || fail "${setting%%=*} must be a positive whole number, not '${setting#*=}'"
done
# The first figure of memory is taken after the first 1,000 presses.
for setting in "QT_PRESSES=$qt_presses" "PAGE_PRESSES=$page_presses" "WINE_PRESSES=$wine_presses"; do
    [ "${setting#*=}" -gt 1000 ] || fail "${setting%%=*} must be more than 1000, not ${setting#*=}"
done
[ $((1000 % batch)) -eq 0 ] || fail "BATCH must divide 1000, not $batch"
burst=$((batch < 100 ? batch : 100))
[ $((batch % burst)) -eq 0 ] || fail "BATCH must divide 100 or be a multiple of it, not $batch"
for setting in "QT_PRESSES=$qt_presses" "PAGE_PRESSES=$page_presses" "WINE_PRESSES=$wine_presses"; do
    [ $((${setting#*=} % (10 * batch))) -eq 0 ] || fail "${setting%%=*} must be a multiple of ten batches, not ${setting#*=}"
done
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(qt page wine resize)
for run in "${runs[@]}"; do
    case $run in
    qt | page | wine | resize) ;;
    *) fail "no run named '$run': one of qt, page, wine, resize" ;;
    esac
done
# What the tests need, and what the run of resizes needs on every release.
source tools/packages.sh
tools/ensure-packages.sh "${FRUSTUM_TEST_PACKAGES[@]}" sway grim wtype
# The builds the runs take: the picture checker's always.
presets=(linux)
for run in "${runs[@]}"; do
    case $run in
    page) presets+=(web) ;;
    wine) presets+=(windows-x86) ;;
    esac
done
for preset in "${presets[@]}"; do
    { cmake --preset "$preset" && cmake --build --preset "$preset" -j 6; } >"$work/build" 2>&1 ||
        fail "the $preset build failed: $(tail -n 5 "$work/build")"
done
CHECKER=${FRUSTUM_PICTURE_CHECK:-$root/build/linux/tests/picture_check}
qt_program=${FRUSTUM_QT:-$root/build/linux/app/frustum}
exe=${FRUSTUM_EXE:-$root/build/windows-x86/app/frustum.exe}
site=${FRUSTUM_SITE:-$root/build/web/site}
export WINEPREFIX=${WINEPREFIX:-$root/build/windows-x86/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
wine_started=
# shellcheck disable=SC2034 # read by expect_still_picture: a picture may take
# far longer than usual to stand still after a thousand presses.
settle=600

# The resident memory of process PID, in KiB.
resident() {
    local kib
    kib=$(awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || true
    [[ $kib =~ ^[0-9]+$ ]] || fail "no resident memory of process $1: it has ended"
    echo "$kib"
}

# The parts of that memory, in KiB: anonymous, of files and shared.
parts() {
    awk '/^Rss(Anon|File|Shmem):/ { printf "%s%s", sep, $2; sep = " " } END { print "" }' "/proc/$1/status"
}

# press_run NAME PRESSES LOG PROGRAM: presses the window found through
# xdotool, $burst clicks sent at once, and waits until the picture of the
# presses so far is shown before the next burst (the pose comes round every
# 30 presses, so at most 90 can still be waiting then); after every $batch it
# checks the picture once it stands still. Leaves the figures of the run in
# $work/NAME.json. The process measured is the one that owns the window,
# which must be PROGRAM's.
press_run() {
    local name=$1 total=$2 log=$3 pid start at_1000='' clicks=() verdict_line trend=() parts_1000=
    pid=$(xdotool getwindowpid "$window") || fail "$name: the window names no process"
    tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF "$4" || fail "$name: the window's process $pid is not $4"
    for _ in $(seq 1 "$burst"); do
        clicks+=(mousedown 1 mouseup 1)
    done
    xdotool mousemove $((client_x + client_w / 2)) $((client_y + (360 + client_h) / 2)) sleep 0.3
    presses=0
    start=${EPOCHREALTIME/./}
    while [ "$presses" -lt "$total" ]; do
        kill -0 "$program_pid" 2>/dev/null || fail "$name: the program ended after $presses presses"
        xdotool "${clicks[@]}" || fail "$name: xdotool could not press"
        presses=$((presses + burst))
        if [ $((presses % batch)) -ne 0 ]; then
            # A burst of 100 is drawn within a second or so: ten at most.
            verdict_line=$(settle=100 expect_picture "$presses" 360 360 360 2>&1) ||
                fail "$name: after $presses presses: ${verdict_line##*long runs: }"
            continue
        fi
        # The checker's verdict is the last line, on its failure too.
        verdict_line=$(expect_still_picture "$presses" 360 360 360 2>&1) ||
            fail "$name: after $presses presses: ${verdict_line##*long runs: }"
        verdict_line=${verdict_line##*$'\n'}
        [ "$presses" -ne 1000 ] || { at_1000=$(resident "$pid") && parts_1000=$(parts "$pid"); }
        # How the memory went, every tenth of the run.
        [ $((presses % (total / 10))) -ne 0 ] || trend+=("$(resident "$pid")")
    done
    jq -nc --arg name "$name" --argjson presses "$presses" --argjson at "$at_1000" --argjson last "$(resident "$pid")" \
        --argjson seconds "$(((${EPOCHREALTIME/./} - start) / 1000000))" --arg picture "$verdict_line" \
        --rawfile log "$log" --arg trend "${trend[*]}" \
        --arg parts_1000 "$parts_1000" --arg parts_end "$(parts "$pid")" \
        '{name: $name, presses: $presses, memory_kib: {at_1000: $at, "end": $last,
          each_tenth: ($trend | split(" ") | map(tonumber)),
          anon_file_shmem: [$parts_1000, $parts_end] | map(split(" ") | map(tonumber))}, picture: $picture,
          messages: ($log | split("\n") | map(select(. != ""))), seconds: $seconds}' >"$work/$name.json"
}

for run in "${runs[@]}"; do
    case $run in
    qt)
        echo "== $qt_presses presses of the Qt program on Xvfb"
        frustum_start_xvfb
        QT_QPA_PLATFORM=xcb "$qt_program" >"$work/qt.log" 2>&1 &
        program_pid=$!
        find_window '^Form1$'
        press_run qt "$qt_presses" "$work/qt.log" "$(basename "$qt_program")"
        ;;
    wine)
        echo "== $wine_presses presses of the Windows program under Wine, on Xvfb"
        frustum_start_xvfb
        wine_started=1
        wineboot --init >/dev/null 2>&1 || fail "wineboot could not make the prefix"
        wine "$exe" >"$work/wine.log" 2>&1 &
        program_pid=$!
        find_window '^Form1$'
        press_run wine "$wine_presses" "$work/wine.log" "$(basename "$exe")"
        ;;
    page)
        echo "== $page_presses presses of the page in Chromium"
        /usr/bin/python3 bench/long_page.py "$site" "$CHECKER" "$page_presses" "$batch" >"$work/page.json" ||
            fail "the page's run stopped"
        ;;
    resize)
        echo "== $resize_seconds s of resizes and scale changes with presses between them, Qt on Wayland"
        bench/long_resize.sh "$CHECKER" "$qt_program" "$resize_seconds" >"$work/resize.json" ||
            fail "the run of resizes stopped"
        ;;
    esac
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
        program_pid=
    fi
    [ -z "$wine_started" ] || wineserver -k 2>/dev/null || true
    wine_started=
    frustum_stop_xvfb
    jq -c . "$work/$run.json"
done

# Each run's record replaces the one of its name; the others stay.
ledger=docs/long-runs.json
[ -f "$ledger" ] || : >"$ledger.new"
[ ! -f "$ledger" ] || cp "$ledger" "$ledger.new"
for run in "${runs[@]}"; do
    jq -c --arg n "$run" 'select(.name != $n)' "$ledger.new" >"$work/kept"
    cat "$work/kept" "$work/$run.json" >"$ledger.new"
done
/usr/bin/python3 bench/figures.py --long-runs "$ledger.new" docs || {
    rm -f "$ledger.new"
    fail "figures.py could not write the section of the long runs"
}
mv "$ledger.new" "$ledger"
