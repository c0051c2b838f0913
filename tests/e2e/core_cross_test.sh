#!/usr/bin/env bash
# The core's digests built where long double is not x87's, and run there:
# for WebAssembly under node, and for 64-bit ARM Linux under qemu. Each must
# give the digests of the x87 build bit for bit.
#
#   core_cross_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1 work=$2
mkdir -p "$work"
sources=("$source_dir/tests/core/core_digests.cpp" "$source_dir/wireframe/solid.cpp" "$source_dir/wireframe/drawing.cpp")
flags=(-O2 -std=c++20 -ffp-contract=off -I"$source_dir")
status=0

# This node does not look in Debian's folder of modules, where emcc's acorn is.
NODE_PATH=/usr/share/nodejs em++ "${flags[@]}" -sSINGLE_FILE=1 -sENVIRONMENT=node "${sources[@]}" \
    -o "$work/core_digests.js"
run() {
    local what=$1 verdict
    shift
    verdict=$("$@") || status=1
    echo "$what: $verdict"
}
run "WebAssembly under node" node "$work/core_digests.js"

aarch64-linux-gnu-g++ "${flags[@]}" -static "${sources[@]}" -o "$work/core_digests-aarch64"
run "64-bit ARM under qemu" qemu-aarch64 "$work/core_digests-aarch64"
exit "$status"
