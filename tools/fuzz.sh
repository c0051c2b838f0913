#!/usr/bin/env bash
# Runs the layer's fuzz target for SECONDS (600 unless given) on JOBS
# processes (FRUSTUM_FUZZ_JOBS, 2 unless set), from the corpus it grows in
# build/clang/fuzz-corpus and the seeds of tests/fuzz/corpus. What adds
# coverage is merged into tests/fuzz/corpus at the end; each finding is kept
# there too, as a seed named found-*, and printed with what broke; the
# command then fails. It ends with the inputs run, the corpus and the
# layer's coverage from it.
#
#   tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${FRUSTUM_FUZZ_JOBS:-2}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: SECONDS must be a whole number of seconds, not '$seconds'" >&2; exit 2; }
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: FRUSTUM_FUZZ_JOBS must be a whole number, not '$jobs'" >&2; exit 2; }

cmake --preset clang >/dev/null
cmake --build --preset clang --target layer_fuzz layer_fuzz_coverage >/dev/null
build=build/clang
target=$build/tests/fuzz/layer_fuzz
seeds=tests/fuzz/corpus
corpus=$build/fuzz-corpus
findings=$build/fuzz-findings/$(date -u +%Y%m%dT%H%M%SZ)
mkdir -p "$corpus" "$findings"
log=$findings/fuzz.log
echo "fuzz: $seconds s on $jobs processes; log in $log"
status=0
"$target" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=60 -rss_limit_mb=3000 \
    -max_total_time="$seconds" -artifact_prefix="$findings/" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
# The fuzzer's last count of inputs run.
last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
[ -n "$last" ] || { tail -n 20 "$log" >&2; echo "fuzz: the fuzzer reported no run" >&2; exit 1; }
echo "fuzz: last status: $last"

# Each finding is a seed of the tree's corpus, with what broke.
found=0
for artifact in "$findings"/crash-* "$findings"/timeout-* "$findings"/oom-* "$findings"/leak-*; do
    [ -e "$artifact" ] || continue
    found=$((found + 1))
    name=$(basename "$artifact")
    cp "$artifact" "$seeds/found-$name"
    again=$("$target" "$artifact" 2>&1 || true)
    what=$(grep -m 1 -E '^layer_fuzz: |runtime error|ERROR: ' <<<"$again" || echo "(does not fail again alone)")
    echo "fuzz: finding $seeds/found-$name: $what"
done
# What the run found that adds coverage goes to the tree's corpus.
before=$(find "$seeds" -type f | wc -l)
"$target" -merge=1 "$seeds" "$corpus" >"$findings/merge.log" 2>&1 ||
    { tail -n 5 "$findings/merge.log" >&2; echo "fuzz: merging into $seeds failed" >&2; exit 1; }
after=$(find "$seeds" -type f | wc -l)
echo "fuzz: $(find "$corpus" -type f | wc -l) inputs in $corpus; $((after - before)) new in $seeds, now $after"
# Each tool by its own name: the cache lists them in another order.
profdata=$(sed -n 's/^FRUSTUM_LLVM_PROFDATA:[^=]*=//p' $build/CMakeCache.txt)
cov=$(sed -n 's/^FRUSTUM_LLVM_COV:[^=]*=//p' $build/CMakeCache.txt)
tests/fuzz/coverage.sh $build/tests/fuzz/layer_fuzz_coverage "$profdata" "$cov" ui "$seeds" "$corpus"
[ "$found" -eq 0 ] || { echo "fuzz: $found finding(s), kept as seeds" >&2; exit 1; }
[ "$status" -eq 0 ] || { echo "fuzz: the fuzzer ended with status $status" >&2; exit 1; }
