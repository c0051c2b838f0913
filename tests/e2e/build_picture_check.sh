#!/usr/bin/env bash
# Builds the picture checker alone, with the compiler and nothing of CMake,
# for a machine that has the program installed and the sources beside it
# (the package's autopkgtest, a fresh system's install test).
#
#   build_picture_check.sh OUT
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: build_picture_check.sh OUT" >&2; exit 2; }
top=$(cd "$(dirname "$0")/../.." && pwd)
# The core's products and sums stay separate roundings, as its own build
# keeps them.
"${CXX:-g++}" -std=c++20 -O2 -ffp-contract=off -I"$top" -I"$top/tests" -o "$1" \
    "$top/tests/e2e/picture_check.cpp" "$top/tests/picture/picture_compare.cpp" \
    "$top/wireframe/solid.cpp" "$top/wireframe/drawing.cpp"
