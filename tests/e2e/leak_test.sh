#!/usr/bin/env bash
# valgrind memcheck over a shell run of a hundred presses: no block that
# our code allocated may be definitely lost, and no memory may be used
# wrongly. Blocks that the toolkit or the
# system libraries allocate and keep for the life of the process are theirs.
#
#   leak_test.sh SHELL_TESTS
set -euo pipefail
tests=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT

QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=none --num-callers=40 --log-file="$log" \
    "$tests" --gtest_filter='*AHundredPresses*'

grep -E 'definitely lost:|ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== *//'
# The first frame past the allocator names who allocated each lost block.
ours=$(awk '
    /definitely lost in loss record/ { inblock = 1; found = 0; next }
    inblock && /^==[0-9]+== *$/ { inblock = 0; next }
    inblock && !found && /(at|by) 0x/ && !/vg_replace_malloc|operator new|malloc|calloc|realloc/ {
        found = 1
        if ($0 ~ /Ui::|Wireframe::|TForm1|TCanvasSurface|Testing::/) print
    }' "$log")
if [ -n "$ours" ]; then
    echo "FAIL: blocks allocated by our code are definitely lost:" >&2
    echo "$ours" >&2
    exit 1
fi
# Memory used wrongly: read or written outside a block, uninitialised, or
# given back twice, not at all allocated, or by the wrong call for its
# allocation (free for new, delete for new[]).
misuse='Invalid (read|write|free)|Mismatched free|uninitialised'
if grep -qE 'ERROR SUMMARY: [1-9]' "$log" && grep -qE "$misuse" "$log"; then
    echo "FAIL: memcheck found errors:" >&2
    grep -A8 -E "$misuse" "$log" | head -40 >&2
    exit 1
fi
echo "no definitely lost block of ours"
