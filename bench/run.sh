#!/usr/bin/env bash
# Every benchmark of frustum, each against a floor measured in the same run,
# and docs/performance.md with docs/performance.png written from the figures
# of this run alone:
#   1. the model's share of a press (core) and a press through the real
#      canvas on Qt's offscreen platform, with medians of repeated runs;
#   2. start-up on Xvfb against an empty Qt 6 window, with and without one
#      captioned button: counted in instructions up to the first paint under
#      callgrind, and timed with peak memory;
#   3. the same for frustum.exe under Wine against an empty Win32 window,
#      timed, and the size of frustum.exe;
#   4. at boxes of 360 x 360, 1000 x 1000, 1920 x 1080 and 3840 x 2160 on
#      Qt's X11 platform: a press until the X server holds the picture
#      against a box that only fills itself, the press's in-process share
#      against one fill, and peak memory against a window whose box only
#      fills itself; and under Wine the memory with a 1920 x 1080 box
#      against an empty Win32 window of that size;
#   5. instructions per click against the same window with a fill-only
#      box, and the press under Wine against floor-click (press_cost.sh);
#   6. the page in headless Chromium and Firefox (web_press.py), the bytes it
#      fetches before its first picture (page_size.py), and the model's share
#      of a press on WebAssembly (core_press.cpp).
# The targets are in bench/targets.sh. Any measurement that fails stops the
# run with a message and status 1; the document is then left as it was.
# RUNS sets the timed start-up runs (20), COUNT_RUNS the counted ones (5),
# SIZE_RUNS the memory runs a size (7), CLICKS the counted clicks (10).
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
source tools/packages.sh
source tests/xvfb.sh
source bench/targets.sh
fail() {
    echo "bench: $*" >&2
    exit 1
}
tools/ensure-packages.sh "${FRUSTUM_TEST_PACKAGES[@]}"
# puppeteer-core, which drives Firefox for the page's benchmark.
tools/ensure-node-modules.sh
runs=${RUNS:-20}
count_runs=${COUNT_RUNS:-5}
size_runs=${SIZE_RUNS:-7}
clicks=${CLICKS:-10}
sizes=("360 360" "1000 1000" "1920 1080" "3840 2160")
# Room for two of the largest windows side by side.
export FRUSTUM_XVFB_SCREEN=7800x2300x24
export WINEPREFIX="$PWD/build/windows-x86/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d)
finish() {
    wineserver -k 2>/dev/null || true
    frustum_stop_xvfb
    rm -rf "$work"
}
trap finish EXIT

# measure NAME COMMAND...: runs COMMAND with its output in $work/NAME and
# its messages in $work/NAME.err; stops the run when it fails.
measure() {
    local name=$1
    shift
    "$@" >"$work/$name" 2>"$work/$name.err" ||
        fail "$name failed: $(grep -v '^$' "$work/$name.err" | tail -n 3 | paste -sd '|' | sed 's/|/; /g')"
}
# match NAME REGEX: the first line of $work/NAME that matches REGEX, its
# groups in BASH_REMATCH; stops the run when there is none.
match() {
    local line
    while IFS= read -r line; do
        [[ $line =~ $2 ]] && return 0
    done <"$work/$1"
    fail "no figure in the output of $1 matches: $2"
}
n='[0-9]+\.?[0-9]*'

echo "== building"
for preset in linux windows-x86 web; do
    { cmake --preset "$preset" && cmake --build --preset "$preset" -j "$(nproc)"; } >"$work/build" 2>&1 ||
        fail "the $preset build failed: $(tail -n 5 "$work/build")"
done

repetitions=(--benchmark_repetitions=9 --benchmark_report_aggregates_only=false)
echo "== the model's share of a press"
measure core build/linux/bench/press_bench "${repetitions[@]}"
echo "== a press through the real canvas"
measure canvas env QT_QPA_PLATFORM=offscreen build/linux/bench/press_canvas_bench "${repetitions[@]}"

frustum_start_xvfb
# A pixel inside the client area of either program, whose frame is drawn by
# nobody on a bare X server.
probe=(320 160)
echo "== start-up on Xvfb, counted, $count_runs runs each"
measure linux-count build/linux/bench/startup_probe --count "$count_runs" "${probe[@]}" -- build/linux/app/frustum \
    -- build/linux/bench/empty_qt
