#!/usr/bin/env bash
# Makes a release of HEAD in dist/VERSION/ (VERSION: the upstream version of
# debian/changelog's first entry), every file the same bytes whoever makes
# it, from whatever checkout and under whatever umask:
#
#   frustum-VERSION.tar.gz              the source: HEAD's files under
#                                       frustum-VERSION/
#   frustum-VERSION-windows-x86.zip     frustum.exe, LICENSE, README.txt
#   frustum-VERSION-web.tar.gz          the site, LICENSE, README.txt
#   frustum_*.deb, .changes, .buildinfo, .dsc, .debian.tar.xz, .orig.tar.xz
#                                       Debian 12 and 13, amd64 and arm64, from
#                                       tools/debian-packages.sh (root)
#   SHA256SUMS                          of every file above
#
# Times and modes come from SOURCE_DATE_EPOCH, the date of debian/changelog's
# first entry, not from the clock or the checkout. The exe and the site are
# built with the newest release's toolchain, Debian 13's MinGW-w64 and
# Emscripten, in a new minimal system of it (tools/debian-packages.sh
# trixie outputs); their README.txt names both compilers and that system.
#
#   tools/release.sh [--no-packages] [--install] [--out DIR] [--cache DIR]
#
# --no-packages leaves out the Debian packages and builds the exe and the
# site from the source tarball's files with this machine's own MinGW-w64 and
# Emscripten (the quick path, no root);
# --install also installs, presses and purges each package in a new minimal
# system of its release and architecture (tools/debian-packages.sh's
# install steps, arm64's under qemu: minutes each);
# --out puts the release in DIR/VERSION instead of dist/VERSION;
# --cache keeps the minimal systems and downloaded packages in DIR instead of
# /var/cache/frustum-pkg (an empty one: a release from nothing).
# The list of files made is checked against the list expected: one missing
# or one more is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
fail() {
    echo "release: $*" >&2
    exit 1
}

packages=1
steps=(source amd64 arm64)
dist=$top/dist
while [ $# -gt 0 ]; do
    case $1 in
    --no-packages) packages=0 ;;
    --install) steps+=(install-amd64 install-arm64) ;;
    --out)
        [ $# -ge 2 ] || fail "--out needs a folder"
        dist=$(mkdir -p "$2" && cd "$2" && pwd)
        shift
        ;;
    --cache)
        [ $# -ge 2 ] || fail "--cache needs a folder"
        FRUSTUM_PKG_CACHE=$(mkdir -p "$2" && cd "$2" && pwd)
        export FRUSTUM_PKG_CACHE
        shift
        ;;
    *) fail "unknown argument '$1' (usage: tools/release.sh [--no-packages] [--install] [--out DIR] [--cache DIR])" ;;
    esac
    shift
done

version=$(dpkg-parsechangelog -l debian/changelog -S Version) || fail "cannot read debian/changelog"
version=${version%-*}
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l debian/changelog -S Timestamp)
export SOURCE_DATE_EPOCH
commit=$(git rev-parse --verify HEAD) || fail "this checkout has no commit"
[ "$packages" = 0 ] || [ "$(id -u)" -eq 0 ] ||
    fail "the Debian packages need root (tools/debian-packages.sh); --no-packages leaves them out"
out=$dist/$version
work=$top/build/release
rm -rf "$out" "$work"
mkdir -p "$out" "$work"

# Every archive: entries sorted by name, owned by root, modes rw-r--r-- (and
# x for whatever git marks executable), times at SOURCE_DATE_EPOCH, gzip
# without a name or time. TOP is the one folder in the archive.
deterministic_tar() { # FOLDER TOP OUTPUT
    tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
        --mode='u+rw,go-w,a+rX' --format=gnu -C "$1" -cf - "$2" | gzip -n -9 >"$3"
}

step_start=$(date +%s.%N)
timed() { # what was made, with its time since the last one
    local now
    now=$(date +%s.%N)
    awk -v what="$1" -v start="$step_start" -v now="$now" 'BEGIN { printf "release: %s (%.1f s)\n", what, now - start }'
    step_start=$now
}

# The source, from the commit alone.
git archive --format=tar --prefix="frustum-$version/" "$commit" | tar -xf - -C "$work"
deterministic_tar "$work" "frustum-$version" "$out/frustum-$version.tar.gz"
timed "frustum-$version.tar.gz"

