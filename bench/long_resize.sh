#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The long run of resizes and scale changes for bench/long_runs.sh: the Qt
# program as a native Wayland client of a headless sway with two outputs,
# of scales 2 and 1, for SECONDS. In turns it resizes the window to a size
# at random, presses the button a few times with Space from a virtual
# keyboard (wtype), and moves the window to the other output, where it
# meets the other scale; after each turn grim's picture of the window's
# output, in its device pixels, is checked against the model's picture for
# the presses so far, so that a lost press stops the run. The resident
# memory is read after the first 1,000 presses, after each tenth of the
# time and at the end, each time with the window at 360 x 400 on the output
# of scale 1 and its picture checked. Prints the run's figures as one line
# of JSON, or a message and status 1.
#
#   long_resize.sh CHECKER PROGRAM SECONDS
set -euo pipefail
shopt -s inherit_errexit
[ $# -eq 3 ] || {
    echo "long_resize: usage: long_resize.sh CHECKER PROGRAM SECONDS" >&2
    exit 1
}
CHECKER=$1 program=$2 seconds=$3
[[ $seconds =~ ^[1-9][0-9]*$ ]] || {
    echo "long_resize: SECONDS must be a positive whole number, not '$seconds'" >&2
    exit 1
}
# shellcheck source=../tests/e2e/helpers.sh
source "$(dirname "$0")/../tests/e2e/helpers.sh"
fail() {
    echo "long_resize: $*" >&2
    [ ! -f "$work/shot.ppm" ] || cp "$work/shot.ppm" /tmp/frustum-long-resize-failure.ppm
    exit 1
}
# shellcheck source=../tests/sway.sh
source "$(dirname "$0")/../tests/sway.sh"

# Sway of Debian 12 will not run as root: there it runs as nobody, in a
# runtime folder of nobody's own; the others reach its sockets by their
# paths, and keep their own runtime folder.
runner=()
export XDG_RUNTIME_DIR=$work
sway_dir=$work
if [ "$(id -u)" = 0 ]; then
    sway_dir=$(mktemp -d)
    chown nobody: "$sway_dir"
    runner=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env)
fi
frustum_e2e_cleanup() {
    frustum_stop_sway
    [ "$sway_dir" = "$work" ] || rm -rf "$sway_dir"
}
frustum_start_sway 2 "$sway_dir" "$work/sway.out" "${runner[@]}" <<'CONF'
output HEADLESS-1 resolution 2000x1600 position 0 0 scale 2
output HEADLESS-2 resolution 1000x800 position 1000 0 scale 1
CONF
swaymsg focus output HEADLESS-2 >/dev/null

# A keyboard plugged in for the whole run, as a user has one: as a keyboard
# goes, sway tells the window for a moment of one with no keymap. It is
# unplugged as the run ends, or by itself an hour after the run's length.
wtype -k Shift_L -s $(((seconds + 3600) * 1000)) &
helper_pids+=($!)

frustum_show_on_sway "$work/program.log" 100 "$program" || exit 1

output=HEADLESS-2 ratio=1 width=360 height=400
shot() {
    grim -o "$output" -t ppm "$work/shot.ppm"
}
# The window's size, as sway reports its content, in logical pixels.
content() {
    swaymsg -t get_tree | jq -r '.. | objects | select(.app_id? == "frustum") | "\(.rect.width) \(.rect.height)"'
}
# Moves the window to OUTPUT of RATIO and makes its content WIDTH x HEIGHT.
place() {
    local now=
    output=$1 ratio=$2 width=$3 height=$4
    swaymsg "[app_id=\"frustum\"] move to output $output, focus, resize set $width $height" >/dev/null ||
        fail "sway could not move or resize the window"
    for _ in $(seq 1 50); do
        now=$(content)
        [ "$now" = "$width $height" ] && return 0
        sleep 0.1
    done
    fail "the window is $now, not $width x $height, after it was resized"
}
presses=0
press() {
    local count=$1 keys=()
    for _ in $(seq 1 "$count"); do
        keys+=(-k space -s 40)
    done
    wtype "${keys[@]}" || fail "wtype could not press"
    presses=$((presses + count))
}
# The box fills the window above the button's 40-pixel strip; rows below
# 360 are the button's.
check() {
    local verdict_line
    verdict_line=$(settle=100 expect_picture "$presses" "$width" $((height - 40)) 360 "$ratio" 2>&1) ||
        fail "after $presses presses at ${width}x$height on $output: ${verdict_line##*long_resize: }"
    last=${verdict_line##*$'\n'}
}
# The resident memory once the window has stood at 360 x 400 on the output
# of scale 1 for a second, after three presses drawn there: each figure is
# taken alike.
resident() {
    place HEADLESS-2 1 360 400
    press 3
    check
    sleep 1
    awk '/^VmRSS:/ { print $2 }' "/proc/$program_pid/status" 2>/dev/null | grep -x '[0-9]*' ||
        fail "no resident memory of the program: it has ended"
}

# Before its first press the box shows only the form's colour.
place HEADLESS-2 1 360 400
press 1
check
turns=0 resizes=0 moves=0 at_1000=
start=${EPOCHREALTIME/./}
end=$((start + seconds * 1000000)) tenth=$((start + seconds * 100000))
while [ "${EPOCHREALTIME/./}" -lt "$end" ]; do
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended after $presses presses"
    if [ $((turns % 2)) -eq 0 ]; then
        place HEADLESS-1 2 $((200 + RANDOM % 500)) $((250 + RANDOM % 400))
    else
        place HEADLESS-2 1 $((200 + RANDOM % 700)) $((250 + RANDOM % 500))
    fi
    resizes=$((resizes + 1)) moves=$((moves + 1)) turns=$((turns + 1))
    # The box takes its new size at the next press, which draws at it.
    press $((1 + RANDOM % 9))
    check
    [ -n "$at_1000" ] || [ "$presses" -lt 1000 ] || resident >"$work/at_1000"
    [ ! -s "$work/at_1000" ] || at_1000=$(cat "$work/at_1000")
    # How the memory went, after each tenth of the time.
    if [ "${EPOCHREALTIME/./}" -ge "$tenth" ]; then
        resident >>"$work/tenths"
        tenth=$((tenth + seconds * 100000))
    fi
done
[ -n "$at_1000" ] || fail "only $presses presses in $seconds s, fewer than the 1,000 the first figure of memory needs"
resident >"$work/end"
jq -nc --argjson presses "$presses" --argjson at "$at_1000" --argjson last "$(cat "$work/end")" \
    --argjson seconds "$(((${EPOCHREALTIME/./} - start) / 1000000))" --arg picture "$last" \
    --argjson resizes "$resizes" --argjson moves "$moves" --rawfile log "$work/program.log" \
    --rawfile tenths "$work/tenths" \
    '{name: "resize", presses: $presses, memory_kib: {at_1000: $at, "end": $last,
      each_tenth: ($tenths | split("\n") | map(select(. != "") | tonumber))}, picture: $picture,
      messages: ($log | split("\n") | map(select(. != ""))), seconds: $seconds, resizes: $resizes,
      scale_changes: $moves}'
