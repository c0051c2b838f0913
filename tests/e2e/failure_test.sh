#!/usr/bin/env bash
# A handler that fails ends the program with one report and status 1: a
# failing OnClick ends the event loop and is reported after it, a failing
# OnCreate before any loop. On Linux the report is one line on standard
# error; on Windows one message box, shown once the form's window is gone,
# that stays until it is answered. However the program ends, no call from
# the backend reaches the layer once the application object has begun to
# go: not when the failing click ends it with its window open and its button
# focused, nor, on Windows, when its close box closes it (status 0).
#
#   failure_test.sh [WINE] FAILING_PROGRAM
#
# Needs DISPLAY; FRUSTUM_E2E_WINE=1 when the program is a Windows one, and
# FRUSTUM_E2E_PROBE the probe that closes its window as its close box does.
set -euo pipefail
source "$(dirname "$0")/helpers.sh"
command=("$@")
windows=${FRUSTUM_E2E_WINE:-}
modes=(create click)
if [ -n "$windows" ]; then
    [ -n "${FRUSTUM_E2E_PROBE:-}" ] || fail "FRUSTUM_E2E_PROBE names no probe"
    modes+=(close)
fi

# The program's last line: no call reached the layer in its teardown.
no_late_calls() {
    local said
    said=$(tr -d '\r' <"$work/out.log" | grep '^calls in teardown: ' || true)
    [ "$said" = "calls in teardown: 0" ] || fail "$1: '${said:-no count}' at the end, not 'calls in teardown: 0'"
}

for mode in "${modes[@]}"; do
    "${command[@]}" "$mode" >"$work/out.log" 2>"$work/err.log" &
    program_pid=$!
    if [ "$mode" = close ]; then
        find_window '^Form1$'
        "${command[0]}" "$FRUSTUM_E2E_PROBE" close >/dev/null 2>&1 || fail "close: the probe could not ask the window to close"
        status=0
        wait "$program_pid" || status=$?
        program_pid=
        [ "$status" -eq 0 ] || fail "close: the program ended with status $status, not 0"
        no_late_calls close
        echo "close: status 0, no call in teardown"
        continue
    fi
    if [ "$mode" = click ]; then
        find_window '^Form1$'
        xdotool mousemove $((client_x + 120)) $((client_y + 60)) sleep 0.1 click 1 sleep 0.1 click 1
    fi
    if [ -n "$windows" ]; then
        find_window '^frustum$'
        # The form's window went before the box came; the X server may hear
        # of it a moment later.
        for _ in $(seq 1 20); do
            [ -z "$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null || true)" ] && break
            sleep 0.1
        done
        [ -z "$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null || true)" ] ||
            fail "$mode: the message box is up while the form's window is still there"
        # The box stays until it is answered, as long as a user takes to read
        # it: nothing pending may close it meanwhile.
        sleep 5
        boxes=$({ xdotool search --onlyvisible --name '^frustum$' 2>/dev/null || true; } | wc -l)
        [ "$boxes" -eq 1 ] || fail "$mode: $boxes message boxes 5 s after the box opened, not one"
        kill -0 "$program_pid" 2>/dev/null || fail "$mode: the program ended while its message box waited for an answer"
        # Return on the keyboard, to the box with the focus: the box goes on
        # the key's press, and its window may be gone before the key is let
        # go (at once under Wine 10, 2 s later under Wine 8).
        xdotool windowfocus --sync "$window" key Return
    fi
    status=0
    wait "$program_pid" || status=$?
    program_pid=
    [ "$status" -eq 1 ] || fail "$mode: the program ended with status $status, not 1"
    if [ -z "$windows" ]; then
        want="frustum: the $mode handler failed"
        grep -qxF "$want" "$work/err.log" && [ "$(grep -c '^frustum: ' "$work/err.log")" -eq 1 ] ||
            fail "$mode: standard error says '$(cat "$work/err.log")', not once '$want'"
    fi
    no_late_calls "$mode"
    echo "$mode: status 1, reported once, no call in teardown"
done
echo "failure test passed"
