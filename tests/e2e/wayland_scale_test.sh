#!/usr/bin/env bash
# The program as a native Wayland client on an output of a fractional
# scale, as a laptop at 125 % or 150 % shows it: a headless sway offers the
# scale (wp_fractional_scale_v1) on its first output and 1 on a second one
# beside it. The window floats as it would on any desktop, and Space on a
# keyboard that sway knows presses the button; grim takes each output's
# picture in its own device pixels, which the checker holds to the line
# rule at that output's ratio. Moving the window to the other output and
# back draws the last press again, sharp at each ratio.
#
#   wayland_scale_test.sh SCALE CHECKER [RUNNER...] PROGRAM
set -euo pipefail
scale=$1
CHECKER=$2
program=("${@:3}")
source "$(dirname "$0")/helpers.sh"
source "$(dirname "$0")/../sway.sh"
frustum_e2e_cleanup() { frustum_stop_sway; }

export XDG_RUNTIME_DIR=$work
# Each output is 1000 x 800 logical pixels; the first one's mode is that in
# its own device pixels.
read -r mode_w mode_h < <(awk -v s="$scale" 'BEGIN { printf "%d %d\n", 1000 * s + 0.5, 800 * s + 0.5 }')
frustum_start_sway 2 "$work" "$work/sway.log" <<CONF
output HEADLESS-1 resolution ${mode_w}x${mode_h} position 0 0 scale $scale
output HEADLESS-2 resolution 1000x800 position 1000 0 scale 1
CONF
outputs=$(swaymsg -t get_outputs | tr -d ' \n')
grep -q "\"name\":\"HEADLESS-1\".*\"scale\":$scale" <<<"$outputs" ||
    fail "sway's first output is not at a scale of $scale"
# New windows open on the output of the fractional scale.
swaymsg focus output HEADLESS-1 >/dev/null

# A keyboard plugged in for the whole test, as a user has one: Qt binds a
# keyboard only while the seat has one. Its one key gives it a keymap. It
# is unplugged as the test ends, and by itself after ten minutes, longer
# than any test may take.
plug_keyboard() {
    wtype "$@" -s $((600000 * slower)) &
    helper_pids+=($!)
}
plug_keyboard -k Shift_L

frustum_show_on_sway "$work/program.log" "$(tries 100)" "${program[@]}" || exit 1

output=HEADLESS-1
ratio=$scale
shot() {
    grim -o "$output" -t ppm "$work/shot.ppm"
}
presses=0
# Presses the button COUNT times with Space, which the button takes as the
# form's only control, on a keyboard of its own that stays plugged in: as a
# keyboard goes, sway tells the window for a moment of a keyboard with no
# keymap, which Qt notes aloud.
press() {
    local count=$1 keys=()
    for _ in $(seq 1 "$count"); do
        keys+=(-k space -s 60)
    done
    plug_keyboard "${keys[@]}"
    presses=$((presses + count))
}
expect_box() {
    expect_picture "$presses" 360 360 360 "$ratio"
}
press 1
expect_box
press 1
expect_box
press 28
expect_box
echo "at a scale of $scale: the pictures after 1, 2 and 30 presses"

# To the output of scale 1 and back, with no press between; the window
# keeps the keyboard as it goes, as when a user drags it over.
for move in "HEADLESS-2 1" "HEADLESS-1 $scale"; do
    read -r output ratio <<<"$move"
    swaymsg "[app_id=\"frustum\"] move to output $output, focus" >/dev/null
    expect_box
    echo "moved to $output: drawn again at a ratio of $ratio"
done
# Still pressed as before, at its first ratio.
press 1
expect_box
# Qt 6.8's Wayland plugin notes once that it found its own copy of the
# ratio stale, as the window takes an output's new scale; what it drew then
# was checked above.
said=$(grep -vx 'The cached device pixel ratio value was stale on window update.  Please file a QTBUG which explains how to reproduce.' \
    "$work/program.log" || true)
[ -z "$said" ] || { echo "$said" >&2; fail "the program said something on a run that works"; }
