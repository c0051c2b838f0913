#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what a
# desktop needs of it; then packs the .deb and starts the program from it.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for file in bin/frustum share/applications/frustum.desktop \
    share/icons/hicolor/{256x256,128x128,64x64,48x48,32x32,16x16}/apps/frustum.png; do
    [ -e "$work/prefix/$file" ] || { echo "FAIL: $file is not installed" >&2; exit 1; }
done
desktop-file-validate "$work/prefix/share/applications/frustum.desktop"
identify -format '%w %h\n' "$work/prefix/share/icons/hicolor/48x48/apps/frustum.png" | grep -qx '48 48'
echo "installed and validated"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/frustum_*.deb)
dpkg-deb --field "$deb" Package Depends
dpkg-deb -x "$deb" "$work/root"
[ -x "$work/root/usr/bin/frustum" ] || { echo "FAIL: the package holds no usr/bin/frustum" >&2; exit 1; }
# The packaged program starts and keeps running until it is stopped; Qt's
# own options work and any other argument is ignored.
for arguments in "" "-platform offscreen --no-such-option extra"; do
    status=0
    # shellcheck disable=SC2086 # the arguments are words on purpose
    QT_QPA_PLATFORM=offscreen timeout 3 "$work/root/usr/bin/frustum" $arguments || status=$?
    [ "$status" -eq 124 ] || { echo "FAIL: 'frustum $arguments' ended with status $status" >&2; exit 1; }
done
echo "packaged $(basename "$deb"); it starts"
