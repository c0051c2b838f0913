#!/usr/bin/env bash
# The benchmarks fail closed: a measurement that cannot get its figure ends
# with a non-zero status, says why in one message, and prints no figure.
# Needs DISPLAY naming an X server.
#
#   fail_closed_test.sh BENCH_FOLDER STARTUP_PROBE FLOOR_QT
set -uo pipefail
bench=$1 probe=$2 floor=$3
[ -n "${DISPLAY:-}" ] || {
    echo "fail_closed_test: needs DISPLAY" >&2
    exit 1
}
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

# expect WHY COMMAND...: COMMAND ends non-zero with WHY in its message and
# nothing on standard output.
expect() {
    local why=$1 code
    shift
    "$@" >"$out" 2>"$err"
    code=$?
    if [ "$code" -eq 0 ] || [ -s "$out" ] || ! grep -q -- "$why" "$err"; then
        echo "FAIL: $* gave status $code, output '$(head -c 200 "$out")', message '$(head -c 200 "$err")'," \
            "where a status other than 0, no output and a message with '$why' were expected"
        failures=$((failures + 1))
    else
        echo "ok: $* stops: $(head -n 1 "$err")"
    fi
}

# A program that opens no window, in each benchmark that looks for one.
expect "ended before it showed its window" "$bench/clicks.sh" 360 360 2 /bin/true "$floor"
expect "ended before it painted" "$probe" startup 1 320 160 -- /bin/true -- "$floor"
expect "ended before it painted" "$probe" --count startup 1 320 160 -- "$floor" -- /bin/true
# Words where numbers belong, and a name that JSON would have to escape.
expect "positive whole numbers" "$bench/clicks.sh" 360 360 none "$floor" "$floor"
expect "usage" "$probe" startup 0 320 160 -- "$floor" -- "$floor"
expect "NAME is made of" "$probe" 'start"up' 1 320 160 -- "$floor" -- "$floor"

# Nothing of theirs is left running: no floor of this build, on its own or
# under valgrind.
if pgrep -f -- "^$floor( |$)" >/dev/null || pgrep -f -- "valgrind.* $floor( |$)" >/dev/null; then
    echo "FAIL: a floor window is still running"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