src=$work/frustum-$version
expected=("frustum-$version.tar.gz" "frustum-$version-windows-x86.zip" "frustum-$version-web.tar.gz")
# What was built, and what built it: frustum.exe, site/, and `compilers',
# the Windows compiler, the web compiler and the system, a line each.
outputs=$work/outputs
if [ "$packages" = 1 ]; then
    # shellcheck source=tools/debian.sh
    source tools/debian.sh
    expected+=("frustum_$version.orig.tar.xz")
    for release in bookworm trixie; do
        release_steps=("${steps[@]}")
        # The newest release builds the exe and the site too, after its
        # source package (which starts its folder afresh).
        [ "$release" != trixie ] || release_steps=(source outputs "${steps[@]:1}")
        FRUSTUM_PKG_OUT=$work/debian tools/debian-packages.sh "$release" "${release_steps[@]}" ||
            fail "tools/debian-packages.sh $release failed"
        package=$(frustum_package_version "$top" "$release")
        for file in "frustum_$package.dsc" "frustum_$package.debian.tar.xz" \
            "frustum_${package}_amd64."{deb,changes,buildinfo} "frustum-dbgsym_${package}_amd64.deb" \
            "frustum_${package}_arm64."{deb,changes,buildinfo} "frustum-dbgsym_${package}_arm64.deb"; do
            expected+=("$file")
            [ -f "$work/debian/$release/$file" ] || fail "tools/debian-packages.sh $release made no $file"
            cp "$work/debian/$release/$file" "$out/"
        done
        # One upstream tarball for both releases' source packages.
        orig=$work/debian/$release/frustum_$version.orig.tar.xz
        [ -f "$orig" ] || fail "tools/debian-packages.sh $release made no frustum_$version.orig.tar.xz"
        if [ -f "$out/frustum_$version.orig.tar.xz" ]; then
            cmp -s "$orig" "$out/frustum_$version.orig.tar.xz" ||
                fail "the two releases' frustum_$version.orig.tar.xz differ"
        else
            cp "$orig" "$out/"
        fi
        timed "the Debian packages of $release"
    done
    outputs=$work/debian/trixie/outputs
else
    # shellcheck source=tools/build-outputs.sh
    source "$src/tools/build-outputs.sh"
    mkdir -p "$outputs"
    frustum_build_exe "$src" "$work/windows-x86" >"$work/windows-x86.log" 2>&1 ||
        { tail -n 20 "$work/windows-x86.log" >&2; fail "the Windows build failed"; }
    frustum_build_site "$src" "$work/web" >"$work/web.log" 2>&1 ||
        { tail -n 20 "$work/web.log" >&2; fail "the web build failed"; }
    cp "$work/windows-x86/app/frustum.exe" "$outputs/"
    cp -R "$work/web/site" "$outputs/site"
    # shellcheck disable=SC1091
    {
        frustum_build_compiler "$work/windows-x86" && frustum_build_compiler "$work/web" &&
            (. /etc/os-release && echo "$PRETTY_NAME")
    } >"$outputs/compilers" || fail "could not name the compilers"
    timed "frustum.exe and the site built"
fi
for file in frustum.exe site/index.html site/sw.js compilers; do
    [ -s "$outputs/$file" ] || fail "the build made no $file"
done
[ "$(wc -l <"$outputs/compilers")" = 3 ] || fail "$outputs/compilers does not name two compilers and a system"
mingw=$(sed -n 1p "$outputs/compilers")
emcc_version=$(sed -n 2p "$outputs/compilers")
system=$(sed -n 3p "$outputs/compilers")

# A README.txt from its template: the version, the compiler, the system.
readme() { # TEMPLATE COMPILER
    sed -e "s|@VERSION@|$version|g" -e "s|@COMPILER@|$2|g" -e "s|@SYSTEM@|$system|g" "$1"
}

stage=$work/windows/frustum-$version-windows-x86
mkdir -p "$stage"
cp "$outputs/frustum.exe" "$src/LICENSE" "$stage/"
# Notepad before Windows 10 shows a file of bare LF ends as one line.
readme tools/release/windows-README.txt "MinGW-w64 ($mingw)" | sed 's/$/\r/' >"$stage/README.txt"
# The zip's entries in a fixed order, each with the time of
# SOURCE_DATE_EPOCH (zip keeps local time without a zone: it is written as
# UTC) and fixed modes, deflated by this machine's zlib.
/usr/bin/python3 - "$stage" "$out/frustum-$version-windows-x86.zip" <<'EOF'
import os, sys, time, zipfile
stage, output = sys.argv[1:3]
top = os.path.basename(stage)
stamp = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
with zipfile.ZipFile(output, "w") as archive:
    for name in ("frustum.exe", "README.txt", "LICENSE"):
        entry = zipfile.ZipInfo(top + "/" + name, date_time=stamp)
        entry.compress_type = zipfile.ZIP_DEFLATED
        entry.create_system = 3
        entry.external_attr = (0o100755 if name.endswith(".exe") else 0o100644) << 16
        with open(os.path.join(stage, name), "rb") as f:
            archive.writestr(entry, f.read(), compresslevel=9)
EOF
timed "frustum-$version-windows-x86.zip"

stage=$work/web-stage/frustum-$version-web
mkdir -p "$stage"
cp -R "$outputs/site/." "$stage/"
cp "$src/LICENSE" "$stage/"
# The compiler marks the module executable; a site's files are data.
find "$stage" -type f -exec chmod 644 {} +
readme tools/release/web-README.txt "Emscripten ($emcc_version)" >"$stage/README.txt"
deterministic_tar "$work/web-stage" "frustum-$version-web" "$out/frustum-$version-web.tar.gz"
timed "frustum-$version-web.tar.gz"

# Exactly the files expected, then their sums.
made=$(cd "$out" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort)
wanted=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
[ "$made" = "$wanted" ] || fail "$out holds other files than expected: $(LC_ALL=C comm -3 <(echo "$made") <(echo "$wanted") | tr -s '\t\n' '  ')"
(cd "$out" && sha256sum -- "${expected[@]}" | LC_ALL=C sort -k 2 >SHA256SUMS)
echo "release: frustum $version of ${commit:0:12} in $out:"
(cd "$out" && stat -c '  %10s  %n' -- SHA256SUMS "${expected[@]}")
