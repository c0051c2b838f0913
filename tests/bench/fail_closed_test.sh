#!/usr/bin/env bash
# The benchmarks fail closed: a measurement that cannot get its figure ends
# with a non-zero status, says why in one message, and prints no figure; and
# a run of bench/run.sh in which one measurement fails, early or last, or
# whose figures are not whole, leaves docs/performance.md, its picture and
# its figures as they were. Needs DISPLAY naming an X server.
#
#   fail_closed_test.sh BENCH_FOLDER STARTUP_PROBE FLOOR_QT PRESS_SCREEN_BENCH
set -uo pipefail
bench=$1 probe=$2 floor=$3 screen=$4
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
expect "ended before it showed its window" "$bench/clicks.sh" 360 360 2 /bin/true "$floor" /dev/null
expect "ended before it painted" "$probe" startup 1 320 160 -- /bin/true -- "$floor"
expect "ended before it painted" "$probe" --count startup 1 320 160 -- "$floor" -- /bin/true
# Words where numbers belong, and a name that JSON would have to escape.
expect "positive whole numbers" "$bench/clicks.sh" 360 360 none "$floor" "$floor" /dev/null
expect "usage" "$probe" startup 0 320 160 -- "$floor" -- "$floor"
expect "NAME is made of" "$probe" 'start"up' 1 320 160 -- "$floor" -- "$floor"
# The floor that repaints what a press asks, with no rectangles to repaint;
# the rectangles of the presses, where they cannot be written.
expect "no rectangles in /dev/null" "$floor" --asks /dev/null
expect "its rectangles not written" "$screen" 360 360 1 /nonexistent/asks

# bench/run.sh in a copy of what it reads, each build step and measurement
# standing in by one that gives the figures of docs/performance.json, where
# STUB_FAILS names the one that fails instead.
source_dir=$(cd "$bench/.." && pwd)
[ -f "$source_dir/docs/performance.json" ] || {
    echo "FAIL: no docs/performance.json, whose figures stand in for the measurements"
    exit 1
}
tree=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$tree"' EXIT
mkdir -p "$tree/bench" "$tree/tools" "$tree/tests" "$tree/docs" "$tree/stubs" "$tree/build/linux/bench" \
    "$tree/build/windows-x86/app" "$tree/build/windows-x86/bench"
cp "$bench/run.sh" "$bench/figures.py" "$bench/performance.md.in" "$tree/bench/"
cp "$source_dir/tools/packages.sh" "$source_dir/tools/debian.sh" "$tree/tools/"
cp "$source_dir/tests/xvfb.sh" "$tree/tests/"
cp "$source_dir"/docs/performance.{md,png,json} "$tree/docs/"
printf '#!/bin/sh\nexit 0\n' >"$tree/tools/ensure-packages.sh"
cp "$tree/tools/ensure-packages.sh" "$tree/tools/ensure-node-modules.sh"
echo MZ >"$tree/build/windows-x86/app/frustum.exe"
echo MZ >"$tree/build/windows-x86/bench/empty_win32.exe"
cat >"$tree/stubs/stub" <<'STUB'
#!/usr/bin/env bash
# Gives the samples of the fixture's figures whose names match each pattern;
# a figure of the fixture without them gives its median alone.
give() {
    for pattern; do
        jq -c --arg p "^($pattern)" 'select(.name? // "" | test($p)) | {name, unit, samples: (.samples // [.median])}
            + if .floor then {floor_samples: (.floor_samples // [.floor.median])} else {} end' "$STUB_FIXTURE"
    done
}
name=$(basename "$0")
[ "$name" != wine ] || case ${1:-} in *.exe) name=$(basename "$1") && shift ;; esac
if [ "$name" = "${STUB_FAILS:-}" ]; then
    echo "$name: could not measure" >&2
    exit 1
fi
case $name in
cmake | wineboot | wineserver | wine | em++) ;;
core_press) give 'model_press$' ;;
node) give 'model_press_wasm$' ;;
press_screen_bench) give "screen/$1x$2$" "share/$1x$2$" "asked/$1x$2$" ;;
clicks.sh) give "clicks/$1x$2$" "clicks_asked/$1x$2$" ;;
wine_press_bench.exe) give "wine_press/$1x$2/$3$" ;;
web_press.py) give 'page_(press|first)/' ;;
page_size.py) give 'page_(bytes|gzipped)$' ;;
startup_probe)
    if [ "$1" = --count ]; then give "$2/instructions$"; else give "$1/(time|memory)$"; fi
    ;;
