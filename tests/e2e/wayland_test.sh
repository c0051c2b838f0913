#!/usr/bin/env bash
# The program as a native Wayland client: Debian's weston runs nested on the
# test's X server, and the program talks Wayland to it. Its app id and title
# are what it sends weston; its pictures are screenshots of the X server,
# where weston shows its output, found wherever weston placed the window;
# keys and clicks go through weston's window. Closing from the title bar
# ends the program with status 0.
#
#   wayland_test.sh CHECKER [RUNNER...] PROGRAM
#
# Needs DISPLAY to name a running X server without a window manager.
set -euo pipefail
CHECKER=$1
program=("${@:2}")
[ -n "${DISPLAY:-}" ] || { echo "wayland_test: DISPLAY is not set" >&2; exit 1; }
source "$(dirname "$0")/helpers.sh"

export XDG_RUNTIME_DIR=$work
socket=frustum-test-$$
# No panel: its launcher would start a terminal on a stray click.
cat >"$work/weston.ini" <<'INI'
[shell]
panel-position=none
locking=false
INI
weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman --socket="$socket" --width=1000 \
    --height=800 >"$work/weston.log" 2>&1 &
weston_pid=$!
helper_pids=("$weston_pid")
for _ in $(seq 1 100); do
    [ -S "$work/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log" >&2; fail "weston did not start"; }
    sleep 0.1
done
[ -S "$work/$socket" ] || fail "weston's socket did not appear"
# Where weston shows its output on the X server.
output=
for _ in $(seq 1 100); do
    output=$(xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }')
    [ -n "$output" ] && break
    sleep 0.1
done
[ -n "$output" ] || fail "weston's window did not appear"
read -r out_x out_y < <(xwininfo -id "$output" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')
# A resting place for the pointer outside weston's window, where weston
# draws no cursor over a picture. Weston follows the pointer by the X events
# of its window, and a warp within the window may not reach it: each move
# into the window from outside tells it where the pointer is.
rest() { xdotool mousemove $((out_x + 1100)) $((out_y + 900)); }

# What the program tells the compositor, in a first run that logs its
# requests; the log slows drawing down, so the pictures come from a second.
start() {
    env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" "${program[@]}" >"$work/program.log" 2>&1 &
    program_pid=$!
}
# Each request is the interface, the object's number and the request with its
# arguments; how the number is written is one libwayland's (xdg_toplevel@23
# before 1.23, xdg_toplevel#23 since), so anything may stand between the
# interface and the request.
start env WAYLAND_DEBUG=client
request() { grep -E "[ >]xdg_toplevel[^ .(]*\.$1" "$work/program.log"; }
for _ in $(seq 1 "$(tries 100)"); do
    request 'set_title\(' >/dev/null && break
    kill -0 "$program_pid" 2>/dev/null || { tail -20 "$work/program.log" >&2; fail "the program ended early"; }
    sleep 0.1
done
request 'set_title\("Form1"\)' >/dev/null || fail "the window's title is not Form1: $(request 'set_title\(' | tail -n 1)"
request 'set_app_id\("frustum"\)' >/dev/null || fail "the app id is not frustum: $(request 'set_app_id\(' | tail -n 1)"
echo "a native Wayland client: title Form1, app id frustum"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true

start env
sleep $((2 * slower))
kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log" >&2; fail "the program ended early"; }
[ ! -s "$work/program.log" ] || { cat "$work/program.log" >&2; fail "the program said something on a start that works"; }

presses=0
# Waits for the picture of $presses presses in a box of WIDTH x HEIGHT with
# VISIBLE rows above the button, and notes where it is.
expect_box() {
    expect_picture "$presses" "$@"
}
key() {
    xdotool mousemove $((out_x + 500)) $((out_y + 790)) sleep 0.1 key "$1"
    presses=$((presses + 1))
    rest
}
# Clicks the button COUNT times: its top is at 360 in the box.
press() {
    local count=$1
    xdotool mousemove $((box_x + 180)) $((box_y + 380)) sleep 0.3 click --repeat "$count" --delay 60 1
    presses=$((presses + count))
    rest
}

# Weston gives the new window the keyboard: Space is the first press.
key space
expect_box 360 360 360
press 1
expect_box 360 360 360
press 28
expect_box 360 360 360
press 1
expect_box 360 360 360
key Return
expect_box 360 360 360

# Taller by more than wider, by dragging the window's lower right corner:
# the fit size is then the new width, measured on the screen.
xdotool mousemove $((box_x + 361)) $((box_y + 401)) sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove $((box_x + 420)) $((box_y + 460)) sleep 0.2 mousemove $((box_x + 461)) $((box_y + 551)) sleep 0.3 \
    mouseup 1
rest
sleep 0.5
press 1
shot
width=$(convert "$work/shot.ppm" -crop "2000x1+$box_x+$((box_y + 2))" +repage -depth 8 txt:- |
    awk 'NR > 1 && !done { if ($0 ~ /#FFFFFF/) n++; else done = 1 } END { print n + 0 }')
[ "$width" -gt 380 ] || fail "dragging the corner did not widen the window (box $width wide)"
echo "resized: the box is $width wide"
expect_box "$width" $((width + 40)) 360

# Closing from the title bar: the close button is at the right end of the
# title bar, just above the box's upper right corner.
xdotool mousemove $((box_x + width - 16)) $((box_y - 14)) sleep 0.2 click 1
status=0
for _ in $(seq 1 "$(tries 50)"); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
wait "$program_pid" || status=$?
program_pid=
[ "$status" -eq 0 ] || fail "closing from the title bar ended the program with status $status"
echo "closed from the title bar with status 0 after $presses presses"
