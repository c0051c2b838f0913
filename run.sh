#!/usr/bin/env bash
# Builds frustum for this desktop and opens its window; it installs only
# what the program needs. With --web, builds the page instead and serves it
# on 127.0.0.1 until Ctrl-C. With --plan, wherever it stands, it says what
# it would install and build, and does neither.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh

# --plan wherever it stands; the other arguments keep their order.
plan= arguments=()
for argument in "$@"; do
    if [ "$argument" = --plan ]; then
        plan=1
    else
        arguments+=("$argument")
    fi
done
set -- "${arguments[@]+"${arguments[@]}"}"
if [ "${1:-}" = --web ]; then
    preset=web target=frustum packages=("${FRUSTUM_WEB_PACKAGES[@]}")
else
    preset=program target=frustum packages=("${FRUSTUM_BUILD_PACKAGES[@]}")
fi
if [ -n "$plan" ]; then
    frustum_plan "builds: the preset $preset, target $target" "${packages[@]}"
    exit 0
fi

tools/ensure-packages.sh "${packages[@]}"
# The build's output is shown only when it fails, and then whole.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake --preset "$preset" && cmake --build --preset "$preset" --target "$target" -j "$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "frustum: the build of the preset $preset failed; its errors are above" >&2
    exit 1
fi
rm -f "$log"
trap - EXIT

if [ "$preset" = web ]; then
    port=${FRUSTUM_WEB_PORT:-8360}
    echo "frustum: the page is at http://127.0.0.1:$port/ (Ctrl-C stops it)"
    exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
fi
exec build/program/app/frustum "$@"
