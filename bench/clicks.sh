#!/usr/bin/env bash
# Instructions per click of Rotate, counted by callgrind over the whole
# process on the X server of DISPLAY: the program against its floor
# (bench/floor_qt), each resized to a client of W x H+40 and clicked N
# times, paced so that no two repaints merge. A click's count is the run's
# count with N clicks less the count of the same run with none, over N.
#
#   clicks.sh W H N PROGRAM FLOOR
# KEEP=FOLDER keeps each run's dump there.
# Prints "clicks WxH: program P, floor F, ratio R".
set -euo pipefail
width=$1 height=$2 clicks=$3 program=$4 floor=$5
work=$(mktemp -d)
pid=
finish() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
# Seconds between clicks: a repaint of the largest box takes well over a
# second under callgrind.
pace=$(awk -v a="$((width * height))" 'BEGIN { printf "%.1f", 0.6 + a / 2500000 }')

# The instructions one run counts between its start of counting and its
# dump, with COUNT clicks in between.
count() {
    local binary=$1 count=$2 window=
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" --dump-instr=no --collect-jumps=no \
        "$binary" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 600); do
        window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "clicks: no window Form1 from $binary" >&2; exit 1; }
    xdotool windowsize --sync "$window" "$width" $((height + 40))
    local x y
    read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')
    # The pointer rests on the button, whose hover look is settled first.
    xdotool mousemove $((x + width / 2)) $((y + 380))
    sleep $((3 + width * height / 1000000))
    callgrind_control --zero "$pid" >/dev/null 2>&1
    for _ in $(seq 1 "$clicks"); do
        [ "$count" -gt 0 ] && xdotool click 1
        sleep "$pace"
    done
    callgrind_control --dump "$pid" >/dev/null 2>&1
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    local dump
    dump=$(ls "$work"/cg.* | grep -v '\.[0-9]*\.0$' | sort | tail -n 1)
    local part
    part=$(ls "$work"/cg.*.1 2>/dev/null || echo "$dump")
    awk '/^summary:/ { print $2 }' "$part"
    # KEEP names a folder for the dumps, to look into with callgrind_annotate.
    [ -z "${KEEP:-}" ] || cp "$part" "$KEEP/$(basename "$binary")-${width}x${height}-$count.callgrind"
    rm -f "$work"/cg.*
}

per_click() {
    local with without
    with=$(count "$1" "$clicks")
    without=$(count "$1" 0)
    echo $(((with - without) / clicks))
}
p=$(per_click "$program")
f=$(per_click "$floor")
echo "clicks ${width}x${height}: program $p, floor $f, ratio $(awk -v p="$p" -v f="$f" 'BEGIN { printf "%.3f", p / f }')"
