#!/usr/bin/env bash
# The release's quick path from two clones of one commit, at paths of
# different lengths and under different umasks (022 and 077), gives the same
# files, byte for byte: the source tarball, the Windows zip and the site's
# tarball, with SHA256SUMS (tools/release-compare.sh names a file that
# differs). Then `sha256sum -c SHA256SUMS` passes, and the zip and the
# site's tarball are unpacked into OUT, as their users unpack them, for the
# tests that start the exe under Wine and load the page in a browser.
# With FRUSTUM_RELEASE_DIR set, a release made before (the full one, whose
# exe and site another toolchain built) is checked and unpacked instead.
#
#   release_test.sh SOURCE_DIR OUT [COMMIT]    (COMMIT: HEAD of SOURCE_DIR)
set -euo pipefail
source=$1
out=$2
commit=$(git -C "$source" rev-parse --verify "${3:-HEAD}^{commit}")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
unpack() { # RELEASE_DIR VERSION
    (cd "$1" && sha256sum --quiet --strict -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS fails in $1"
    # Unpacked as a user does, with tools a user has: the zip with Python's
    # own zipfile (no unzip needed), the site's tarball with tar.
    rm -rf "$out"
    mkdir -p "$out/windows" "$out/web"
    /usr/bin/python3 -m zipfile -e "$1/frustum-$2-windows-x86.zip" "$out/windows"
    tar -xzf "$1/frustum-$2-web.tar.gz" -C "$out/web"
    for file in windows/frustum-$2-windows-x86/{frustum.exe,README.txt,LICENSE} \
        web/frustum-$2-web/{index.html,sw.js,frustum.wasm,README.txt,LICENSE}; do
        [ -s "$out/$file" ] || fail "the release has no $file"
    done
    # Every line of the Windows README.txt ends in CRLF.
    if LC_ALL=C grep -qv $'\r$' "$out/windows/frustum-$2-windows-x86/README.txt"; then
        fail "README.txt in the zip has a line without CRLF"
    fi
}
if [ -n "${FRUSTUM_RELEASE_DIR:-}" ]; then
    given=$(cd "$FRUSTUM_RELEASE_DIR" && pwd)
    unpack "$given" "$(basename "$given")"
    echo "the release in $given unpacked into $out; $(grep -h '^Built with' "$out"/*/*/README.txt | paste -sd ';')"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clones=("$work/one/frustum" "$work/the-second-clone/of-the-same-commit/frustum")
masks=(022 077)
started=$(date +%s)
for i in 0 1; do
    clone=${clones[$i]}
    (
        umask "${masks[$i]}"
        git clone --quiet --no-checkout "$source" "$clone"
        git -C "$clone" checkout --quiet --detach "$commit"
        "$clone/tools/release.sh" --no-packages --out "$clone/dist" >"$clone.release.log" 2>&1
    ) || { tail -n 20 "$clone.release.log" >&2; fail "tools/release.sh --no-packages failed in ${clone}"; }
done
made=$(date +%s)

version=$(dpkg-parsechangelog -l "${clones[0]}/debian/changelog" -S Version)
version=${version%-*}
one=${clones[0]}/dist/$version two=${clones[1]}/dist/$version
expected="SHA256SUMS frustum-$version-web.tar.gz frustum-$version-windows-x86.zip frustum-$version.tar.gz"
for side in "$one" "$two"; do
    listed=$(cd "$side" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | tr '\n' ' ')
    [ "$listed" = "$expected " ] || fail "$side holds '$listed', not '$expected'"
done
"${clones[0]}/tools/release-compare.sh" "$one" "$two" >/dev/null || fail "two clones of ${commit:0:12} give other bytes"
unpack "$one" "$version"
sizes=$(cd "$one" && stat -c '%n %s' -- $expected | tr '\n' ';')
echo "two clones of ${commit:0:12} (umask 022 and 077) give the same release: ${sizes%;}; made in $((made - started)) s"