measure button-count build/linux/bench/startup_probe --count "$count_runs" "${probe[@]}" -- build/linux/app/frustum \
    -- build/linux/bench/empty_qt --with-button
echo "== start-up on Xvfb, timed, $runs runs each"
measure linux build/linux/bench/startup_probe "$runs" "${probe[@]}" -- build/linux/app/frustum \
    -- build/linux/bench/empty_qt
measure button build/linux/bench/startup_probe "$runs" "${probe[@]}" -- build/linux/app/frustum \
    -- build/linux/bench/empty_qt --with-button

echo "== start-up under Wine, $runs runs each"
wineboot --init >/dev/null 2>&1 || fail "wineboot could not make the prefix"
wineserver --persistent >/dev/null 2>&1 &
wine cmd /c exit >/dev/null 2>&1 || fail "Wine does not start a program"
measure wine build/linux/bench/startup_probe "$runs" "${probe[@]}" -- wine build/windows-x86/app/frustum.exe \
    -- wine build/windows-x86/bench/empty_win32.exe

echo "== a press at each box size, on Qt's X11 platform"
for size in "${sizes[@]}"; do
    # shellcheck disable=SC2086 # the size is two words on purpose
    measure "screen-${size/ /x}" build/linux/bench/press_screen_bench $size 15
done

echo "== peak memory at each box size, $size_runs runs each"
for size in "${sizes[@]}"; do
    # shellcheck disable=SC2086
    measure "memory-${size/ /x}" build/linux/bench/startup_probe "$size_runs" "${probe[@]}" \
        -- build/linux/bench/box_window $size -- build/linux/bench/floor_qt $size
done
echo "== under Wine, peak memory with a 1920 x 1080 box, $size_runs runs each"
measure wine-memory build/linux/bench/startup_probe "$size_runs" "${probe[@]}" \
    -- wine build/windows-x86/bench/box_window.exe 1920 1080 -- wine build/windows-x86/bench/empty_win32.exe 1920 1080

echo "== a press against the cheapest repaint of the same window"
measure press-cost bench/press_cost.sh "$clicks"
echo "== the page"
measure page /usr/bin/python3 bench/web_press.py build/web/site
measure page-size /usr/bin/python3 bench/page_size.py build/web/site
NODE_PATH=/usr/share/nodejs em++ -O2 -std=c++20 -ffp-contract=off -I. -sSINGLE_FILE=1 \
    -sENVIRONMENT=node bench/core_press.cpp wireframe/solid.cpp wireframe/drawing.cpp -o "$work/core_press.js" \
    2>"$work/em++.err" || fail "em++ could not build core_press: $(tail -n 1 "$work/em++.err")"
measure wasm node "$work/core_press.js"
wineserver -k 2>/dev/null || true
frustum_stop_xvfb

# The figures, each read and checked before the document is written.
echo "== writing docs/performance.md"
row() { echo "${BASH_REMATCH[$1]} (${BASH_REMATCH[$2]} to ${BASH_REMATCH[$3]})"; }
# verdict KEY RATIO MIN MAX: the target's verdict, or "-" for a ratio that
# stands for comparison.
verdict() {
    if [ -n "${FRUSTUM_TARGET[$1]:-}" ]; then
        frustum_verdict "$@"
    elif printf '%s\n' "${FRUSTUM_COMPARISON[@]}" | grep -qx -- "$1"; then
        echo -
    else
        fail "no target and no comparison named $1"
    fi
}

match core "^Press: median ($n) ns \(min ($n), max ($n)\)$"
model=$(row 1 2 3) model_verdict=$(frustum_bound model_press "${BASH_REMATCH[@]:1:3}")
match core "^Floor: median ($n) ns \(min ($n), max ($n)\)$"
model_floor=$(row 1 2 3)
match core "^ratio ($n) \(min ($n), max ($n)\)$"
model_ratio=$(row 1 2 3)
match canvas "^Press: median ($n) ns \(min ($n), max ($n)\)$"
canvas=$(row 1 2 3)
match canvas "^Floor: median ($n) ns \(min ($n), max ($n)\)$"
canvas_floor=$(row 1 2 3)
match canvas "^ratio ($n) \(min ($n), max ($n)\)$"
canvas_ratio=$(row 1 2 3) canvas_verdict=$(frustum_verdict canvas_press "${BASH_REMATCH[@]:1:3}")

