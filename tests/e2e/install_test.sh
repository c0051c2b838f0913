#!/usr/bin/env bash
# Builds the Debian package of this release from a copy of the source tree,
# as dpkg-buildpackage builds it (for ARCH, cross-built where that is not
# this machine's), checks it as Debian checks packages and as a desktop and
# a software centre read it, and starts the program from it.
#
#   install_test.sh SOURCE_DIR ARCH [RUNNER...]     (ARCH "native": this machine's)
#
# RUNNER runs the packaged program where it is built for another processor;
# FRUSTUM_E2E_SLOWER stretches the time it is given to start.
set -euo pipefail
source_dir=$1
arch=$2
[ "$arch" != native ] || arch=$(dpkg --print-architecture)
runner=("${@:3}")
slower=${FRUSTUM_E2E_SLOWER:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$source_dir/tools/packages.sh"

# The tree as git sees it, with what is not committed yet, without the
# build folders.
upstream=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream=${upstream%-*}
tree=$work/frustum-$upstream
mkdir -p "$tree"
(
    cd "$source_dir"
    git ls-files --cached --others --exclude-standard | while IFS= read -r file; do
        [ ! -e "$file" ] || printf '%s\0' "$file"
    done | xargs -0 cp --parents -P -t "$tree"
) || fail "could not copy the source tree"
[ -f "$tree/debian/rules" ] || fail "the copy of the tree holds no debian/rules"
frustum_release_changelog "$tree" "$FRUSTUM_RELEASE"
version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
options=(-b -us -uc)
[ "$arch" = "$(dpkg --print-architecture)" ] || options=(-B --host-arch "$arch" -Pcross -us -uc)
(cd "$tree" && DEB_BUILD_OPTIONS=parallel=4 dpkg-buildpackage "${options[@]}") >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log" >&2; fail "dpkg-buildpackage ${options[*]} failed"; }
deb=$work/frustum_${version}_$arch.deb
[ -f "$deb" ] || fail "dpkg-buildpackage made no $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends Maintainer
# One rule for every architecture's package: errors and warnings fail;
# informational and pedantic tags are shown.
lintian --display-info --pedantic --tag-display-limit 0 "$work/frustum_${version}_$arch.changes" 2>&1 |
    { grep -v 'running with root privileges' || true; } | tee "$work/lintian"
if grep -q '^[EW]: ' "$work/lintian"; then fail "lintian reports errors or warnings"; fi

# What it installs, read from the package itself.
dpkg-deb -x "$deb" "$work/root"
prefix=$work/root/usr
for file in bin/frustum share/applications/frustum.desktop share/metainfo/org.example.frustum.metainfo.xml \
    share/man/man1/frustum.1.gz share/doc/frustum/copyright share/doc/frustum/changelog.Debian.gz \
    share/icons/hicolor/{256x256,128x128,64x64,48x48,32x32,16x16}/apps/frustum.png; do
    [ -e "$prefix/$file" ] || fail "the package holds no usr/$file"
done
desktop-file-validate "$prefix/share/applications/frustum.desktop"
grep -qx 'StartupNotify=true' "$prefix/share/applications/frustum.desktop" || fail "no StartupNotify=true"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.frustum.metainfo.xml"
grep -q '<launchable type="desktop-id">frustum.desktop</launchable>' \
    "$prefix/share/metainfo/org.example.frustum.metainfo.xml" || fail "the metainfo does not launch frustum.desktop"
identify -format '%w %h\n' "$prefix/share/icons/hicolor/48x48/apps/frustum.png" | grep -qx '48 48'
# The version is the changelog's, in the metainfo's release and the manual
# page's header as in the package.
grep -q "<release version=\"$upstream\" date=\"[0-9-]*\"/>" "$prefix/share/metainfo/org.example.frustum.metainfo.xml" ||
    fail "the metainfo's release is not $upstream"
zcat "$prefix/share/man/man1/frustum.1.gz" | head -n 1 | grep -qF "\"frustum $upstream\"" ||
    fail "the manual page's header does not say frustum $upstream"
echo "its files validated"

dpkg-deb --field "$deb" Recommends | grep -qw qt6-wayland || fail "the package does not recommend qt6-wayland"
# Qt's libraries come from the program's own links, and its X11 plugin by
# name: without it no window opens.
for needed in libqt6widgets6 qt6-qpa-plugins; do
    dpkg-deb --field "$deb" Depends | grep -qw "$needed" || fail "the package does not depend on $needed"
done
[ -x "$prefix/bin/frustum" ] || fail "the package holds no usr/bin/frustum"
# Read from the ELF file itself, not from a tool's wording of it: stripped,
# it has no symbol table.
program=$prefix/bin/frustum
! readelf --section-headers --wide "$program" | grep -qF ' .symtab ' || fail "the packaged program is not stripped"
# The package says the processor its program is built for (the header's
# e_machine: 62 for x86-64, 183 for AArch64), and depends on libraries of
# that processor only.
architecture=$(dpkg-deb --field "$deb" Architecture)
[ "$architecture" = "$arch" ] || fail "the package is for $architecture, not $arch"
case $architecture in
amd64) machine=62 ;;
arm64) machine=183 ;;
*) fail "the package is for $architecture, which this test does not know" ;;
esac
[ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" = '177ELF' ] || fail "the packaged program is not an ELF file"
elf_machine=$(od -An -tu2 -j18 -N2 "$program" | tr -d ' ')
[ "$elf_machine" = "$machine" ] || fail "the package is for $architecture, but its program's machine is $elf_machine"
! dpkg-deb --field "$deb" Depends | grep -q ':' || fail "the package depends on another architecture's libraries"
echo "packaged $(basename "$deb"), $(stat -c %s "$deb") bytes, program $(stat -c %s "$program") bytes"

# The packaged program answers --help and --version (the upstream
# version), starts and keeps running until it is stopped; Qt's own options
# work and any other argument is ignored.
answer=$("${runner[@]}" "$program" --version)
[ "$answer" = "frustum $upstream" ] || fail "--version says '$answer', not 'frustum $upstream'"
"${runner[@]}" "$program" --help | grep -q -- '--version' || fail "--help does not list --version"
for arguments in "" "-platform offscreen --no-such-option extra"; do
    status=0
    # shellcheck disable=SC2086 # the arguments are words on purpose
    QT_QPA_PLATFORM=offscreen timeout $((3 * slower)) "${runner[@]}" "$program" $arguments || status=$?
    [ "$status" -eq 124 ] || fail "'frustum $arguments' ended with status $status"
done
echo "it starts"
