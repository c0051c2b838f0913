#!/usr/bin/env bash
# Checks the built Windows program as a file: a 32-bit GUI program for x86,
# the icon group MAINICON of six images (the 256-pixel one a PNG), the
# application manifest, the version information, the PE header's subsystem
# version and flags, and no DLL among its imports but the system's. The
# header is read by the toolchain's objdump, each field by its value.
#
#   exe_test.sh FRUSTUM.EXE VERSION
set -euo pipefail
exe=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The ctime of the link time stamp is read in UTC.
TZ=UTC i686-w64-mingw32-objdump -p "$exe" >"$work/header" 2>"$work/objdump.err" ||
    fail "objdump cannot read $exe as a Windows program: $(head -n 1 "$work/objdump.err")"
# The value objdump prints after a field's name, and the rest of its line.
header() { awk -v name="$1" '$1 == name { sub(/^[^ \t]+[ \t]+/, ""); print; exit }' "$work/header"; }
# A flag of a field, by its bit; objdump prints the characteristics with 0x,
# and the other fields in bare hexadecimal.
has() {
    local value
    value=$(header "$1" | awk '{ print $1 }')
    ((16#${value#0x} & $2))
}

# BFD's format for an i386 PE image, the PE32 optional header, and an
# executable image for a 32-bit machine that is not a DLL.
format=$(sed -n 's/.*file format //p' "$work/header")
[ "$format" = pei-i386 ] || fail "the program's format is '$format', not pei-i386"
[ "$(header Magic | awk '{ print $1 }')" = 010b ] || fail "the optional header is $(header Magic), not PE32 (010b)"
has Characteristics 0x0002 && has Characteristics 0x0100 && ! has Characteristics 0x2000 ||
    fail "the characteristics $(header Characteristics) are not those of a 32-bit executable image"
# IMAGE_SUBSYSTEM_WINDOWS_GUI: a window of its own, no console.
subsystem=$(header Subsystem | awk '{ print $1 }')
[ "$((16#${subsystem:-x}))" = 2 ] 2>/dev/null || fail "the subsystem is $(header Subsystem), not the Windows GUI (2)"
echo "header: PE32 for i386, an executable image, the Windows GUI subsystem"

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
        # The IHDR chunk: width and height, big-endian, at offsets 16 and 20.
        png_size=$(od -An -tu1 -j16 -N8 "$work/icon" |
            awk '{ printf "%dx%d", (($1 * 256 + $2) * 256 + $3) * 256 + $4, (($5 * 256 + $6) * 256 + $7) * 256 + $8 }')
        [ "$png_size" = 256x256 ] || fail "the PNG image is $png_size, not 256x256"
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
grep -q "assemblyIdentity type=\"win32\" name=\"frustum\" version=\"$version.0\"" <<<"$manifest" ||
    fail "the manifest's identity is not version $version.0"
grep -q '<dpiAwareness[^>]*>PerMonitorV2' <<<"$manifest" || fail "the manifest does not ask for per-monitor (v2) DPI awareness"
grep -q '<dpiAware[^>]*>true/pm</dpiAware>' <<<"$manifest" || fail "the manifest has no dpiAware fallback"
for os in 35138b9a-5d96-4fbd-8e2d-a2440225f93a 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 \
    1f676c76-80e1-4239-95bb-83d0f6d0da78 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    grep -q "supportedOS Id=\"{$os}\"" <<<"$manifest" || fail "the manifest does not list the system $os"
done
echo "manifest: Common-Controls 6.0.0.0, asInvoker, per-monitor v2 DPI, Windows 7 to 11, version $version.0"

grep -q -- "--type=16 " <<<"$resources" || fail "no version information resource"
# The string table is UTF-16: each name is followed by its value.
strings -el <(wrestool -x --raw -t16 "$exe") >"$work/version"
for pair in "ProductName=frustum" "FileVersion=$version" "ProductVersion=$version" \
    "OriginalFilename=frustum.exe" "FileDescription=" "LegalCopyright=Copyright"; do
    name=${pair%%=*} value=${pair#*=}
    grep -A1 -x "$name" "$work/version" | tail -n 1 | grep -q "^$value" ||
        fail "the version information has no $name beginning '$value'"
done
echo "version: $(tr '\n' ' ' <"$work/version")"

version=$(header MajorSubsystemVersion).$(header MinorSubsystemVersion)
[ "$version" = 6.0 ] || fail "the subsystem version is $version, not 6.0"
# IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE
has DllCharacteristics 0x8000 || fail "the program is not marked TERMINAL_SERVER_AWARE"
# A stamp of 0: objdump prints the time of it, the start of 1970.
stamp=$(header Time/Date)
[[ $stamp == "Thu Jan  1 00:00:00 1970" || $stamp =~ ^(0x)?0+$ ]] || fail "the header carries a link time stamp, $stamp"
echo "header: subsystem 6.0, TERMINAL_SERVER_AWARE, no time stamp"

imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' "$work/header" | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
echo "imports: $imports"
[ -n "$imports" ] || fail "the header names no DLL to import"
for dll in $imports; do
    case $dll in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | msvcrt.dll | advapi32.dll | shell32.dll | ole32.dll) ;;
    *) fail "imports $dll, which is not a system DLL" ;;
    esac
done
echo "size: $(stat -c %s "$exe") bytes"
