#!/usr/bin/env bash
# The layer's fuzz target over a fixed, seeded set: every input of CORPUS,
# then RUNS inputs more made from them by the fuzzer with seed SEED, all in
# one process. It fails on any broken promise or sanitizer report, and
# where an input kind was never reached, naming it.
#
#   seeded_test.sh FUZZ_TARGET CORPUS [RUNS] [SEED]
set -euo pipefail
target=$1 corpus=$2 runs=${3:-8000} seed=${4:-43}
[ -x "$target" ] || { echo "seeded_test: no fuzz target at $target" >&2; exit 2; }
[ -d "$corpus" ] || { echo "seeded_test: no corpus at $corpus" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tree's corpus stays as it is: what the run adds goes to a copy.
cp -r "$corpus" "$work/corpus"
mkdir "$work/artifacts"
status=0
FRUSTUM_FUZZ_KINDS=$work/kinds "$target" -runs="$runs" -seed="$seed" -artifact_prefix="$work/artifacts/" \
    "$work/corpus" >"$work/log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    grep -E '^layer_fuzz: |runtime error|ERROR: ' "$work/log" | head -n 5 >&2 || tail -n 20 "$work/log" >&2
    echo "seeded_test: the fuzz target failed with status $status" >&2
    exit 1
fi
[ -s "$work/kinds" ] || { echo "seeded_test: the fuzz target wrote no count of the input kinds" >&2; exit 1; }
sed -n 's/^\(#[0-9]*\).*\(cov: [0-9]*\).*\(corp: [^ ]*\).*/last status \1 \2 \3/p' "$work/log" | tail -n 1
missing=$(awk '$2 == 0 { print $1 }' "$work/kinds" | paste -sd ' ')
kinds=$(wc -l <"$work/kinds")
if [ -n "$missing" ]; then
    echo "seeded_test: never reached: $missing" >&2
    exit 1
fi
echo "every one of the $kinds input kinds was reached; the least reached:"
sort -k2,2n "$work/kinds" | head -n 5 | sed 's/^/  /'
