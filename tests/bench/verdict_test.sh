#!/usr/bin/env bash
# The one rule of bench/targets.sh over a table of cases, for a ratio
# against its target and for a figure against its bound: met where the whole
# spread lies at or below the target, not met where it lies wholly above,
# undecided where it straddles it; a comparison gets no verdict; a figure
# that takes no key, or a spread out of order, stops with a message.
#
#   verdict_test.sh BENCH_FOLDER
set -uo pipefail
# shellcheck source=bench/targets.sh
source "$1/targets.sh"
failures=0

# NAME MEDIAN MIN MAX | the verdict expected
cases=(
    # a ratio's target, 1.5, by a family's pattern
    "page_press/chromium/360x360 1.2 1.1 1.4|≤ 1.5: met"
    "page_press/chromium/360x360 1.3 1.1 1.5|≤ 1.5: met"
    "page_press/chromium/360x360 2.321 1.832 3.698|≤ 1.5: not met"
    "page_press/firefox/1920x1080 1.4 1.2 1.6|undecided: ≤ 1.5 lies within the spread, 1.2 to 1.6"
    "page_press/firefox/1920x1080 1.6 1.5 1.7|undecided: ≤ 1.5 lies within the spread, 1.5 to 1.7"
    # a ratio's own key, which stands before a family's pattern
    "share/3840x2160 1.047 0.763 4.197|undecided: ≤ 1.5 lies within the spread, 0.763 to 4.197"
    "clicks/360x360 1.097 1.091 1.106|≤ 1.05: not met"
    "clicks/1000x1000 1.040 1.035 1.046|≤ 1.05: met"
    # a bound of a figure's own
    "model_press 480.7 447.4 877.5|≤ 2000 ns: met"
    "model_press 2100 2050.5 2300|≤ 2000 ns: not met"
    "model_press 1900 1800 2100|undecided: ≤ 2000 ns lies within the spread, 1800 to 2100"
    "page_bytes 69956 69956 69956|≤ 105000 bytes: met"
    "page_bytes 105001 105001 105001|≤ 105000 bytes: not met"
    "page_gzipped 42000 42000 42000|≤ 42000 bytes: met"
    # comparisons
    "share/360x360 1.842 1.349 3.020|-"
    "startup_empty/instructions 2.683 2.681 2.685|-"
)
# ... | !WHY: a failure with WHY in its message
cases+=(
    "no_such_figure 1 1 1|!0 keys"
    "canvas_press 1.2 1.4 1.1|!no spread in order"
    "canvas_press 1.2 1.1 none|!no spread in order"
)
for case in "${cases[@]}"; do
    read -r name median low high <<<"${case%%|*}"
    expected=${case#*|}
    if [[ $expected == !* ]]; then
        got=$(frustum_verdict "$name" "$median" "$low" "$high" 2>&1) && got="status 0: $got"
        [[ $got == *"${expected#!}"* && $got != "status 0: "* ]]
    else
        got=$(frustum_verdict "$name" "$median" "$low" "$high" 2>&1)
        [ "$got" = "$expected" ]
    fi
    # shellcheck disable=SC2181 # the check of either branch
    if [ $? -ne 0 ]; then
        echo "FAIL: $name $median ($low to $high) gave '$got', where '$expected' was expected"
        failures=$((failures + 1))
    else
        echo "ok: $name $median ($low to $high): $got"
    fi
done
# Two patterns that match one figure leave its target unknown.
FRUSTUM_TARGET['page_*']=2
if got=$(frustum_verdict page_press/chromium/360x360 1.2 1.1 1.4 2>&1) || [[ $got != *"2 keys"* ]]; then
    echo "FAIL: a figure matched by two patterns gave '$got'"
    failures=$((failures + 1))
else
    echo "ok: a figure matched by two patterns stops: $got"
fi
[ "$failures" -eq 0 ]
