#!/usr/bin/env bash
# ./test.sh with one step made to fail at a time: a preset's configure, build
# or tests, or making Wine's prefix. It must name that step with its last
# lines, go on with the presets after it, end with the summary of every
# preset, and exit with a status that is not 0. The script runs in a copy of
# the tree whose package steps do nothing, with cmake, ctest, Wine and Xvfb
# replaced by stand-ins that note each call and fail where they are told.
#
#   failure_report_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

tree=$work/tree
mkdir -p "$tree/tools" "$tree/tests" "$work/bin"
cp "$source_dir/test.sh" "$tree/"
cp "$source_dir/tools/packages.sh" "$source_dir/tools/debian.sh" "$tree/tools/"
cp "$source_dir/tests/xvfb.sh" "$source_dir/tests/ctest_summary.py" "$tree/tests/"
for script in ensure-packages.sh ensure-node-modules.sh; do
    printf '#!/bin/sh\nexit 0\n' >"$tree/tools/$script"
    chmod +x "$tree/tools/$script"
done

# Each stand-in prints a line that names its step, and fails where FAULT
# names that step as PRESET:STEP.
cat >"$work/bin/cmake" <<'TOOL'
#!/usr/bin/env bash
if [ "$1" = --build ]; then step=build preset=$3; else step=configure preset=$2; fi
echo "cmake: $step of $preset"
[ "${FAULT:-}" != "$preset:$step" ] || { echo "error: a fault made at $preset:$step" >&2; exit 1; }
TOOL
cat >"$work/bin/ctest" <<'TOOL'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do
    case $1 in --preset) preset=$2 ;; --output-junit) out=$2 ;; esac
    shift
done
if [ "${FAULT:-}" = "$preset:tests" ]; then
    echo '<testsuite><testcase name="shown" status="run"/><testcase name="made_to_fail" status="fail"/></testsuite>' >"$out"
    echo "The following tests FAILED: made_to_fail (a fault made at $preset:tests)"
    exit 8
fi
echo '<testsuite><testcase name="shown" status="run"/></testsuite>' >"$out"
TOOL
cat >"$work/bin/wineboot" <<'TOOL'
#!/usr/bin/env bash
echo "wineboot: making the prefix"
[ "${FAULT:-}" != "windows-x86:wineboot" ] || { echo "wine: a fault made at windows-x86:wineboot" >&2; exit 1; }
TOOL
printf '#!/bin/sh\nexit 0\n' >"$work/bin/wineserver"
# A display number, as the server gives it, and a process to stop.
printf '#!/bin/sh\necho 99 >&3\nexec sleep 600\n' >"$work/bin/Xvfb"
chmod +x "$work/bin"/*

presets=(linux sanitize clang web linux-arm64 windows-x86)
for fault in "" linux:tests sanitize:configure web:build windows-x86:wineboot; do
    what=${fault:-no fault} before=$failures
    status=0
    output=$(env FAULT="$fault" FRUSTUM_ARCH=amd64 PATH="$work/bin:$PATH" "$tree/test.sh" 2>&1 </dev/null) ||
        status=$?
    for preset in "${presets[@]}"; do
        grep -qx "=== $preset" <<<"$output" || fail "$what: the preset $preset did not run"
    done
    grep -qE '^[0-9]+ passed, [0-9]+ failed, [0-9]+ skipped$' <<<"$(tail -n 1 <<<"$output")" ||
        fail "$what: test.sh does not end with its summary: $(tail -n 1 <<<"$output")"
    if [ -z "$fault" ]; then
        [ "$status" -eq 0 ] || fail "$what: status $status"
        ! grep -q ' failed with status ' <<<"$output" || fail "$what: a step is reported as failed"
        continue
    fi
    preset=${fault%%:*} step=${fault#*:}
    [ "$status" -ne 0 ] || fail "$what: status 0"
    # The step's report, then its last lines, the fault's own among them.
    report=$(sed -n "/^$preset: $step failed with status [1-9][0-9]*; its last lines:\$/,/^[^ ]/p" <<<"$output")
    [ -n "$report" ] || fail "$what: no report of the failed step"
    grep -qE "^    .*a fault made at $fault" <<<"$report" || fail "$what: the report lacks the step's last lines: $report"
    [ "$(grep -c ' failed with status ' <<<"$output")" -eq 1 ] || fail "$what: other steps are reported as failed"
    if [ "$step" = tests ]; then
        grep -qx "  failed: made_to_fail" <<<"$output" || fail "$what: the summary does not name the failed test"
    else
        grep -q "^$preset: no test results" <<<"$output" || fail "$what: the summary does not say $preset has no results"
    fi
    [ "$failures" -ne "$before" ] ||
        echo "$what: reported with its last lines, every preset run, the summary last, status $status"
done
[ "$failures" -eq 0 ] || exit 1
echo "failure report test passed"
