#!/usr/bin/env bash
# Builds frustum for this desktop and opens its window. With --web, builds
# the page instead and serves it on 127.0.0.1 until Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
if [ "${1:-}" = --web ]; then
    tools/ensure-packages.sh "${FRUSTUM_WEB_PACKAGES[@]}"
    cmake --preset web >/dev/null
    cmake --build --preset web >/dev/null
    port=${FRUSTUM_WEB_PORT:-8360}
    echo "frustum: the page is at http://127.0.0.1:$port/ (Ctrl-C stops it)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
fi
tools/ensure-packages.sh "${FRUSTUM_BUILD_PACKAGES[@]}"
cmake --preset linux >/dev/null
cmake --build --preset linux --target frustum -j "$(nproc)" >/dev/null
if [ ! -x build/linux/app/frustum ]; then
    echo "frustum: the program's window is not built yet" >&2
    exit 1
fi
exec build/linux/app/frustum "$@"
