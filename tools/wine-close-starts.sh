#!/usr/bin/env bash
# Starts frustum.exe under Wine many times, WORKERS at once as CTest starts the
# Windows tests, and ends each start as a user does: the probe asks the window
# to close, as its close box does. Every start must end with status 0. Prints
# the starts, the ends that were not clean, and the chance that a fault of a
# given rate would not have shown in that many starts. Not part of ./test.sh:
# thousands of starts take several minutes.
#
#   tools/wine-close-starts.sh [STARTS [WORKERS]]     (4500 and 15 unless given)
#
# Needs the windows-x86 preset built; uses the X server of DISPLAY, or starts
# an Xvfb of its own. Each worker has a Wine prefix of its own, so that the
# probe finds that worker's window alone.
set -euo pipefail
cd "$(dirname "$0")/.."
starts=${1:-4500}
workers=${2:-15}
if ! [[ "$starts" =~ ^[1-9][0-9]*$ && "$workers" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: tools/wine-close-starts.sh [STARTS [WORKERS]]" >&2
    exit 2
fi
build=$PWD/build/windows-x86
exe=$build/app/frustum.exe
probe=$build/tests/probe.exe
if [ ! -f "$exe" ] || [ ! -f "$probe" ]; then
    echo "wine-close-starts: no $exe or $probe; build the windows-x86 preset first" >&2
    exit 1
fi
source tests/xvfb.sh

work=$(mktemp -d)
pids=()
cleanup() {
    local prefix pid
    # No worker may outlive the folder it works in.
    for pid in "${pids[@]+"${pids[@]}"}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    for prefix in "$work"/prefix-*; do
        if [ -d "$prefix" ]; then
            WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
        fi
    done
    frustum_stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    frustum_start_xvfb
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# One worker: COUNT starts in a prefix of its own; one line a start in its
# file: the program's status, or what went wrong.
worker() {
    local number=$1 count=$2 pid status up i
    export WINEPREFIX=$work/prefix-$number
    local results=$work/results-$number
    # A server that stays between starts, as it does under CTest's load.
    mkdir -p "$WINEPREFIX"
    wineserver -p
    wineboot --init >/dev/null
    for ((i = 0; i < count; i++)); do
        "$WINE" "$exe" >/dev/null 2>&1 &
        pid=$!
        up=
        for _ in $(seq 1 600); do
            status=0
            "$WINE" "$probe" state >/dev/null 2>&1 || status=$?
            [ "$status" -lt 128 ] || echo "probe state ended with status $status" >>"$results"
            if [ "$status" -eq 0 ]; then
                up=1
                break
            fi
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        if [ -z "$up" ]; then
            status=0
            kill -0 "$pid" 2>/dev/null && kill "$pid"
            wait "$pid" || status=$?
            echo "no window; frustum.exe ended with status $status" >>"$results"
            continue
        fi
        status=0
        "$WINE" "$probe" close >/dev/null 2>&1 || status=$?
        [ "$status" -eq 0 ] || echo "probe close ended with status $status" >>"$results"
        for _ in $(seq 1 600); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.05
        done
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid"
            wait "$pid" || true
            echo "frustum.exe still ran 30 s after it was asked to close" >>"$results"
            continue
        fi
        status=0
        wait "$pid" || status=$?
        echo "$status" >>"$results"
    done
}

WINE=$(command -v wine)
each=$(((starts + workers - 1) / workers))
for ((w = 0; w < workers; w++)); do
    worker "$w" "$each" 2>"$work/messages-$w" &
    pids+=($!)
done
# Every worker is waited for; each that failed is named with its last
# messages.
failed_workers=0
for w in "${!pids[@]}"; do
    status=0
    wait "${pids[$w]}" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "wine-close-starts: worker $w ended with status $status; its last messages:" >&2
        tail -n 5 "$work/messages-$w" | sed 's/^/  /' >&2
        failed_workers=$((failed_workers + 1))
    fi
done
pids=()

cat "$work"/results-* >"$work/all" 2>/dev/null || true
total=$(grep -c -E '^[0-9]+$' "$work/all" || true)
clean=$(grep -c -x '0' "$work/all" || true)
if [ "$total" -ne $((each * workers)) ]; then
    echo "wine-close-starts: $total of $((each * workers)) starts ran to a close" >&2
fi
grep -v -x '0' "$work/all" | sort | uniq -c | sed 's/^/  not clean: /' || true
not_clean=$(grep -c -v -x '0' "$work/all" || true)
echo "frustum.exe: $((each * workers)) starts, $workers at once, each closed by the probe: $clean ended with status 0, $not_clean not clean"
/usr/bin/python3 -c '
import sys
n = int(sys.argv[1])
for rate in (600, 1500):
    print(f"  a fault of 1 in {rate} starts would have gone unseen with chance {(1 - 1 / rate) ** n:.2g}")
' "$clean"
[ "$failed_workers" -eq 0 ] && [ "$not_clean" -eq 0 ] && [ "$clean" -eq $((each * workers)) ]
