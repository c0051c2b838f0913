#!/usr/bin/env bash
# Writes performance.md and its picture performance.png into FOLDER from the
# figures of one run of bench/run.sh alone, with each target decided by
# bench/targets.sh, and keeps the figures beside them as performance.json.
# FIGURES holds one JSON object a line: {"run": {...}}, what the run was, and
# then each figure as bench/figures.h describes it. A figure that is
# missing, comes twice or is not whole, or a target that cannot be decided,
# stops it with a message and status 1, and FOLDER is left as it was.
#
#   performance_doc.sh FIGURES FOLDER
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/targets.sh
source "$here/targets.sh"
[ $# -eq 2 ] || {
    echo "usage: performance_doc.sh FIGURES FOLDER" >&2
    exit 2
}
figures=$1 folder=$2
[ -f "$figures" ] || {
    echo "performance_doc: no file $figures" >&2
    exit 1
}
[ -d "$folder" ] || {
    echo "performance_doc: no folder $folder" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A failure inside a command substitution ends only its subshell: each one
# is kept here, the first is said, and the document is written only where
# there is none.
fail() {
    [ -s "$work/failed" ] || echo "performance_doc: $*" >&2
    echo "$*" >>"$work/failed"
    exit 1
}

# Every figure checked whole, as one line of tab-separated fields.
jq -rs '
    def number: type == "number";
    def spread: (.median | number) and (.spread | type == "array" and length == 2 and all(number) and .[0] <= .[1]);
    (map(select(has("run"))) | length) as $runs
    | if $runs != 1 then error("\($runs) records of the run, where one must be") else . end
    | map(select(has("run") | not))
    | (map(.name) | group_by(.) | map(select(length > 1)[0])) as $twice
    | if ($twice | length) > 0 then error("the figure \($twice[0]) comes twice") else . end
    | .[]
    | if (.name | type) != "string" or (.name | test("^[a-z0-9_/x]+$") | not) or (.unit | type) != "string"
        or (spread | not) then error("a figure is not whole: \(tojson)")
      elif has("floor") != has("ratio") then error("the figure \(.name) has a floor without a ratio, or a ratio without one")
      elif has("floor") and ((.floor | spread) and (.ratio | spread) | not) then error("the floor or ratio of \(.name) is not whole")
      else [.name, .unit, "\(.median) \(.spread[0]) \(.spread[1])",
            (if has("floor") then "\(.floor.median) \(.floor.spread[0]) \(.floor.spread[1])" else "" end),
            (if has("ratio") then "\(.ratio.median) \(.ratio.spread[0]) \(.ratio.spread[1])" else "" end)] | @tsv
      end' "$figures" >"$work/table" 2>"$work/jq.err" ||
    fail "$figures does not hold the figures of a run: $(head -n 1 "$work/jq.err")"
declare -A own floor ratio
while IFS=$'\t' read -r name _ f fl r; do
    # shellcheck disable=SC2034 # floor and ratio are read by name, in numbers
    own[$name]=$f floor[$name]=$fl ratio[$name]=$r
done <"$work/table"
run() {
    jq -ser --arg k "$1" 'map(select(has("run")))[0].run[$k] | values' "$figures" || fail "the run does not say its $1"
}
date=$(run date) cores=$(run cores) machine=$(run machine) runs=$(run runs) count_runs=$(run count_runs)
size_runs=$(run size_runs) clicks=$(run clicks) page_rounds=$(run page_rounds) page_presses=$(run page_presses)

# The parts of figure NAME: "median (min to max)" of its own, of its floor
# and of its ratio; its median alone; of its floor's.
numbers() {
    [ -n "${own[$1]:-}" ] || fail "no figure $1 in $figures"
    case $2 in
    own) echo "${own[$1]}" ;;
    floor | ratio)
        local -n part=$2
        [ -n "${part[$1]}" ] || fail "the figure $1 has no $2"
        echo "${part[$1]}"
        ;;
    esac
}
spread() {
    local m lo hi
    read -r m lo hi < <(numbers "$1" "$2") || fail "no $2 of $1"
    echo "$m ($lo to $hi)"
}
median() {
    local m
    read -r m _ < <(numbers "$1" "$2") || fail "no $2 of $1"
    echo "$m"
}
# The verdict of NAME's target: on its ratio where the target is a ratio's,
# on the figure itself where it is a bound, and "-" for a comparison.
verdict() {
    local key values
    key=$(frustum_key "$1") || fail "no target for $1"
    if [ -n "${FRUSTUM_TARGET[$key]:-}" ]; then values=$(numbers "$1" ratio); else values=$(numbers "$1" own); fi
    # shellcheck disable=SC2086 # three numbers
    frustum_verdict "$1" $values || fail "no verdict for $1"
}
# One row's cells: the figure, its floor and its ratio with their spread,
# and the verdict.
cells() { echo "$(spread "$1" own) | $(spread "$1" floor) | $(spread "$1" ratio) | $(verdict "$1")"; }
# The same, with the medians alone of the figure and its floor.
medians() { echo "$(median "$1" own) | $(median "$1" floor) | $(spread "$1" ratio) | $(verdict "$1")"; }

