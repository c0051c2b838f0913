#!/usr/bin/env bash
# Builds frustum for Linux (plain and under the sanitizers), the layer and
# the core with clang and the layer's fuzz target, for the browser,
# for 64-bit ARM Linux and for 32-bit Windows, and runs every test: the core
# (also for WebAssembly), the shell on Qt's offscreen platform, end to end on
# Xvfb, the page in Chromium, Firefox and WebKitGTK, the ARM build under qemu
# and the Windows build under Wine. On a 64-bit ARM machine it leaves out what needs
# amd64, and says so. With --plan, it says what it would install and run,
# and does neither.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
source tests/xvfb.sh

# The presets this machine builds and tests, and why any other is left out.
presets=(linux sanitize clang web)
left_out=()
if [ "$FRUSTUM_ARCH" = amd64 ]; then
    presets+=(linux-arm64 windows-x86)
else
    left_out=(
        "windows-x86: the Windows program is tested under Wine, whose 32-bit part needs amd64"
        "linux-arm64: this machine's own linux preset is the 64-bit ARM build"
        "core_off_x87: it cross-builds the core's digests for ARM under qemu and for WebAssembly; here core_digests checks ARM natively"
    )
fi
for line in "${left_out[@]+"${left_out[@]}"}"; do
    echo "frustum: leaves out $line"
done
if [ "${1:-}" = --plan ]; then
    frustum_plan "presets: ${presets[*]}" "${FRUSTUM_TEST_PACKAGES[@]}"
    exit 0
fi

tools/ensure-packages.sh "${FRUSTUM_TEST_PACKAGES[@]}"
tools/ensure-node-modules.sh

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
# Each step that failed, with its last lines; the presets after it still run,
# so that the summary at the end is the one every preset would have given.
failed_steps=()
# Runs STEP of PRESET: COMMAND, with its output kept in a log and, when SHOW
# is "shown", on the terminal as it comes.
step() {
    local preset=$1 name=$2 show=$3 code=0 line
    shift 3
    local log="$results/$preset-$name.log"
    if [ "$show" = shown ]; then
        "$@" 2>&1 | tee "$log" || code=$?
    else
        "$@" >"$log" 2>&1 || code=$?
    fi
    [ "$code" -ne 0 ] || return 0
    status=1
    failed_steps+=("$preset: $name failed with status $code; its last lines:")
    while IFS= read -r line; do
        failed_steps+=("    $line")
    done < <(tail -n 12 "$log")
    return 1
}
# The prefix is made once, before CTest asks the test programs under Wine for
# their tests.
make_wine_prefix() {
    wineboot --init && wineserver --wait
}
run_preset() {
    local preset=$1
    shift
    [[ " ${presets[*]} " == *" $preset "* ]] || return 0
    echo "=== $preset"
    step "$preset" configure quiet cmake --preset "$preset" || return 0
    step "$preset" build shown cmake --build --preset "$preset" -j "$jobs" || return 0
    if [ "$preset" = windows-x86 ]; then
        step "$preset" wineboot quiet make_wine_prefix || return 0
    fi
    step "$preset" tests shown ctest --preset "$preset" -j "$jobs" --output-junit "$results/$preset.xml" "$@" || true
}

run_preset linux
run_preset sanitize -LE e2e
run_preset clang
run_preset web
run_preset linux-arm64
run_preset windows-x86

for line in "${failed_steps[@]+"${failed_steps[@]}"}"; do
    echo "$line"
done
# Passed, failed and skipped apart, and each failed test by name, from what
# CTest wrote of each preset.
/usr/bin/python3 tests/ctest_summary.py "$results" "${presets[@]}" || status=1
[ "$status" -eq 0 ]
