#!/usr/bin/env bash
# Two clean builds of frustum.exe in two folders give the same bytes.
#
#   reproducible_test.sh SOURCE_DIR TOOLCHAIN_FILE
set -euo pipefail
source=$1
toolchain=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tree in first second-build-folder; do
    cmake -S "$source" -B "$work/$tree" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DFRUSTUM_TESTS=OFF -DFRUSTUM_BENCH=OFF >/dev/null
    cmake --build "$work/$tree" --target frustum >/dev/null
done
if ! cmp "$work/first/app/frustum.exe" "$work/second-build-folder/app/frustum.exe"; then
    echo "FAIL: two clean builds differ" >&2
    exit 1
fi
echo "two clean builds are byte for byte the same: $(sha256sum <"$work/first/app/frustum.exe" | cut -c1-16)..."
