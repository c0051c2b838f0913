#!/usr/bin/env bash
# Builds frustum for this desktop and opens its window.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
tools/ensure-packages.sh "${FRUSTUM_BUILD_PACKAGES[@]}"
cmake --preset linux >/dev/null
cmake --build --preset linux --target frustum -j "$(nproc)" >/dev/null
if [ ! -x build/linux/app/frustum ]; then
    echo "frustum: the program's window is not built yet" >&2
    exit 1
fi
exec build/linux/app/frustum "$@"
