#!/usr/bin/env bash
# Started where no window can be shown, the program says why in one line and
# exits with status 1: no abort, no core dump. The line names what failed,
# and names xvfb-run only where an X display is meant. A start that works
# passes on what Qt said, with its category.
#
#   no_display_test.sh [RUNNER...] PROGRAM
#
# FRUSTUM_E2E_SLOWER stretches the time a start that works is given.
set -uo pipefail
program=("$@")
slower=${FRUSTUM_E2E_SLOWER:-1}
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failed=0

# What to run, what the line must say, and whether it names xvfb-run.
cases=(
    "-u DISPLAY -u WAYLAND_DISPLAY|there is no display: neither WAYLAND_DISPLAY nor DISPLAY is set|yes"
    "DISPLAY= WAYLAND_DISPLAY=|there is no display|yes"
    "-u WAYLAND_DISPLAY DISPLAY=:199|the X display \":199\" cannot be opened (platform xcb)|yes"
    "-u DISPLAY WAYLAND_DISPLAY=frustum-nowhere XDG_RUNTIME_DIR=$runtime|the Wayland display \"frustum-nowhere\" cannot be opened (platform wayland)|no"
    "-u DISPLAY WAYLAND_DISPLAY=frustum-nowhere QT_QPA_PLATFORM=wayland|the Wayland display \"frustum-nowhere\"|no"
    "DISPLAY=:199 WAYLAND_DISPLAY=frustum-nowhere XDG_RUNTIME_DIR=$runtime|neither the Wayland display \"frustum-nowhere\" nor the X display \":199\"|no"
    "DISPLAY=:199 QT_QPA_PLATFORM=nosuch|there is no Qt platform plugin \"nosuch\"; Available platform plugins are:|no"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r environment says xvfb <<<"$entry"
    # shellcheck disable=SC2086 # the environment is words on purpose
    output=$(env -u QT_QPA_PLATFORM $environment "${program[@]}" 2>&1 </dev/null)
    status=$?
    lines=$(printf '%s\n' "$output" | grep -c .)
    echo "$environment: status $status, $lines line(s): $output"
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$says" <<<"$output" ||
        [ "$(grep -c 'xvfb-run' <<<"$output")" -ne "$([ "$xvfb" = yes ] && echo 1 || echo 0)" ]; then
        echo "FAIL: wanted status 1 and one line that says '$says'$([ "$xvfb" = yes ] && echo ' and names xvfb-run')" >&2
        failed=1
    fi
done

# A start that works: Qt's messages reach its own handler, category and all.
output=$(QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.plugin.debug=true' \
    QT_MESSAGE_PATTERN='[%{category}] %{message}' timeout $((3 * slower)) "${program[@]}" 2>&1 </dev/null)
if ! grep -q '^\[qt.qpa.plugin\] ' <<<"$output"; then
    echo "FAIL: a start that works did not pass on Qt's messages with their category:" >&2
    head -5 <<<"$output" >&2
    failed=1
else
    echo "a start that works passes on: $(grep -m1 '^\[qt.qpa.plugin\] ' <<<"$output")"
fi
exit "$failed"
