#!/usr/bin/env bash
# Checks the built Windows program as a file: a 32-bit GUI program for x86,
# the icon group MAINICON of six images (the 256-pixel one a PNG), the
# application manifest, and no DLL among its imports but the system's.
#
#   exe_test.sh FRUSTUM.EXE
set -euo pipefail
exe=$1
objdump=${OBJDUMP:-i686-w64-mingw32-objdump}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

description=$(file -b "$exe")
echo "file: $description"
[[ $description == "PE32 executable (GUI) Intel 80386"* ]] || fail "not a PE32 GUI program for Intel 80386"

resources=$(wrestool -l "$exe")
grep -q -- "--type=14 --name='MAINICON'" <<<"$resources" || fail "no group icon MAINICON"
wrestool -x --raw -t14 -n MAINICON "$exe" >"$work/group"
# A group icon directory: reserved (2 bytes), type 1, then the image count.
images=$(od -An -tu2 -j4 -N2 "$work/group" | tr -d ' ')
[ "$images" = 6 ] || fail "MAINICON has $images images, not 6"
sizes=()
pngs=0
for name in $(sed -n 's/^--type=3 --name=\([0-9]*\) .*/\1/p' <<<"$resources"); do
    wrestool -x --raw -t3 -n "$name" "$exe" >"$work/icon"
    if [ "$(head -c 8 "$work/icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ]; then
        pngs=$((pngs + 1))
        file -b "$work/icon" | grep -q '256 x 256' || fail "the PNG image is not 256 x 256"
    else
        # A BITMAPINFOHEADER: width at offset 4, bit count at offset 14.
        sizes+=("$(od -An -tu4 -j4 -N4 "$work/icon" | tr -d ' ')x$(od -An -tu2 -j14 -N2 "$work/icon" | tr -d ' ')")
    fi
done
[ "$pngs" = 1 ] || fail "$pngs images stored as PNG, not exactly the 256 one"
[ "${sizes[*]}" = "128x32 64x32 48x32 32x32 16x32" ] || fail "bitmap images are ${sizes[*]}"
echo "icon: MAINICON, 6 images, 256 as PNG, ${sizes[*]} (size x bits)"

grep -q -- "--type=24 --name=1 " <<<"$resources" || fail "no manifest as resource 1 of RT_MANIFEST"
manifest=$(wrestool -x --raw -t24 -n1 "$exe")
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' <<<"$manifest" ||
    fail "the manifest does not ask for Common-Controls 6.0.0.0"
grep -q 'requestedExecutionLevel level="asInvoker" uiAccess="false"' <<<"$manifest" ||
    fail "the manifest does not ask for asInvoker"
echo "manifest: Common-Controls 6.0.0.0, asInvoker"

imports=$("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
echo "imports: $imports"
for dll in $imports; do
    case $dll in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | msvcrt.dll | advapi32.dll | shell32.dll | ole32.dll) ;;
    *) fail "imports $dll, which is not a system DLL" ;;
    esac
done
echo "size: $(stat -c %s "$exe") bytes"
