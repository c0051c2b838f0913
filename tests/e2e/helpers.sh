# What the end-to-end scripts share; sourced by each. It makes a work folder,
# and at exit ends the program under test ($program_pid) and any helper in
# $helper_pids, then removes the folder. CHECKER is the picture checker.
# FRUSTUM_E2E_SLOWER stretches every wait by that factor, for a program that
# runs under an emulator; nothing is tried twice.
# shellcheck shell=bash

slower=${FRUSTUM_E2E_SLOWER:-1}
# COUNT tries of a wait, stretched.
tries() { echo $(($1 * slower)); }

work=$(mktemp -d)
chmod 700 "$work"
program_pid=
helper_pids=()
frustum_e2e_finish() {
    local status=$?
    local pid
    for pid in ${program_pid:+"$program_pid"} ${helper_pids[@]+"${helper_pids[@]}"}; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -z "$(type -t frustum_e2e_cleanup)" ] || frustum_e2e_cleanup
    rm -rf "$work"
    exit "$status"
}
trap frustum_e2e_finish EXIT

# Says why the test failed, keeps the last screenshot, and ends it.
fail() {
    local kept="${FRUSTUM_E2E_KEEP:-/tmp}/frustum-$(basename "$0" .sh)-failure.ppm"
    echo "FAIL: $*" >&2
    [ -f "$work/shot.ppm" ] && cp "$work/shot.ppm" "$kept" 2>/dev/null && echo "      last screenshot kept as $kept" >&2
    exit 1
}

# The window's client area on the screen: client_x, client_y, client_w, client_h.
read_client() {
    read -r client_x client_y client_w client_h < <(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^  Width:/ {w = $NF} /^  Height:/ {h = $NF}
        END {print x, y, w, h}')
}

# Makes the window's client area WIDTH x HEIGHT and reads it again. Through
# the X server, as a window manager would; or, where the window takes its
# size only from its own system (Wine 10 with no window manager: it sees the
# X window resized and leaves the program's window as it was), with the
# command FRUSTUM_E2E_RESIZE WIDTH HEIGHT, which resizes it there; the X
# window follows a moment later.
resize_client() {
    local width=$1 height=$2
    if [ -z "${FRUSTUM_E2E_RESIZE:-}" ]; then
        xdotool windowsize --sync "$window" "$width" "$height"
        read_client
        return 0
    fi
    $FRUSTUM_E2E_RESIZE "$width" "$height" >/dev/null 2>&1 || fail "the window could not be resized to ${width}x${height}"
    for _ in $(seq 1 "$(tries 50)"); do
        read_client
        [ "$client_w $client_h" = "$width $height" ] && return 0
        sleep 0.1
    done
    fail "the client area is ${client_w}x${client_h}, not ${width}x${height}, after resizing"
}

# Waits for a visible window whose name matches PATTERN, while the program
# under test runs; sets window and its client area.
find_window() {
    local pattern=$1
    window=
    for _ in $(seq 1 "$(tries 300)"); do
        window=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        if [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null; then
            cat "$work"/*.log >&2 2>/dev/null || true
            fail "the program ended before a window $pattern showed"
        fi
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window $pattern appeared"
    read_client
}

# Takes a screenshot of the whole screen into $work/shot.ppm.
shot() {
    import -window root -depth 8 "ppm:$work/shot.ppm"
}

# Whether the screenshot shows the picture of PRESSES presses in a box of
# WIDTH x HEIGHT whose top VISIBLE rows can be seen, on a screen of RATIO;
# prints the checker's verdict and sets verdict, and box_x and box_y to where
# the box is.
picture_shows() {
    verdict=$("$CHECKER" "$work/shot.ppm" "$@") || return 1
    echo "$verdict"
    read -r box_x box_y < <(sed -n 's/.* at (\([0-9]*\), \([0-9]*\))$/\1 \2/p' <<<"$verdict")
}

# Waits until the screen shows the picture of PRESSES presses in a box of
# WIDTH x HEIGHT whose top VISIBLE rows can be seen, on a screen of RATIO
# (1 unless given); sets box_x and box_y to where it is. $settle tenths of a
# second at most (50 unless set).
expect_picture() {
    local verdict=
    for _ in $(seq 1 "$(tries "${settle:-50}")"); do
        shot
        picture_shows "$1" "$2" "$3" "$4" "${5:-1}" && return 0
        sleep 0.1
    done
    fail "$verdict"
}

# Waits until the screen has stopped changing, the same screenshot over a
# second, and then checks that one shot once, as expect_picture would: a
# picture met on its way, while presses are still being handled, does not
# count. $settle tenths of a second at most for the screen to stop (50
# unless set).
expect_still_picture() {
    local verdict= since now
    local limit=$(($(tries "${settle:-50}") * 100000)) still=$(($(tries 10) * 100000))
    local start=${EPOCHREALTIME//[!0-9]/}
    shot
    since=$start
    while :; do
        sleep 0.1
        mv "$work/shot.ppm" "$work/before.ppm"
        shot
        now=${EPOCHREALTIME//[!0-9]/}
        cmp -s "$work/shot.ppm" "$work/before.ppm" || since=$now
        [ $((now - since)) -lt "$still" ] || break
        [ $((now - start)) -lt "$limit" ] ||
            fail "the screen still changed after $((limit / 1000000)) s, where the picture of $1 presses should stand"
    done
    picture_shows "$1" "$2" "$3" "$4" "${5:-1}" || fail "$verdict"
}
