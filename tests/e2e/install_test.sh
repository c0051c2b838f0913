#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what a
# desktop and a software centre need of it; then packs the .deb, checks it
# as Debian checks packages, and starts the program from it.
#
#   install_test.sh BUILD_DIR [RUNNER...]
#
# RUNNER runs the packaged program where it is built for another processor;
# FRUSTUM_E2E_SLOWER stretches the time it is given to start.
set -euo pipefail
build=$1
runner=("${@:2}")
slower=${FRUSTUM_E2E_SLOWER:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for file in bin/frustum share/applications/frustum.desktop share/metainfo/org.example.frustum.metainfo.xml \
    share/man/man1/frustum.1.gz share/doc/frustum/copyright share/doc/frustum/changelog.gz \
    share/icons/hicolor/{256x256,128x128,64x64,48x48,32x32,16x16}/apps/frustum.png; do
    [ -e "$work/prefix/$file" ] || fail "$file is not installed"
done
desktop-file-validate "$work/prefix/share/applications/frustum.desktop"
grep -qx 'StartupNotify=true' "$work/prefix/share/applications/frustum.desktop" || fail "no StartupNotify=true"
appstreamcli validate --no-net "$work/prefix/share/metainfo/org.example.frustum.metainfo.xml"
grep -q '<launchable type="desktop-id">frustum.desktop</launchable>' \
    "$work/prefix/share/metainfo/org.example.frustum.metainfo.xml" || fail "the metainfo does not launch frustum.desktop"
identify -format '%w %h\n' "$work/prefix/share/icons/hicolor/48x48/apps/frustum.png" | grep -qx '48 48'
echo "installed and validated"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/frustum_*.deb)
dpkg-deb --field "$deb" Package Architecture Depends Recommends Maintainer
dpkg-deb --field "$deb" Recommends | grep -qw qt6-wayland || fail "the package does not recommend qt6-wayland"
# One rule for every architecture's package: errors and warnings fail;
# notes are shown.
lintian --tag-display-limit 0 --display-info "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$work/lintian"
if grep -q '^[EW]: ' "$work/lintian"; then fail "lintian reports errors or warnings"; fi
dpkg-deb -x "$deb" "$work/root"
[ -x "$work/root/usr/bin/frustum" ] || fail "the package holds no usr/bin/frustum"
# Read from the ELF file itself, not from a tool's wording of it: stripped,
# it has no symbol table.
program=$work/root/usr/bin/frustum
! readelf --section-headers --wide "$program" | grep -qF ' .symtab ' || fail "the packaged program is not stripped"
# The package says the processor its program is built for (the header's
# e_machine: 62 for x86-64, 183 for AArch64), and depends on libraries of
# that processor only.
architecture=$(dpkg-deb --field "$deb" Architecture)
case $architecture in
amd64) machine=62 ;;
arm64) machine=183 ;;
*) fail "the package is for $architecture, which this test does not know" ;;
esac
[ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = '177ELF' ] || fail "the packaged program is not an ELF file"
elf_machine=$(od -An -tu2 -j18 -N2 "$program" | tr -d ' ')
[ "$elf_machine" = "$machine" ] || fail "the package is for $architecture, but its program's machine is $elf_machine"
! dpkg-deb --field "$deb" Depends | grep -q ':' || fail "the package depends on another architecture's libraries"
echo "packaged $(basename "$deb"), $(stat -c %s "$deb") bytes, program $(stat -c %s "$work/root/usr/bin/frustum") bytes"

# The packaged program answers --help and --version, starts and keeps
# running until it is stopped; Qt's own options work and any other argument
# is ignored.
"${runner[@]}" "$work/root/usr/bin/frustum" --version | grep -Eqx 'frustum [0-9]+\.[0-9]+\.[0-9]+' || fail "--version says otherwise"
"${runner[@]}" "$work/root/usr/bin/frustum" --help | grep -q -- '--version' || fail "--help does not list --version"
for arguments in "" "-platform offscreen --no-such-option extra"; do
    status=0
    # shellcheck disable=SC2086 # the arguments are words on purpose
    QT_QPA_PLATFORM=offscreen timeout $((3 * slower)) "${runner[@]}" "$work/root/usr/bin/frustum" $arguments || status=$?
    [ "$status" -eq 124 ] || fail "'frustum $arguments' ended with status $status"
done
echo "it starts"