# counted NAME KEY: the counted start-up's row of NAME against target KEY.
counted() {
    local program floor
    match "$1" "^program instructions to the first paint median ($n) \(min ($n), max ($n)\)$"
    program=$(row 1 2 3)
    match "$1" "^floor   instructions to the first paint median ($n) \(min ($n), max ($n)\)$"
    floor=$(row 1 2 3)
    match "$1" "^ratio instructions ($n) \(min ($n), max ($n)\)$"
    echo "| $program | $floor | $(row 1 2 3) | $(verdict "$2" "${BASH_REMATCH[@]:1:3}") |"
}
linux_count=$(counted linux-count startup_empty)
button_count=$(counted button-count startup_button)

# timed NAME TIME-KEY MEMORY-KEY: the timed start-up's two rows of NAME,
# time and memory, each as "program | floor | ratio | verdict".
timed() {
    local program_time program_memory floor_time floor_memory part="median ($n) ms \(min ($n), max ($n)\); "
    part+="peak memory median ($n) KiB \(min ($n), max ($n)\)$"
    match "$1" "^program start-up $part"
    program_time=$(row 1 2 3) program_memory=$(row 4 5 6)
    match "$1" "^floor   start-up $part"
    floor_time=$(row 1 2 3) floor_memory=$(row 4 5 6)
    match "$1" "^ratio start-up ($n) \(min ($n), max ($n)\), peak memory ($n) \(min ($n), max ($n)\)$"
    echo "$program_time | $floor_time | $(row 1 2 3) | $(verdict "$2" "${BASH_REMATCH[@]:1:3}")"
    echo "$program_memory | $floor_memory | $(row 4 5 6) | $(verdict "$3" "${BASH_REMATCH[@]:4:3}")"
}
{ read -r linux_time && read -r linux_memory; } < <(timed linux startup_empty startup_empty_memory) ||
    fail "no timed start-up on Xvfb"
{ read -r button_time && read -r button_memory; } < <(timed button startup_button startup_button_memory) ||
    fail "no timed start-up against the button's floor"
{ read -r wine_time && read -r wine_memory; } < <(timed wine wine_startup wine_startup_memory) ||
    fail "no timed start-up under Wine"
[[ -n $linux_memory && -n $button_memory && -n $wine_memory ]] || fail "a start-up figure is missing"
exe_size=$(stat -c %s build/windows-x86/app/frustum.exe) empty_size=$(stat -c %s build/windows-x86/bench/empty_win32.exe)

# The figures at each box size: press to screen, in-process share, memory.
sized=()
: >"$work/plot.dat"
for size in "${sizes[@]}"; do
    key=${size/ /x}
    read -r w h <<<"$size"
    part="median ($n) us \(min ($n), max ($n)\); [a-z -]+ median ($n) us \(min ($n), max ($n)\); "
    part+="ratio ($n) \(min ($n), max ($n)\)$"
    match "screen-$key" "^screen $key: press $part"
    screen="$(row 1 2 3) | $(row 4 5 6) | $(row 7 8 9) | $(frustum_verdict screen "${BASH_REMATCH[@]:7:3}")"
    match "screen-$key" "^share $key: press $part"
    share="$(row 1 2 3) | $(row 4 5 6) | $(row 7 8 9) | $(verdict "share_$key" "${BASH_REMATCH[@]:7:3}")"
    match "memory-$key" "^program start-up median $n ms \(min $n, max $n\); peak memory median ($n) KiB"
    program_memory=${BASH_REMATCH[1]}
    match "memory-$key" "^floor   start-up median $n ms \(min $n, max $n\); peak memory median ($n) KiB"
    floor_memory=${BASH_REMATCH[1]}
    match "memory-$key" "^ratio start-up $n \(min $n, max $n\), peak memory ($n) \(min ($n), max ($n)\)$"
    memory="$program_memory | $floor_memory | $(row 1 2 3) | $(frustum_verdict box_memory "${BASH_REMATCH[@]:1:3}")"
    sized+=("| $w × $h | $screen | $share | $memory |")
    echo "$((w * h)) $program_memory $floor_memory" >>"$work/plot.dat"
