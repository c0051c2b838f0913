#!/usr/bin/env bash
# Instructions per click of Rotate under callgrind, over the whole process on
# the X server of DISPLAY: the program against its floor, each resized to a
# client of W x H+40 and clicked N times as a person clicks, the press and the
# release a tenth of a second apart, paced so that no two repaints merge,
# after two uncounted clicks. Each is run twice with clicks, the second run's
# begun 5 s later, and once without: a click's count is the lesser of its
# pace's in the two runs, less the least pace of the run without. Prints the
# figure clicks/WxH as data (bench/figures.h), and clicks_asked/WxH against
# FLOOR --asks ASKS, which repaints the rectangles each press asks for
# (ASKS); or a message and status 1.
#
#   clicks.sh W H N PROGRAM FLOOR ASKS
set -euo pipefail
shopt -s inherit_errexit
fail() {
    echo "clicks: $*" >&2
    exit 1
}
[ $# -eq 6 ] || fail "usage: clicks.sh W H N PROGRAM FLOOR ASKS"
width=$1 height=$2 clicks=$3 program=$4 floor=$5 asks=$6
for number in "$width" "$height" "$clicks"; do
    [[ $number =~ ^[1-9][0-9]*$ ]] || fail "W, H and N must be positive whole numbers, not '$number'"
done
work=$(mktemp -d)
pid=
finish() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT
# Seconds between clicks: a repaint of the largest box takes well over a
# second under callgrind.
pace=$(awk -v a="$((width * height))" 'BEGIN { printf "%.1f", 0.6 + a / 2500000 }')

# A press and its release far enough apart that the program always takes them
# in two turns of its event loop, as it does a person's click.
click() {
    xdotool mousedown 1 && sleep 0.1 && xdotool mouseup 1
}

# count LATER CLICKS BINARY [ARGUMENT...]: runs BINARY under callgrind with
# CLICKS clicks (none or N), its counted paces begun LATER seconds after the
# uncounted clicks; leaves the count of each of the N paces in "paces".
count() {
    local later=$1 count=$2 binary=$3 window='' geometry x y k part status
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" --dump-instr=no --collect-jumps=no \
        "${@:3}" >"$work/log" 2>&1 &
    pid=$!
    for _ in $(seq 1 600); do
        kill -0 "$pid" 2>/dev/null || {
            status=0
            wait "$pid" || status=$?
            pid=
            fail "$binary ended before it showed its window, with status $status$(grep -v '^==' "$work/log" |
                grep -v '^ *$' | tail -n 4 | paste -sd '|' | sed 's/^/: /; s/|/ | /g')"
        }
        window=$(xdotool search --pid "$pid" --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window Form1 from $binary"
    xdotool windowsize --sync "$window" "$width" $((height + 40)) || fail "cannot resize the window of $binary"
    geometry=$(xwininfo -id "$window") || fail "cannot read the place of the window of $binary"
    read -r x y < <(awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}' \
        <<<"$geometry")
    [[ $x =~ ^-?[0-9]+$ && $y =~ ^-?[0-9]+$ ]] || fail "no place for the window of $binary"
    # The pointer rests on the button, whose hover look is settled first.
    xdotool mousemove $((x + width / 2)) $((y + 380)) || fail "cannot move the pointer onto $binary"
    sleep $((3 + width * height / 1000000))
    # Each of these takes far longer than a pace.
    for _ in 1 2; do
        click || fail "cannot click $binary"
        sleep $((3 + width * height / 1000000))
    done
    sleep "$later"
    callgrind_control --zero "$pid" >/dev/null 2>&1 || fail "callgrind_control could not zero $binary"
    for _ in $(seq 1 "$clicks"); do
        [ "$count" -eq 0 ] || click || fail "cannot click $binary"
        sleep "$pace"
        callgrind_control --dump "$pid" >/dev/null 2>&1 || fail "callgrind_control could not dump $binary"
    done
    kill -0 "$pid" 2>/dev/null || fail "$binary ended while it was counted"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    paces=()
    for k in $(seq 1 "$clicks"); do
        part="$work/cg.$pid.$k"
        [ -f "$part" ] || fail "no dump $k of $binary"
        paces+=("$(awk '/^summary:/ { print $2 }' "$part")")
        [[ ${paces[-1]} =~ ^[0-9]+$ ]] || fail "no count in dump $k of $binary"
    done
    pid=
    rm -f "$work"/cg.*
}

# per_click BINARY [ARGUMENT...]: leaves in the array "clicked" the count of
# each click of BINARY. Qt trims its font cache every 10 s of wall time, in
# whichever pace that falls, and now and then a click's events reach the
# event loop in one more turn: begun 5 s later, the second run meets those in
# other paces, and the lesser of the two leaves them out.
per_click() {
    local k least first
    count 0 "$clicks" "$@"
    first=("${paces[@]}")
    count 5 "$clicks" "$@"
    local again=("${paces[@]}")
    count 0 0 "$@"
    least=${paces[0]}
    for k in "${paces[@]}"; do
        [ "$k" -ge "$least" ] || least=$k
    done
    clicked=()
    for k in "${!first[@]}"; do
        if [ "${first[k]}" -le "${again[k]}" ]; then
            clicked+=($((first[k] - least)))
        else
            clicked+=($((again[k] - least)))
        fi
    done
}
per_click "$program"
program_clicks=("${clicked[@]}")
per_click "$floor"
floor_clicks=("${clicked[@]}")
per_click "$floor" --asks "$asks"
# bench/figures.py holds each click to a positive count.
list() {
    local IFS=,
    echo "[$*]"
}
# figure NAME FLOOR_CLICK...: the program's clicks against the floor's.
figure() {
    echo "{\"name\": \"$1/${width}x${height}\", \"unit\": \"instructions\"," \
        "\"samples\": $(list "${program_clicks[@]}"), \"floor_samples\": $(list "${@:2}")}"
}
figure clicks "${floor_clicks[@]}"
figure clicks_asked "${clicked[@]}"