sizes=(360x360 1000x1000 1920x1080 3840x2160)
times() { echo "${1/x/ × }"; }
clicks_rows=() wine_rows=() sized=() page_rows=() page_first=()
for size in "${sizes[@]}"; do
    clicks_rows+=("| $(times "$size") | $(medians "clicks/$size") |")
    sized+=("| $(times "$size") | $(cells "screen/$size") | $(cells "share/$size") | $(medians "box/$size/memory") |")
    echo "$((${size%x*} * ${size#*x})) $(median "clicks/$size" own) $(median "clicks/$size" floor)" >>"$work/clicks.dat"
    echo "$((${size%x*} * ${size#*x})) $(median "box/$size/memory" own) $(median "box/$size/memory" floor)" \
        >>"$work/memory.dat"
done
for size in "${sizes[@]:0:3}"; do
    for layout in designed strip; do
        wine_rows+=("| $(times "$size"), $layout | $(medians "wine_press/$size/$layout") |")
    done
done
for engine in chromium firefox; do
    for size in "${sizes[@]:0:3}"; do
        page_rows+=("| ${engine^} | $(times "$size") | $(cells "page_press/$engine/$size") |")
    done
    page_first+=("| ${engine^} | $(cells "page_first/$engine") |")
done

if ! gnuplot >"$work/gnuplot.err" 2>&1 <<PLOT; then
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
plot "$work/memory.dat" using 1:(\$2/1024) with linespoints title "frustum", "" using 1:(\$3/1024) with linespoints title "window whose box only fills itself"
unset multiplot
PLOT
    fail "gnuplot could not draw the picture: $(tail -n 1 "$work/gnuplot.err")"
fi

cat >"$work/performance.md" <<DOC
# Performance

