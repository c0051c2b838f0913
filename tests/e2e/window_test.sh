#!/usr/bin/env bash
# End to end on a real X server: starts the program, finds its window
# "Form1", presses "Rotate" as a user would (mouse and Space, through
# xdotool), takes screenshots and checks each picture against the projection.
#
#   window_test.sh CHECKER PROGRAM [ARGUMENTS...]
#
# Needs DISPLAY to name a running X server without a window manager.
set -euo pipefail

CHECKER=$1
shift
[ -n "${DISPLAY:-}" ] || { echo "window_test: DISPLAY is not set" >&2; exit 1; }
source "$(dirname "$0")/helpers.sh"

"$@" >"$work/program.log" 2>&1 &
program_pid=$!
find_window '^Form1$'
echo "window $window: client area ${client_w}x${client_h} at ($client_x, $client_y)"
[ "$client_w" = 360 ] && [ "$client_h" = 400 ] || fail "client area is ${client_w}x${client_h}, not 360x400"
# The window's outer top-left corner at its designed place, and its client
# area where its own frame puts it. A window whose system draws the frame
# itself (Wine's, with no window manager on the X server) says where both
# corners are through the command FRUSTUM_E2E_FRAME, which prints them as
# "OUTER_X OUTER_Y CLIENT_X CLIENT_Y"; a window without a frame is its client
# area.
frame=("$client_x" "$client_y" "$client_x" "$client_y")
if [ -n "${FRUSTUM_E2E_FRAME:-}" ]; then
    read -r -a frame < <($FRUSTUM_E2E_FRAME 2>/dev/null | tr -d '\r') || true
    [ "${#frame[@]}" = 4 ] || fail "the window's frame cannot be read: '${frame[*]}'"
fi
echo "window frame: outer top-left (${frame[0]}, ${frame[1]}), client area at (${frame[2]}, ${frame[3]})"
[ "${frame[0]} ${frame[1]}" = "290 119" ] || fail "the window's top-left corner is at (${frame[0]}, ${frame[1]}), not at (290, 119)"
[ "${frame[2]} ${frame[3]}" = "$client_x $client_y" ] ||
    fail "client area at ($client_x, $client_y) on the screen, not at (${frame[2]}, ${frame[3]}) where its frame puts it"

presses=0

# Clicks the middle of the button, COUNT times DELAY milliseconds apart: its top stays at 360, its bottom follows
# the bottom of the client area.
press() {
    local count=${1:-1} delay=${2:-40}
    xdotool mousemove $((client_x + client_w / 2)) $((client_y + (360 + client_h) / 2)) sleep 0.05 \
        click --repeat "$count" --delay "$delay" 1
    presses=$((presses + count))
}

# Waits until the screen shows the picture of $presses presses in a box of
# the given size, whose rows below the button's top are hidden.
expect_box() {
    expect_picture "$presses" "$1" "$2" 360
}

# The button has the keyboard focus from the start: Space, with the pointer
# resting over the drawing, is the first press.
xdotool mousemove $((client_x + 180)) $((client_y + 180)) sleep 0.2 key space
presses=$((presses + 1))
expect_box 360 360
press 1
expect_box 360 360
press 28
expect_box 360 360
press 1
expect_box 360 360

# Smaller and back, without a press: the whole picture of the last press
# comes back, as it was drawn.
resize_client 200 250
resize_client 360 400
[ "$client_w $client_h" = "360 400" ] || fail "client area is ${client_w}x${client_h} after growing back to 360x400"
expect_box 360 360

# Minimised and restored: the same picture, and the button still has the
# keyboard focus. Without a window manager, unmapping and mapping the
# window is what minimising does to it.
if [ -n "${FRUSTUM_E2E_MINIMIZE:-}" ]; then
    $FRUSTUM_E2E_MINIMIZE
else
    xdotool windowunmap --sync "$window"
    sleep 0.3
    xdotool windowmap --sync "$window"
fi
sleep 0.5
expect_box 360 360
xdotool mousemove $((client_x + 180)) $((client_y + 180)) sleep 0.1 key space
presses=$((presses + 1))
expect_box 360 360

# Return presses the focused button too.
xdotool key Return
presses=$((presses + 1))
expect_box 360 360

# Taller and wider: the box grows with the client area, the next press uses
# the new fit size, and the button covers the lower part of the drawing.
resize_client 500 460
[ "$client_w $client_h" = "500 460" ] || fail "client area is ${client_w}x${client_h} after resizing to 500x460"
press 1
expect_box 500 420

# Shorter and narrower.
resize_client 300 390
press 1
expect_box 300 350

# Covered by another window and uncovered: the picture is still there.
xlogo -geometry "200x200+$((client_x + 50))+$((client_y + 50))" &
helper_pids=($!)
sleep 1
kill "${helper_pids[0]}"
wait "${helper_pids[0]}" 2>/dev/null || true
helper_pids=()
sleep 0.3
expect_box 300 350

# Space presses the button, which has the keyboard focus.
xdotool key space
presses=$((presses + 1))
expect_box 300 350

# A storm of presses at full speed: every one of them turns the solid once.
# The pose of the last press comes round every thirty presses, so the
# picture is checked only once it stands still.
press "${FRUSTUM_E2E_STORM:-500}" 1
settle=300 expect_still_picture "$presses" 300 350 360

echo "window test passed after $presses presses"