done
match wine-memory "^program start-up median $n ms \(min $n, max $n\); peak memory median ($n) KiB \(min ($n), max ($n)\)$"
wine_box=$(row 1 2 3)
match wine-memory "^floor   start-up median $n ms \(min $n, max $n\); peak memory median ($n) KiB \(min ($n), max ($n)\)$"
wine_box_floor=$(row 1 2 3)
match wine-memory "^ratio start-up $n \(min $n, max $n\), peak memory ($n) \(min ($n), max ($n)\)$"
wine_box_ratio=$(row 1 2 3)

# The two tables of press_cost.sh, and the counts per click for the picture.
awk -v RS= 'NR == 1' "$work/press-cost" >"$work/clicks-table"
awk -v RS= 'NR == 2' "$work/press-cost" >"$work/wine-press-table"
[ "$(grep -c '^| [0-9]' "$work/clicks-table")" -eq 4 ] || fail "press_cost.sh gave no count at some size"
[ "$(grep -c '^| [0-9]' "$work/wine-press-table")" -eq 6 ] || fail "press_cost.sh gave no Wine press at some size"
awk -F' *\\| *' '/^\| [0-9]/ { split($2, s, " × "); print s[1] * s[2], $3, $4 }' "$work/clicks-table" \
    >"$work/clicks.dat"

# The page's figures, engine by engine and size by size, none missing.
match page "^batches of ([0-9]+) presses, ([0-9]+) rounds$"
page_batch=${BASH_REMATCH[1]} page_rounds=${BASH_REMATCH[2]}
page_rows=() page_first=()
for engine in Chromium Firefox; do
    for size in 360x360 1000x1000 1920x1080; do
        match page "^press $engine $size: page median ($n) us \(min ($n), max ($n)\); floor median ($n) us \(min ($n), max ($n)\); ratio ($n) \(min ($n), max ($n)\)$"
        page_rows+=("| $engine | ${size/x/ × } | $(row 1 2 3) | $(row 4 5 6) | $(row 7 8 9) | $(frustum_verdict page_press "${BASH_REMATCH[@]:7:3}") |")
    done
    match page "^first $engine: page median ($n) ms \(min ($n), max ($n)\); floor median ($n) ms \(min ($n), max ($n)\); ratio ($n) \(min ($n), max ($n)\)$"
    page_first+=("| $engine | $(row 1 2 3) | $(row 4 5 6) | $(row 7 8 9) | $(frustum_verdict page_first "${BASH_REMATCH[@]:7:3}") |")
