#!/usr/bin/env bash
# What the inputs of CORPUS... reach of the layer: the coverage build of
# the fuzz target runs each of them once, and clang's source-based coverage
# gives the lines and functions of the sources in UI_DIR that ran.
#
#   coverage.sh COVERAGE_TARGET LLVM_PROFDATA LLVM_COV UI_DIR CORPUS...
set -euo pipefail
target=$1 profdata=$2 cov=$3 ui=$4
shift 4
[ -x "$target" ] || { echo "coverage: no coverage build of the fuzz target at $target" >&2; exit 2; }
[ "$#" -gt 0 ] || { echo "coverage: no corpus named" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One empty folder first: the fuzzer writes nothing into the corpora named
# after it.
mkdir "$work/none"
LLVM_PROFILE_FILE=$work/run-%p.profraw "$target" -runs=0 "$work/none" "$@" >"$work/log" 2>&1 ||
    { tail -n 20 "$work/log" >&2; echo "coverage: the coverage build failed on the corpus" >&2; exit 1; }
"$profdata" merge -sparse -o "$work/all.profdata" "$work"/run-*.profraw
"$cov" report "$target" -instr-profile="$work/all.profdata" "$ui"/*.cpp "$ui"/*.h >"$work/report"
# TOTAL  regions missed cover  functions missed executed  lines missed cover [branches...]
read -r _ _ _ _ functions fmissed _ lines lmissed _ < <(grep '^TOTAL' "$work/report") ||
    { cat "$work/report" >&2; echo "coverage: llvm-cov gave no total" >&2; exit 1; }
[ "${lines:-0}" -gt 0 ] && [ "${functions:-0}" -gt 0 ] || { echo "coverage: llvm-cov counted no lines" >&2; exit 1; }
inputs=$(grep -h -o 'INITED.*' "$work/log" | head -n 1 || true)
echo "ui/: lines $((lines - lmissed)) of $lines ($(awk -v a=$((lines - lmissed)) -v b="$lines" 'BEGIN { printf "%.1f", 100 * a / b }') %)," \
    "functions $((functions - fmissed)) of $functions ($(awk -v a=$((functions - fmissed)) -v b="$functions" 'BEGIN { printf "%.1f", 100 * a / b }') %)," \
    "from $(find "$@" -type f | wc -l) inputs"
echo "per file (lines missed):"
awk '/^\/|^[a-z]/ && NF >= 10 && $1 != "TOTAL" && $1 != "Filename" { print "  " $1 ": " $9 " of " $8 " missed" }' "$work/report" |
    sed "s|$ui/|ui/|"
