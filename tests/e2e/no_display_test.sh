#!/usr/bin/env bash
# Started where no display can be opened, the program says so in one line and
# exits with status 1: no abort, no core dump.
#
#   no_display_test.sh PROGRAM
set -uo pipefail
program=$1
failed=0
for display in "" ":199"; do
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" 2>&1 </dev/null)
    status=$?
    lines=$(printf '%s\n' "$output" | grep -c .)
    echo "DISPLAY='$display': status $status, $lines line(s): $output"
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q 'xvfb-run' <<<"$output"; then
        echo "FAIL: wanted status 1 and one line that names xvfb-run" >&2
        failed=1
    fi
done
exit "$failed"
