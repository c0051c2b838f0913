# Every target of the benchmarks, stated here once, and the one rule that
# decides each of them; sourced by run.sh and performance_doc.sh.
# shellcheck shell=bash

# A figure is named by what it measures and where (bench/run.sh lists them);
# a key here is that name, or a pattern (as in a shell's case) that stands
# for a family of them. A name takes its own key where there is one, and
# otherwise the one pattern that matches it.

# Ratios against a floor of the same run: the figure is at most this many
# times its floor.
declare -A FRUSTUM_TARGET=(
    [canvas_press]=1.5            # a press through the canvas offscreen, against one fill of the picture
    [startup/instructions]=1.03   # start-up on Xvfb, against the same window whose box only fills itself
    [startup/time]=1.03
    [startup/memory]=1.01
    [wine_startup/time]=1.10      # start-up under Wine, against the same window in plain Win32
    [wine_startup/memory]=1.10
    ['screen/*']=1.05             # a press until the X server holds the picture, at every box size
    [share/3840x2160]=1.5         # the in-process share of a press against one fill, at 3840 x 2160
    ['box/*/memory']=1.02         # peak memory at every box size, against the window whose box only fills itself
    [clicks/360x360]=1.05         # instructions per click against the fill-only floor
    [clicks/1000x1000]=1.05
    [clicks/1920x1080]=1.05
    [clicks/3840x2160]=1.05
    ['wine_press/*']=1.10         # a press under Wine against floor-click, designed and strip
    ['page_press/*']=1.5          # a press and its repaint in the page, against the floor page's
    ['page_first/*']=1.20         # the page's first picture on its canvas, against the floor page's first fill
)
# Ratios that stand for comparison, with no target: start-up against an
# empty Qt 6 window, with and without a button, and against an empty Win32
# window, floors that leave out part of the program's window; memory under
# Wine at 1920 x 1080; the in-process share at the smaller boxes; the size
# of frustum.exe.
# shellcheck disable=SC2034 # read by performance_doc.sh
FRUSTUM_COMPARISON=('startup_empty/*' 'startup_button/*' 'wine_empty/*' 'wine_box/*' 'share/*' exe_size)

# Figures of their own against a fixed bound, with its unit.
declare -A FRUSTUM_BOUND=(
    [model_press]="2000 ns"    # the model's share of a press natively: well under 2 µs
    [model_press_wasm]="25 µs" # the same on WebAssembly
    [page_bytes]="105000 bytes"  # every file the page fetches before its first picture, together
    [page_gzipped]="42000 bytes" # the same files, each gzipped on its own (gzip -9)
)

# frustum_key NAME: the key that NAME takes, or a message and status 1 where
# it takes none, or more than one pattern matches it.
frustum_key() {
    local key found=()
    if [ -n "${FRUSTUM_TARGET[$1]:-}${FRUSTUM_BOUND[$1]:-}" ] || printf '%s\n' "${FRUSTUM_COMPARISON[@]}" | grep -qxF -- "$1"; then
        echo "$1"
        return 0
    fi
    for key in "${!FRUSTUM_TARGET[@]}" "${!FRUSTUM_BOUND[@]}" "${FRUSTUM_COMPARISON[@]}"; do
        # shellcheck disable=SC2053 # the key is a pattern
        [[ $key == *[*?[]* && $1 == $key ]] && found+=("$key")
    done
    if [ "${#found[@]}" -ne 1 ]; then
        echo "targets: ${#found[@]} keys of bench/targets.sh match the figure '$1', where one must" >&2
        return 1
    fi
    echo "${found[0]}"
}

# frustum_verdict NAME MEDIAN MIN MAX
# The one rule, for a ratio against its target and for a figure against its
# bound alike, on the run's spread, MIN to MAX, of what the target is set
# on: met where the whole spread lies at or below the target, not met where
# it lies wholly above, and undecided where it straddles the target. Prints
# "-" for a comparison. Stops with a message and status 1 on a name without
# a key, and on a spread that is not two numbers in order.
frustum_verdict() {
    local key limit unit=
    key=$(frustum_key "$1") || return 1
    if [ -n "${FRUSTUM_TARGET[$key]:-}" ]; then
        limit=${FRUSTUM_TARGET[$key]}
    elif [ -n "${FRUSTUM_BOUND[$key]:-}" ]; then
        read -r limit unit <<<"${FRUSTUM_BOUND[$key]}"
    else
        echo -
        return 0
    fi
    awk -v name="$1" -v t="$limit" -v u="${unit:+ $unit}" -v m="$2" -v lo="$3" -v hi="$4" '
        function number(s) { return s ~ /^-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?$/ }
        BEGIN {
            if (!number(m) || !number(lo) || !number(hi) || lo + 0 > hi + 0) {
                printf "targets: the figure %s has no spread in order: median %s, %s to %s\n", name, m, lo, hi > "/dev/stderr"
                exit 1
            }
            if (hi + 0 <= t + 0) printf "≤ %s%s: met\n", t, u
            else if (lo + 0 > t + 0) printf "≤ %s%s: not met\n", t, u
            else printf "undecided: ≤ %s%s lies within the spread, %s to %s\n", t, u, lo, hi
        }'
}
