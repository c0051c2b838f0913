# Starts Xvfb on a display number the server picks itself, and stops it
# again; sourced by test.sh. FRUSTUM_XVFB_SCREEN sets the screen's size
# (1280x1024x24).
# shellcheck shell=bash

frustum_start_xvfb() {
    local number_file number=
    number_file=$(mktemp)
    # The server writes its display number once it accepts connections. It
    # does not reset as its last client leaves (-noreset): while it resets
    # it refuses a new client, as when one program follows another.
    Xvfb -displayfd 3 -screen 0 "${FRUSTUM_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset -br 3>"$number_file" \
        >/dev/null 2>&1 &
    FRUSTUM_XVFB_PID=$!
    for _ in $(seq 1 200); do
        number=$(head -n 1 "$number_file")
        [ -n "$number" ] && break
        kill -0 "$FRUSTUM_XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$number_file"
    if [ -z "$number" ]; then
        frustum_stop_xvfb
        echo "frustum: Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":${number}"
}

frustum_stop_xvfb() {
    if [ -n "${FRUSTUM_XVFB_PID:-}" ]; then
        kill "$FRUSTUM_XVFB_PID" 2>/dev/null || true
        wait "$FRUSTUM_XVFB_PID" 2>/dev/null || true
        FRUSTUM_XVFB_PID=
    fi
}