done
match page-size "^size: ([0-9]+) files, ([0-9]+) bytes, ([0-9]+) gzipped$"
page_files=$(sed -n 's/^file \([^:]*\):.*/\1/p' "$work/page-size" | paste -sd ' ' | sed 's/ /, /g')
[ "$(grep -c '^file ' "$work/page-size")" -eq "${BASH_REMATCH[1]}" ] || fail "page_size.py's files do not add up"
page_bytes=${BASH_REMATCH[2]} page_gzipped=${BASH_REMATCH[3]}
page_bytes_verdict=$(frustum_bound page_bytes "$page_bytes" "$page_bytes" "$page_bytes")
page_gzipped_verdict=$(frustum_bound page_gzipped "$page_gzipped" "$page_gzipped" "$page_gzipped")
emscripten_version=$(em++ --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
[ -n "$emscripten_version" ] || fail "em++ --version gave no version"
match wasm "^model's share of a press: median ($n) us \(min ($n), max ($n)\)$"
wasm=$(row 1 2 3) wasm_verdict=$(frustum_bound model_press_wasm "${BASH_REMATCH[@]:1:3}")

gnuplot >"$work/gnuplot.err" 2>&1 <<PLOT || fail "gnuplot could not draw the picture: $(tail -n 1 "$work/gnuplot.err")"
set terminal pngcairo size 1100,420 font "DejaVu Sans,10"
set output "$work/performance.png"
set multiplot layout 1,2
set logscale xy
set grid
set key top left
set xlabel "area of the box, pixels"
set ylabel "instructions per click (callgrind)"
plot "$work/clicks.dat" using 1:2 with linespoints title "frustum", "" using 1:3 with linespoints title "box that only fills itself"
unset logscale y
set ylabel "peak memory, MiB"
plot "$work/plot.dat" using 1:(\$2/1024) with linespoints title "frustum", "" using 1:(\$3/1024) with linespoints title "window whose box only fills itself"
unset multiplot
PLOT

cat >"$work/performance.md" <<DOC
# Performance

Every figure on this page comes from one run of \`bench/run.sh\`, which wrote the page and its
picture: on $(date -u +%Y-%m-%d), on a machine of $(nproc) $(uname -m) cores that others share, with
RUNS=$runs, COUNT_RUNS=$count_runs, SIZE_RUNS=$size_runs and CLICKS=$clicks. Each figure stands
beside a floor measured in the same run, and the ratio is what counts. The targets are stated in
\`bench/targets.sh\`.

A ratio's target is decided only where the ratio's spread within this run (its min to max) is
narrower than the target's margin (the target less 1); elsewhere the target column says "none"
and the figure stands with its spread. A bound of a figure's own is decided only where the whole
spread lies on one side of it. Where a ratio must be trusted, it is a count of instructions
under callgrind, and the wall-clock figures stand beside it. Wine cannot run under callgrind: its
figures are timed.

## Counted in instructions (callgrind)

Instructions per click of Rotate, over the whole process on Xvfb (\`bench/clicks.sh\`): the
program against the same window "Form1" whose box only fills itself white and whose button's
click asks the box for one repaint (\`bench/floor_qt.cpp\`), each resized to the box's size and
clicked $clicks times, paced so that no two repaints merge. Two clicks before them are not
counted. The figure is the run with clicks less the same run without, over the clicks; the
spread is that of each click's pair.

$(cat "$work/clicks-table")

Start-up, in instructions of the whole process from its start to the first paint of its window,
median of $count_runs runs each in turns (\`bench/startup_probe.cpp --count\`); the spread of the
ratio is that of each run's pair.

| floor | program | floor | ratio | target |
|---|---|---|---|---|
| empty Qt 6 window $linux_count
| empty Qt 6 window with one captioned button $button_count

## Under Wine (timed)

A press of the program's own form against floor-click, the same window in plain Win32 whose box
only \`PatBlt\`s itself white and whose button's click invalidates the box, in one Wine process
(\`bench/wine_press_bench.cpp\`): \`BM_CLICK\` to the button, the repaints it asks for and
\`GdiFlush\`, in 15 interleaved rounds of 30 presses. The figure is the median of three runs,
with the other two as its spread.

$(cat "$work/wine-press-table")

| figure | program: median (min to max) | floor: median (min to max) | ratio (min to max of the runs' pairs) | target |
|---|---|---|---|---|
| start-up, ms, against an empty Win32 window | $wine_time |
| peak memory, KiB, of that | $wine_memory |
| peak memory, KiB, with a 1920 × 1080 box, against an empty Win32 window of that size | $wine_box | $wine_box_floor | $wine_box_ratio | - |
| size of frustum.exe, bytes, against the empty Win32 window's | $exe_size | $empty_size | | - |

## Wall clock and memory on Linux

| figure | program: median (min to max) | floor: median (min to max) | ratio (min to max) | target |
|---|---|---|---|---|
| model's share of a press, ns, against 40 divisions and roundings | $model | $model_floor | $model_ratio | $model_verdict |
| press through the canvas with its repaint, offscreen, ns, against one fill of a 360 × 360 picture | $canvas | $canvas_floor | $canvas_ratio | $canvas_verdict |
| start-up on Xvfb, ms, against an empty Qt 6 window | $linux_time |
| peak memory, KiB, of that | $linux_memory |
| start-up on Xvfb, ms, against an empty Qt 6 window with one captioned button | $button_time |
| peak memory, KiB, of that | $button_memory |

The ratios of the two benchmarks of one process (the model's share, the canvas) give as spread
the least time of one over the most of the other, and the other way round. Start-up and memory
give the spread of each run's pair.

At each box size, with the button held to a 40-pixel strip below the box. Press to screen and its
floor are medians of 15 rounds with their spread, and the spread of the ratio is that of each
round's pair; memory is the median of $size_runs runs.

| box | press to screen, µs | box that only fills itself, µs | ratio | target | in-process share, µs | one fill, µs | ratio | target | peak RSS, KiB | fill-only window, KiB | ratio (min to max) | target |
|---|---|---|---|---|---|---|---|---|---|---|---|---|
$(printf '%s\n' "${sized[@]}")

![Instructions per click and peak memory against the box's area, for frustum and its floors](performance.png)

## The page (Chromium and Firefox)

A press in the page against the floor page (\`bench/web_press.py\`): the script time of the click
and of the repaint it asks for, until the canvas holds its pixels, summed over a batch of
$page_batch presses, each in a frame of its own; medians of $page_rounds batches with their spread,
and the ratio's spread over the rounds, each round's pair.

| engine | box | press and its repaint, µs | floor page, µs | ratio | target |
|---|---|---|---|---|---|
$(printf '%s\n' "${page_rows[@]}")

The time to the first picture (first contentful paint) against a page with an empty canvas and a
button, medians of $page_rounds loads:

| engine | page, ms | empty page, ms | ratio | target |
|---|---|---|---|---|
$(printf '%s\n' "${page_first[@]}")

| figure | median (min to max) | target |
|---|---|---|
| what the page fetches before its first picture ($page_files), bytes, Emscripten $emscripten_version | $page_bytes | $page_bytes_verdict |
| the same files, each gzipped by \`gzip -9\`, bytes | $page_gzipped | $page_gzipped_verdict |
| the model's share of a press on WebAssembly under node, µs, 15 batches (\`bench/core_press.cpp\`) | $wasm | $wasm_verdict |

## How each figure is measured

- **Start-up** (\`bench/startup_probe.cpp\`): the probe forks and execs the program on Xvfb (black
  root, no window manager) and polls one pixel inside the client area (320, 160) until it
  changes, and checks that the window there belongs to the process it started. Timed, that is
  the window mapped and first painted; it then waits 300 ms and reads the process's \`VmHWM\`.
  Counted, the program runs under callgrind, and the count is dumped as soon as the pixel
  changes. The program and its floor run in turns.
- **Press to screen** (\`bench/press_screen_bench.cpp\`): the program's own form and the fill-only
  floor side by side in one process on Xvfb. One press is \`Button1Click\` and the repaint it asks
  for, run as the event loop runs it, then one round trip to the X server (\`XSync\`); the floor
  is \`update()\` of its box, the same repaint and the same round trip. Each round times a run of
  each, every other round in the other order.
- **In-process share**: \`Button1Click\` and the replay of the record into a picture of the box's
  size, against one \`fillRect\` of a picture of that size.
- **Peak RSS at each size** (\`bench/box_window.cpp\` against \`bench/floor_qt.cpp\` with the same
  size): the program presses once before its window opens, so that its first paint replays the
  record. Under Wine, \`box_window.exe\` runs against \`empty_win32.exe 1920 1080\`, with a
  persistent \`wineserver\`.
- **Model's share of a press** (\`bench/press_bench.cpp\`): \`RotateSolid\` and \`DrawSolid\` into a
  surface that keeps only the last point; the floor is the forty divisions and roundings that
  any drawing of the eight vertices needs. On WebAssembly the same press runs in batches after
  three untimed ones.
- **Press through the canvas, offscreen** (\`bench/press_canvas_bench.cpp\`): the offscreen
  platform copies its whole screen on every flush, which is much of what it measures.
- **The page's size** (\`bench/page_size.py\`): one visit in headless Chromium lists the page and
  each of its stylesheets, scripts and what they fetch, whose fetch began before the first
  contentful paint; the browser's own fetches for the tab's icon, the install manifest and the
  service worker are left out. Each file is counted as built, and gzipped on its own by \`gzip -9 -n\`.
DOC

mv "$work/performance.png" docs/performance.png
mv "$work/performance.md" docs/performance.md
cat docs/performance.md
echo "wrote docs/performance.md and docs/performance.png"
