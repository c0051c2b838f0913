# Every target of the benchmarks, stated here once, and the rule that says
# whether a run can decide it; sourced by run.sh and press_cost.sh.
# shellcheck shell=bash

# Ratios against a floor of the same run: the figure is at most this many
# times its floor.
declare -A FRUSTUM_TARGET=(
    [canvas_press]=1.5       # a press through the canvas offscreen, against one fill of the picture
    [startup_button]=1.03    # start-up on Xvfb, against an empty Qt 6 window with one captioned button
    [startup_button_memory]=1.01
    [wine_startup]=1.10      # start-up under Wine, against an empty Win32 window
    [wine_startup_memory]=1.10
    [screen]=1.05            # a press until the X server holds the picture, at every box size
    [share_3840x2160]=1.5    # the in-process share of a press against one fill, at 3840 x 2160
    [box_memory]=1.02        # peak memory at every box size, against a window whose box only fills itself
    [clicks_360x360]=1.08    # instructions per click against the fill-only floor
    [clicks_1000x1000]=1.08
    [clicks_1920x1080]=1.05
    [clicks_3840x2160]=1.05
    [wine_press]=1.10        # a press under Wine against floor-click, designed and strip
    [page_press]=1.5         # a press and its repaint in the page, against the floor page's
    [page_first]=1.10        # the page's first picture, against a page with an empty canvas
)
# Ratios that stand for comparison, with no target: start-up against an
# empty Qt 6 window, a floor that shows no text, and the in-process share
# at the smaller boxes.
# shellcheck disable=SC2034 # read by run.sh
FRUSTUM_COMPARISON=(startup_empty startup_empty_memory share_360x360 share_1000x1000 share_1920x1080)

# Figures of their own against a fixed bound, with its unit.
declare -A FRUSTUM_BOUND=(
    [model_press]="2000 ns"    # the model's share of a press natively: well under 2 µs
    [model_press_wasm]="25 µs" # the same on WebAssembly
    # every file the page fetches before its first picture, together, and
    # each gzipped by gzip -9, together
    [page_bytes]="105000 bytes"
    [page_gzipped]="42000 bytes"
)

# frustum_verdict KEY RATIO MIN MAX
# A ratio's target holds only where the ratio's spread within the run, MIN
# to MAX, is narrower than the target's margin (the target less 1): only
# then does the run decide it, by the ratio of the medians.
frustum_verdict() {
    local target=${FRUSTUM_TARGET[$1]:?no target named $1}
    awk -v t="$target" -v r="$2" -v lo="$3" -v hi="$4" 'BEGIN {
        if (hi - lo >= t - 1) printf "none: the spread, %s to %s, is wider than the margin of ≤ %s\n", lo, hi, t
        else printf "≤ %s: %s\n", t, (r <= t ? "met" : "not met")
    }'
}

# frustum_bound KEY MEDIAN MIN MAX
# A bound is decided only where the whole spread lies on one side of it.
frustum_bound() {
    local bound unit
    read -r bound unit <<<"${FRUSTUM_BOUND[$1]:?no bound named $1}"
    awk -v b="$bound" -v u="$unit" -v lo="$3" -v hi="$4" 'BEGIN {
        if (hi <= b) printf "≤ %s %s: met\n", b, u
        else if (lo > b) printf "≤ %s %s: not met\n", b, u
        else printf "none: ≤ %s %s lies within the spread (%s to %s)\n", b, u, lo, hi
    }'
}
