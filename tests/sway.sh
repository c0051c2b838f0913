# Starts a headless sway for the program as a native Wayland client, pressed
# with wtype and pictured with grim, and stops it again; sourced by
# tests/e2e/wayland_scale_test.sh and bench/long_resize.sh.
#
#   frustum_start_sway OUTPUTS DIR LOG [RUNNER...] <CONFIG
#
# Sway runs with OUTPUTS headless outputs, DIR as its runtime folder, where
# its sockets and its configuration go, and its output in LOG; RUNNER, if
# given, is the command that runs it (as another user). Its configuration is
# that of a plain desktop whose windows of the program float, and then the
# lines of CONFIG (each output's mode, place and scale). Exports SWAYSOCK and
# WAYLAND_DISPLAY, a socket's path, for the clients; or says why not in one
# line and returns 1, with nothing left running.
# shellcheck shell=bash

frustum_start_sway() {
    local outputs=$1 dir=$2 log=$3 tool socket
    shift 3
    for tool in sway swaymsg grim wtype; do
        command -v "$tool" >/dev/null || { frustum_sway_failed "$tool is not installed"; return 1; }
    done
    {
        cat <<'CONF'
xwayland disable
swaybg_command -
swaynag_command -
default_border none
default_floating_border none
focus_follows_mouse no
for_window [app_id="frustum"] floating enable
CONF
        cat
    } >"$dir/sway.conf"
    "$@" env XDG_RUNTIME_DIR="$dir" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_HEADLESS_OUTPUTS="$outputs" sway --config "$dir/sway.conf" </dev/null >"$log" 2>&1 &
    FRUSTUM_SWAY_PID=$!
    export SWAYSOCK=
    for _ in $(seq 1 100); do
        SWAYSOCK=$(find "$dir" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
        [ -n "$SWAYSOCK" ] && swaymsg -t get_version >/dev/null 2>&1 && break
        SWAYSOCK=
        kill -0 "$FRUSTUM_SWAY_PID" 2>/dev/null ||
            { frustum_sway_failed "sway did not start: $(tail -n 1 "$log")"; return 1; }
        sleep 0.1
    done
    [ -n "$SWAYSOCK" ] || { frustum_sway_failed "sway's socket did not appear"; return 1; }
    socket=$(find "$dir" -maxdepth 1 -name 'wayland-*' -type s -print -quit)
    [ -n "$socket" ] || { frustum_sway_failed "sway's Wayland socket did not appear"; return 1; }
    export WAYLAND_DISPLAY=$socket
}

# Starts the program, the command PROGRAM..., as a native Wayland client of
# that sway, its output in LOG, as $program_pid (which tests/e2e/helpers.sh
# ends at exit), and waits TRIES tenths of a second for its window; or says
# why not in one line and returns 1.
#
#   frustum_show_on_sway LOG TRIES PROGRAM...
frustum_show_on_sway() {
    local log=$1 tries=$2
    shift 2
    env -u DISPLAY -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS QT_QPA_PLATFORM=wayland "$@" >"$log" 2>&1 &
    program_pid=$!
    for _ in $(seq 1 "$tries"); do
        frustum_sway_shows_program && return 0
        kill -0 "$program_pid" 2>/dev/null ||
            { echo "frustum: the program ended early: $(tail -n 1 "$log")" >&2; return 1; }
        sleep 0.1
    done
    frustum_sway_shows_program || { echo "frustum: no window of the program appeared" >&2; return 1; }
}

# Whether sway shows a window of the app id that the program sets.
frustum_sway_shows_program() {
    local tree
    tree=$(swaymsg -t get_tree) && grep -q '"app_id": "frustum"' <<<"$tree"
}

# Stops what started of sway, and says MESSAGE.
frustum_sway_failed() {
    frustum_stop_sway
    echo "frustum: $*" >&2
}

frustum_stop_sway() {
    if [ -n "${FRUSTUM_SWAY_PID:-}" ]; then
        kill "$FRUSTUM_SWAY_PID" 2>/dev/null || true
        wait "$FRUSTUM_SWAY_PID" 2>/dev/null || true
        FRUSTUM_SWAY_PID=
    fi
}
