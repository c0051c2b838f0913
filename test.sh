#!/usr/bin/env bash
# Builds frustum for Linux (plain and under the sanitizers), for the browser
# and for 32-bit Windows, and runs every test: the core (also for WebAssembly
# and 64-bit ARM), the shell on Qt's offscreen platform, end to end on Xvfb,
# the page in headless Chromium, and the Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
source tests/xvfb.sh

tools/ensure-packages.sh "${FRUSTUM_TEST_PACKAGES[@]}"

export WINEPREFIX="$PWD/build/windows-x86/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

results=
cleanup() {
    [ -z "$results" ] || rm -rf "$results"
    command -v wineserver >/dev/null && [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
    frustum_stop_xvfb
}
trap cleanup EXIT

frustum_start_xvfb
echo "frustum: Xvfb on display $DISPLAY"

jobs=$(nproc)
results=$(mktemp -d)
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
    ctest --preset "$preset" -j "$jobs" --output-junit "$results/$preset.xml" "$@" || status=1
}

run_preset linux
run_preset sanitize -LE e2e
run_preset web
run_preset windows-x86

# Passed, failed and skipped apart, and each failed test by name, from what
# CTest wrote of each preset.
/usr/bin/python3 tests/ctest_summary.py "$results" linux sanitize web windows-x86 || status=1
[ "$status" -eq 0 ]
