#!/usr/bin/env bash
# frustum.exe among the other programs of a Windows desktop, under Wine on a
# real X server: clicks forged by another process are ignored; the drawing
# area has its accessible name; "start /min" opens it minimised; closing it
# ends it with status 0; and at 96, 144 and 192 DPI it keeps its numbers in
# device pixels, with lines of the rule's weight.
#
#   wine_desktop_test.sh CHECKER WINE PROBE.EXE FRUSTUM.EXE
#
# Needs DISPLAY and WINEPREFIX; the DPI runs use a prefix of their own.
set -euo pipefail
CHECKER=$1 wine=$2 probe=$3 exe=$4
source "$(dirname "$0")/helpers.sh"
frustum_e2e_cleanup() { WINEPREFIX="$work/dpi-prefix" wineserver -k 2>/dev/null || true; }
probe() { "$wine" "$probe" "$@" 2>/dev/null | tr -d '\r'; }
# The window takes a new size from its own system, not from the X server.
FRUSTUM_E2E_RESIZE="$wine $probe resize"

start() {
    gone
    "$wine" "$exe" >"$work/program.log" 2>&1 &
    program_pid=$!
    find_window '^Form1$'
    # Mapped is not yet ready for input: let it settle.
    sleep 0.5
    x=$client_x y=$client_y w=$client_w h=$client_h
}

# Closes the window as its close box does and wants status 0.
stop() {
    probe close >/dev/null
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "frustum.exe ended with status $status after closing its window"
    gone
}

# Waits until no window Form1 is left on the X server.
gone() {
    for _ in $(seq 1 100); do
        [ -z "$(xdotool search --name '^Form1$' 2>/dev/null || true)" ] && return 0
        sleep 0.1
    done
    fail "a window Form1 is still on the screen"
}

# Waits for the picture of PRESSES presses in the designed box, at RATIO.
expect_box() {
    expect_picture "$1" 360 360 360 "$2"
}

click_button() {
    xdotool mousemove $((x + w / 2)) $((y + h - h / 20)) sleep 0.05 click --repeat "$1" --delay 150 1
}

# Forged clicks: from a window of another process, and with the paint box's
# window; frustum.exe goes on, unturned.
start
click_button 1
expect_box 1 1
forged=$(probe forge) || fail "the probe could not send its clicks: $forged"
echo "$forged"
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "frustum.exe ended after the forged clicks"
expect_box 1 1

# Return presses the default button: the first in tab order, framed as such.
default=$(probe default) || fail "the form names no default button: $default"
[ "$default" = "Rotate framed" ] || fail "the default button is '$default', not 'Rotate framed'"
echo "default button: $default"

# What a screen reader reads of the drawing area, through the system's proxy.
name=$(probe name) || fail "no accessible name: $name"
echo "accessible name: $name"
[ "$name" = "Wireframe frustum" ] || fail "the drawing area's accessible name is '$name'"
stop

# Opened by a launcher that asks for a minimised window.
# Wine's start stays until the program it started ends.
"$wine" start /min "$(winepath -w "$exe" 2>/dev/null)" >/dev/null 2>&1 &
launcher_pid=$!
state=
for _ in $(seq 1 100); do
    state=$(probe state || true)
    [ "$state" = minimised ] && break
    sleep 0.1
done
echo "start /min: $state"
[ "$state" = minimised ] || fail "'start /min' gave a $state window"
probe close >/dev/null
wait "$launcher_pid" || fail "frustum.exe started by 'start /min' did not end well after closing"
gone

# The screen's DPI, set as a user sets it, in a prefix of this test's own,
# and taken up by the next session, as Windows takes a new scale at the next
# sign-in: Wine gives each screen its DPI as the session starts (since Wine
# 10), and the system's DPI to each program as it starts.
export WINEPREFIX="$work/dpi-prefix"
wineboot --init >/dev/null 2>&1
for dpi in 96 120 144 168 192; do
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    "$wine" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
    wineserver --wait 2>/dev/null || true
    start
    ratio=$(awk -v d="$dpi" 'BEGIN { printf "%g", d / 96 }')
    want_w=$(awk -v r="$ratio" 'BEGIN { printf "%d", int(360 * r + 0.5) }')
    want_h=$(awk -v r="$ratio" 'BEGIN { printf "%d", int(400 * r + 0.5) }')
    read -r cw ch sysdpi awareness windpi < <(probe size)
    echo "$dpi DPI: client area ${w}x${h} on the screen, ${cw}x${ch} to the system at ${sysdpi} DPI," \
        "awareness $awareness (2: per monitor), the window at ${windpi} DPI"
    [ "$awareness" = 2 ] || fail "the window is not per-monitor DPI aware"
    [ "$sysdpi" = "$dpi" ] || fail "the system reports $sysdpi DPI, not $dpi"
    [ "$windpi" = "$dpi" ] || fail "the window is at $windpi DPI, on a screen of $dpi"
    [ "${w}x${h}" = "${want_w}x${want_h}" ] || fail "at $dpi DPI the client area is ${w}x${h}, not ${want_w}x${want_h}"
    click_button 3
    expect_box 3 "$ratio"
    if [ "$dpi" = 168 ]; then
        # Client widths whose logical size rounds away from the box's last
        # device column: the box still reaches it, white after a press.
        presses=3
        for width in 643 650; do
            resize_client "$width" "$h"
            sleep 0.3
            w=$client_w
            [ "$client_w" = "$width" ] || fail "the client area is $client_w wide, not $width"
            click_button 1
            presses=$((presses + 1))
            sleep 0.5
            shot
            # The column's pixels as bytes, three a pixel: how many, and how
            # many of them are not white.
            read -r read_pixels column < <(convert "$work/shot.ppm" \
                -crop "1x$((h / 2))+$((client_x + width - 1))+$client_y" +repage -depth 8 rgb:- |
                od -An -v -tu1 -w3 | awk '{ t++ } $1 != 255 || $2 != 255 || $3 != 255 { n++ } END { print t + 0, n + 0 }')
            [ "$read_pixels" = $((h / 2)) ] || fail "read $read_pixels pixels of the box's last column, not $((h / 2))"
            [ "$column" = 0 ] || fail "at $dpi DPI and $width device pixels wide, $column pixels of the box's last column are not white"
            echo "$dpi DPI, client $width wide: the box is white to its last device column"
        done
    fi
    stop
done
echo "wine desktop test passed"