*) exit 1 ;;
esac
STUB
chmod +x "$tree/stubs/stub" "$tree"/tools/*.sh
for name in cmake wineboot wineserver wine em++ node; do ln -s stub "$tree/stubs/$name"; done
for name in core_press press_screen_bench startup_probe; do
    ln -s ../../../stubs/stub "$tree/build/linux/bench/$name"
done
ln -s ../stubs/stub "$tree/bench/clicks.sh"
for name in web_press.py page_size.py; do
    printf 'import os, sys\nos.execv(%s, ["%s"] + sys.argv[1:])\n' "'$tree/stubs/$name'" "$name" >"$tree/bench/$name"
    ln -s stub "$tree/stubs/$name"
done
# A document of a run before the floor that repaints what a press asks
# lacks its figures and the shares: the fill-only floor's and the in-process
# share's stand in for them.
jq -cs 'map(.name? // empty) as $names | .[] | select(.name? // "" | test("^(clicks|share)/"))
    | .name |= sub("^clicks/"; "clicks_asked/") | .name |= sub("^share/"; "asked/")
    | if .name | startswith("asked/") then {name, unit: "%", median: 25} else . end
    | select(.name as $n | $names | index($n) | not)' "$tree/docs/performance.json" >"$tree/missing.json" &&
    cat "$tree/missing.json" >>"$tree/docs/performance.json"
before=$(cd "$tree/docs" && md5sum performance.*)

# run_stubbed STUB_FAILS FIXTURE: bench/run.sh of the copy, with RUNS=3.
run_stubbed() {
    STUB_FAILS=$1 STUB_FIXTURE=$2 PATH="$tree/stubs:$PATH" RUNS=3 "$tree/bench/run.sh" >"$out" 2>"$err"
}
# unchanged WHAT WHY CODE: a run that gave status CODE stopped with WHY in
# its message and left the document as it was.
unchanged() {
    local what=$1 why=$2 code=$3
    if [ "$code" -eq 0 ] || ! grep -q -- "$why" "$err" || [ "$(cd "$tree/docs" && md5sum performance.*)" != "$before" ]; then
        echo "FAIL: a run where $what gave status $code, the message '$(tail -n 1 "$err")', where one with '$why'" \
            "was expected, or changed docs/performance"
        failures=$((failures + 1))
    else
        echo "ok: a run where $what stops and leaves docs/performance as it was: $(tail -n 1 "$err")"
    fi
}
RUNS=none "$tree/bench/run.sh" >"$out" 2>"$err"
unchanged "RUNS is a word" "RUNS must be a positive whole number, not 'none'" $?
for stage in cmake core_press startup_probe clicks.sh wine_press_bench.exe node; do
    run_stubbed "$stage" "$tree/docs/performance.json"
    unchanged "$stage fails" "$stage: could not measure" $?
done
grep -v '"name": "screen/1000x1000"' "$tree/docs/performance.json" >"$tree/incomplete.json"
run_stubbed none "$tree/incomplete.json"
unchanged "a figure is missing" "no figure screen/1000x1000" $?
jq -c 'if .name? == "screen/360x360" then .samples = [1, 2] | .floor_samples = [1] else . end' \
    "$tree/docs/performance.json" >"$tree/broken.json"
run_stubbed none "$tree/broken.json"
unchanged "a figure's samples do not pair" "screen/360x360 has 2 samples and 1 of its floor" $?
jq -c 'if .name? == "clicks/1000x1000" then .samples = [0] | .floor_samples = [0] else . end' \
    "$tree/docs/performance.json" >"$tree/broken.json"
run_stubbed none "$tree/broken.json"
unchanged "a figure has a sample of nothing" "clicks/1000x1000 has samples that are not all positive" $?
# The same run with every figure in writes the document, of this run.
run_stubbed none "$tree/docs/performance.json"
code=$?
if [ "$code" -ne 0 ] || ! grep -q "RUNS=3," "$tree/docs/performance.md" ||
    ! jq -es 'map(select(.run))[0].run.runs == 3' "$tree/docs/performance.json" >/dev/null; then
    echo "FAIL: a run with every figure gave status $code and did not write its document: $(tail -n 1 "$err")"
    failures=$((failures + 1))
else
    echo "ok: a run with every figure writes docs/performance.md"
fi

# The long runs (bench/long_runs.sh) in a copy of what they read, with a
# picture checker that stands in for the real one: words where counts
# belong, a run of no name, a program that opens no window and a wrong
# picture each stop the run with a message and leave docs/long-runs.json and
# docs/performance.md as they were; a short run of the floor window, whose
# pictures the stand-in takes, writes its own record, keeps the other runs'
# and writes the section of the long runs alone.
long=$(mktemp -d)
trap 'rm -f "$out" "$err"; rm -rf "$tree" "$long"' EXIT
mkdir -p "$long/bench" "$long/tests/e2e" "$long/docs" "$long/tools"
# The packages are there, and the builds stand in by those of this tree.
cp "$tree"/tools/{packages.sh,debian.sh,ensure-packages.sh} "$long/tools/"
cp "$bench"/{long_runs.sh,long_page.py,long_resize.sh,figures.py,performance.md.in} "$long/bench/"
cp "$source_dir/tests/xvfb.sh" "$long/tests/"
cp "$source_dir/tests/e2e/helpers.sh" "$long/tests/e2e/"
cp "$source_dir"/docs/performance.{md,json} "$long/docs/"
echo '{"name": "page", "presses": 100000, "memory_kib": {"at_1000": 1000, "end": 1000},' \
    '"wasm_bytes": {"start": 65536, "end": 65536}, "picture": "ok: kept", "messages": [], "seconds": 1}' |
    jq -c . >"$long/docs/long-runs.json"
# shellcheck disable=SC2016 # the stand-ins' own $2
printf '#!/bin/sh\necho "ok: $2 presses, taken as right at (0, 0)"\n' >"$long/right"
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "wrong picture for $2 presses"\nexit 1\n' >"$long/wrong"
chmod +x "$long/right" "$long/wrong"
long_before=$(cd "$long/docs" && md5sum long-runs.json performance.*)
# long_stops WHY SETTINGS... RUN...: the run stops with WHY and leaves the
# documents as they were.
long_stops() {
    local why=$1 code
    shift
    env PATH="$tree/stubs:$PATH" FRUSTUM_PICTURE_CHECK="$long/right" FRUSTUM_QT="$floor" QT_PRESSES=2000 BATCH=200 \
        "$@" >"$out" 2>"$err"
    code=$?
    if [ "$code" -eq 0 ] || ! grep -q -- "$why" "$err" ||
        [ "$(cd "$long/docs" && md5sum long-runs.json performance.*)" != "$long_before" ]; then
        echo "FAIL: long runs with $* gave status $code, the message '$(tail -n 1 "$err")', where one with" \
            "'$why' was expected, or changed the documents"
        failures=$((failures + 1))
    else
        echo "ok: long runs with $* stop and leave the documents as they were: $(tail -n 1 "$err")"
    fi
}
long_stops "QT_PRESSES must be a positive whole number, not 'none'" QT_PRESSES=none "$long/bench/long_runs.sh" qt
long_stops "the linux build failed: cmake: could not measure" STUB_FAILS=cmake "$long/bench/long_runs.sh" qt
long_stops "no run named 'firefox'" "$long/bench/long_runs.sh" qt firefox
long_stops "ended before a window" FRUSTUM_QT=/bin/true "$long/bench/long_runs.sh" qt
long_stops "after 100 presses: wrong picture for 100 presses" FRUSTUM_PICTURE_CHECK="$long/wrong" \
    "$long/bench/long_runs.sh" qt
env PATH="$tree/stubs:$PATH" FRUSTUM_PICTURE_CHECK="$long/right" FRUSTUM_QT="$floor" QT_PRESSES=2000 BATCH=200 \
    "$long/bench/long_runs.sh" qt >"$out" 2>"$err"
code=$?
if [ "$code" -ne 0 ] ||
    ! jq -es 'map(.name) == ["page", "qt"] and .[1].presses == 2000 and .[1].memory_kib.at_1000 > 0' \
        "$long/docs/long-runs.json" >/dev/null ||
    ! grep -q '^| the Qt program on Xvfb | 2,000 |' "$long/docs/performance.md" ||
    ! grep -q '^| the page in Chromium | 100,000 |' "$long/docs/performance.md" ||
    [ "$(sed '/^<!-- long runs -->$/,$d' "$long/docs/performance.md")" != \
        "$(sed '/^<!-- long runs -->$/,$d' "$source_dir/docs/performance.md")" ] ||
    ! cmp -s "$long/docs/performance.json" "$source_dir/docs/performance.json"; then
    echo "FAIL: a short long run gave status $code ('$(tail -n 1 "$err")') and did not write its record and" \
        "section alone"
    failures=$((failures + 1))
else
    echo "ok: a short long run writes its record, keeps the others' and writes the section of the long runs alone"
fi

# Nothing of theirs is left running: no floor of this build, on its own or
# under valgrind.
if pgrep -f -- "^$floor( |$)" >/dev/null || pgrep -f -- "valgrind.* $floor( |$)" >/dev/null; then
    echo "FAIL: a floor window is still running"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
