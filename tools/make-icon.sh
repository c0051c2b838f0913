#!/usr/bin/env bash
# Redraws the icon images under app/icon and packs them into app/frustum.ico
# (the 256-pixel image stored as PNG). Its outputs are committed; no build
# needs this script.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset linux >/dev/null
cmake --build --preset linux --target make_icon >/dev/null
QT_QPA_PLATFORM=offscreen build/linux/tools/icon/make_icon app/icon
icotool --create --output=app/frustum.ico --raw=app/icon/256.png \
    app/icon/128.png app/icon/64.png app/icon/48.png app/icon/32.png app/icon/16.png
icotool --list app/frustum.ico
