#!/usr/bin/env bash
# Makes the pictures of the README from the real program on Xvfb, pressing
# its button as a user would:
#   tools/screenshots.sh linux     docs/screenshot.png (after three presses)
#                                  and docs/turn.gif (a full turn, 30 presses)
#   tools/screenshots.sh windows   docs/screenshot-windows.png, frustum.exe
#                                  under Wine after three presses
#   tools/screenshots.sh web       docs/screenshot-web.png, the page in
#                                  headless Chromium after three presses
# Builds what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
source tests/xvfb.sh
target=${1:-linux}
if [ "$target" = web ]; then
    cmake --preset web >/dev/null && cmake --build --preset web >/dev/null
    exec /usr/bin/python3 tools/web_screenshot.py build/web/site docs/screenshot-web.png
fi

work=$(mktemp -d)
program_pid=
finish() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ "$target" != windows ] || wineserver -k 2>/dev/null || true
    frustum_stop_xvfb
    rm -rf "$work"
}
trap finish EXIT
frustum_start_xvfb

case $target in
linux)
    cmake --preset linux >/dev/null && cmake --build --preset linux --target frustum >/dev/null
    build/linux/app/frustum &
    ;;
windows)
    cmake --preset windows-x86 >/dev/null && cmake --build --preset windows-x86 --target frustum >/dev/null
    export WINEPREFIX="$PWD/build/windows-x86/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    wine build/windows-x86/app/frustum.exe &
    ;;
*)
    echo "usage: tools/screenshots.sh linux|windows|web" >&2
    exit 2
    ;;
esac
program_pid=$!

window=
for _ in $(seq 1 600); do
    window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "screenshots: no window named Form1" >&2; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"

press() {
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 20)) click 1
    sleep 0.3
}

# The whole window as it stands on the screen, frame and all.
shoot() {
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"
}

if [ "$target" = linux ]; then
    for k in $(seq -w 1 30); do
        press
        shoot "$work/frame-$k.png"
        [ "$k" = 03 ] && cp "$work/frame-$k.png" docs/screenshot.png
    done
    convert -delay 12 -loop 0 "$work"/frame-*.png -layers Optimize docs/turn.gif
    echo "wrote docs/screenshot.png and docs/turn.gif"
else
    press
    press
    press
    shoot docs/screenshot-windows.png
    echo "wrote docs/screenshot-windows.png"
fi