Every figure on this page comes from one run of \`bench/run.sh\`: on $date, on a machine of
$cores $machine cores that others share, with RUNS=$runs, COUNT_RUNS=$count_runs, SIZE_RUNS=$size_runs and
CLICKS=$clicks. Each benchmark gave its figures as data, kept beside this page in
\`performance.json\`, and \`bench/performance_doc.sh\` wrote the page and its picture from them
alone. Each figure stands beside a floor measured in the same run, and the ratio is what counts;
where the floor is the same program less its work, it is the same window with the same button, box
and resources, whose box only fills itself. The targets are stated in \`bench/targets.sh\`.

One rule decides every target, a ratio's against its floor and a bound of a figure's own alike, by
the spread within this run (its min to max) of what the target is set on: the target is met where
the whole spread lies at or below it, not met where the whole spread lies above it, and undecided
only where the spread straddles it; the figure then stands with its spread. Where a ratio must be
trusted, it is a count of instructions under callgrind, and the wall-clock figures stand beside it.
Wine cannot run under callgrind: its figures are timed.

## Counted in instructions (callgrind)

Instructions per click of Rotate, over the whole process on Xvfb (\`bench/clicks.sh\`): the
program against the same window "Form1" whose box only fills itself white and whose button's
click asks the box for one repaint (\`bench/floor_qt.cpp\`), each resized to the box's size and
clicked $clicks times, paced so that no two repaints merge. Two clicks before them are not
counted. The figure is the run with clicks less the same run without, over the clicks; the
spread is that of each click's pair.

| box | instructions per click | floor: fill-only box, same window | ratio (min to max of the clicks) | target |
|---|---|---|---|---|
$(printf '%s\n' "${clicks_rows[@]}")

Start-up, in instructions of the whole process from its start to the first paint of its window,
median of $count_runs runs each in turns (\`bench/startup_probe.cpp --count\`); the spread of the
ratio is that of each run's pair. The empty windows stand for comparison: what the toolkit costs
to start a window, and to show text in it.

| floor | program | floor | ratio | target |
|---|---|---|---|---|
| the same window whose box only fills itself | $(cells startup/instructions) |
| empty Qt 6 window | $(cells startup_empty/instructions) |
| empty Qt 6 window with one captioned button | $(cells startup_button/instructions) |

## Under Wine (timed)

A press of the program's own form against floor-click, the same window in plain Win32 whose box
only \`PatBlt\`s itself white and whose button's click invalidates the box, in one Wine process
(\`bench/wine_press_bench.cpp\`): \`BM_CLICK\` to the button, the repaints it asks for and
\`GdiFlush\`, in 15 interleaved rounds of 30 presses. The figure is the median of three runs,
with the other two as its spread.

| box, button | press, µs (median of 3 runs) | floor-click, µs | ratio: median (min to max of the runs) | target |
|---|---|---|---|---|
$(printf '%s\n' "${wine_rows[@]}")

Start-up and memory against floor-click as a program of its own (\`bench/floor_win32.cpp\`), built
with the program's resources: the same window, button and box, the same manifest, and with it
version 6 of the common controls and the same DPI awareness. The empty Win32 window has none of
them: it stands for comparison, for what the system costs to start a window program.

| figure | program: median (min to max) | floor: median (min to max) | ratio (min to max of the runs' pairs) | target |
|---|---|---|---|---|
| start-up, ms, against floor-click | $(cells wine_startup/time) |
| peak memory, KiB, of that | $(cells wine_startup/memory) |
| start-up, ms, against an empty Win32 window | $(cells wine_empty/time) |
| peak memory, KiB, of that | $(cells wine_empty/memory) |
| peak memory, KiB, with a 1920 × 1080 box, against floor-click of that size | $(cells wine_box/1920x1080/memory) |
| size of frustum.exe, bytes, against the empty Win32 window's | $(medians exe_size) |

## Wall clock and memory on Linux

| figure | program: median (min to max) | floor: median (min to max) | ratio (min to max) | target |
|---|---|---|---|---|
| model's share of a press, ns, against 40 divisions and roundings | $(cells model_press) |
| press through the canvas with its repaint, offscreen, ns, against one fill of a 360 × 360 picture | $(cells canvas_press) |
| start-up on Xvfb, ms, against the same window whose box only fills itself | $(cells startup/time) |
| peak memory, KiB, of that | $(cells startup/memory) |
| start-up on Xvfb, ms, against an empty Qt 6 window | $(cells startup_empty/time) |
| peak memory, KiB, of that | $(cells startup_empty/memory) |
| start-up on Xvfb, ms, against an empty Qt 6 window with one captioned button | $(cells startup_button/time) |
| peak memory, KiB, of that | $(cells startup_button/memory) |

The ratios of the two benchmarks of one process (the model's share, the canvas) give as spread
the least time of one over the most of the other, and the other way round. Start-up and memory
give the spread of each run's pair. The model's share is held to a bound of its own, not to its
floor.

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
$page_presses presses, each in a frame of its own; medians of $page_rounds batches with their spread,
and the ratio's spread over the rounds, each round's pair. The floor page's canvas fills itself whole
at each press; the program's page keeps its pixels and puts only the part a press changed, or fills
its canvas and puts the part drawn, whichever the engine does the cheaper.

| engine | box | press and its repaint, µs | floor page, µs | ratio | target |
|---|---|---|---|---|---|
$(printf '%s\n' "${page_rows[@]}")

The time to the first picture, from navigation to the mark the program sets once its first paint is
on its canvas, against the floor page, which sets the same mark once it has filled its canvas,
medians of $page_rounds loads, each a visit after the first: both pages are then answered by a
service worker of the same kind from their own caches:

| engine | page, ms | floor page, ms | ratio | target |
|---|---|---|---|---|
$(printf '%s\n' "${page_first[@]}")

| figure | median (min to max) | target |
|---|---|---|
| every file the page fetches before its first picture, bytes (\`bench/page_size.py\`) | $(median page_bytes own) | $(verdict page_bytes) |
| the same files, each gzipped on its own (\`gzip -9\`), bytes | $(median page_gzipped own) | $(verdict page_gzipped) |
| the model's share of a press on WebAssembly under node, µs, 15 batches (\`bench/core_press.cpp\`) | $(spread model_press_wasm own) | $(verdict model_press_wasm) |

## How each figure is measured

- **Start-up** (\`bench/startup_probe.cpp\`): the probe forks and execs the program on Xvfb (black
  root, no window manager) and polls one pixel inside the box (320, 160) until it changes, and
  checks that the window there belongs to the process it started. Timed, that is the window
  mapped and first painted; it then waits 300 ms and reads the process's \`VmHWM\`. Counted, the
  program runs under callgrind, and the count is dumped as soon as the pixel changes. The
  program and its floor run in turns.
- **Press to screen** (\`bench/press_screen_bench.cpp\`): the program's own form and the fill-only
  floor side by side in one process on Xvfb. One press is \`Button1Click\` and the repaint it asks
  for, run as the event loop runs it, then one round trip to the X server (\`XSync\`); the floor
  is \`update()\` of its box, the same repaint and the same round trip. Each round times a run of
  each, every other round in the other order.
- **In-process share**: \`Button1Click\` and the replay of the record into a picture of the box's
  size, against one \`fillRect\` of a picture of that size.
- **Peak RSS at each size** (\`bench/box_window.cpp\` against \`bench/floor_qt.cpp\` with the same
  size): the program presses once before its window opens, so that its first paint replays the
  record. Under Wine, \`box_window.exe\`, built with the program's resources, runs against
  \`floor_win32.exe 1920 1080\`, with a persistent \`wineserver\`.
- **Model's share of a press** (\`bench/press_bench.cpp\`): \`RotateSolid\` and \`DrawSolid\` into a
  surface that keeps only the last point; the floor is the forty divisions and roundings that
  any drawing of the eight vertices needs. On WebAssembly the same press runs in batches after
  three untimed ones.
- **Press through the canvas, offscreen** (\`bench/press_canvas_bench.cpp\`): the offscreen
  platform copies its whole screen on every flush, which is much of what it measures.
DOC

if [ -s "$work/failed" ]; then
    echo "performance_doc: nothing written to $folder, for $(wc -l <"$work/failed") failures" >&2
    exit 1
fi
# The three files together, each whole before it replaces the one before.
cp "$figures" "$work/performance.json"
for file in performance.json performance.png performance.md; do
    cp "$work/$file" "$folder/.$file.new"
done
for file in performance.json performance.png performance.md; do
    mv "$folder/.$file.new" "$folder/$file"
done
