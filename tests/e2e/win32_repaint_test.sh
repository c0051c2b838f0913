#!/usr/bin/env bash
# What Windows is asked to repaint on a press of Rotate, at 96, 144 and 192
# DPI, each set as a user sets it in a prefix of this test's own and taken
# up by the next session (see wine_desktop_test.sh): repaint_probe.exe
# checks it against what the paint changed, and the picture it leaves.
#
#   win32_repaint_test.sh WINE REPAINT_PROBE.EXE
#
# Needs DISPLAY.
set -euo pipefail
wine=$1 exe=$2
work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
finish() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
wineboot --init >/dev/null 2>&1
for dpi in 96 144 192; do
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    "$wine" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
    wineserver --wait 2>/dev/null || true
    ratio=$(awk -v d="$dpi" 'BEGIN { printf "%g", d / 96 }')
    status=0
    timeout 120 "$wine" "$exe" "$ratio" 2>/dev/null | tr -d '\r' || status=$?
    [ "$status" -eq 0 ] || { echo "FAIL: at $dpi DPI the repaint probe ended with status $status"; exit 1; }
done
echo "PASS: every press asked Windows for what changed, at 96, 144 and 192 DPI"
