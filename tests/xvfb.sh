# Starts Xvfb on a free display number and stops it again when the calling
# script exits; sourced by test.sh. FRUSTUM_XVFB_SCREEN sets the screen's
# size (1280x1024x24).
# shellcheck shell=bash

frustum_start_xvfb() {
    local number
    for number in $(seq 91 199); do
        [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] && continue
        Xvfb ":${number}" -screen 0 "${FRUSTUM_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -br >/dev/null 2>&1 &
        FRUSTUM_XVFB_PID=$!
        local tries
        for tries in $(seq 1 100); do
            if DISPLAY=":${number}" xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":${number}"
                return 0
            fi
            kill -0 "$FRUSTUM_XVFB_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill "$FRUSTUM_XVFB_PID" 2>/dev/null || true
    done
    echo "frustum: could not start Xvfb on any display from :91 to :199" >&2
    return 1
}

frustum_stop_xvfb() {
    if [ -n "${FRUSTUM_XVFB_PID:-}" ]; then
        kill "$FRUSTUM_XVFB_PID" 2>/dev/null || true
        wait "$FRUSTUM_XVFB_PID" 2>/dev/null || true
        FRUSTUM_XVFB_PID=
    fi
}
