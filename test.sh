#!/usr/bin/env bash
# Builds frustum for Linux (plain and under the sanitizers), for the browser
# and for 32-bit Windows, and runs every test: the core (also for WebAssembly
# and 64-bit ARM), the shell on Qt's offscreen platform, end to end on Xvfb,
# the page in Chromium, Firefox and WebKitGTK, and the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
source tests/xvfb.sh

tools/ensure-packages.sh "${FRUSTUM_TEST_PACKAGES[@]}"
tools/ensure-node-modules.sh

export WINEPREFIX="$PWD/build/windows-x86/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

cleanup() {
    command -v wineserver >/dev/null && [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
    frustum_stop_xvfb
}
trap cleanup EXIT

frustum_start_xvfb
echo "frustum: Xvfb on display $DISPLAY"

jobs=$(nproc)
log=$(mktemp)
status=0
run_preset() {
    local preset=$1
    shift
    echo "=== $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    if [ "$preset" = windows-x86 ]; then
        # The prefix is made once, before CTest asks the test programs under
        # Wine for their tests.
        wineboot --init >/dev/null 2>&1
        wineserver --wait
    fi
    ctest --preset "$preset" -j "$jobs" "$@" 2>&1 | tee -a "$log" || status=1
}

run_preset linux
run_preset sanitize -LE e2e
run_preset web
# Under Wine a test program has been seen to crash as it exits, once in
# several hundred starts, after its tests passed: a test is run once more
# before it counts as failed.
run_preset windows-x86 --repeat until-pass:2

passed=0
failed=0
while read -r _ _ _ bad _ _ _ _ total; do
    passed=$((passed + total - bad))
    failed=$((failed + bad))
done < <(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log")
rm -f "$log"
echo "${passed} passed, ${failed} failed"
[ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
