#!/usr/bin/env bash
# Two clones of one commit, at paths of different lengths, built with the
# same compilers, give the same bytes: every file of the page's site,
# frustum.exe, and this release's Debian package of this machine's
# architecture with its debug symbols, as dpkg-buildpackage makes them
# (SOURCE_DATE_EPOCH from debian/changelog). Names each file that differs
# or is only on one side.
#
#   two_clones_test.sh SOURCE_DIR [COMMIT]    (COMMIT: HEAD of SOURCE_DIR)
set -euo pipefail
source=$1
commit=$(git -C "$source" rev-parse --verify "${2:-HEAD}^{commit}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clones=("$work/one/frustum" "$work/the-second-clone/of-the-same-commit/frustum")
source "$source/tools/packages.sh"
source "$source/tools/build-outputs.sh"
for clone in "${clones[@]}"; do
    git clone --quiet --no-checkout "$source" "$clone"
    git -C "$clone" checkout --quiet --detach "$commit"
    # Only the targets compared, as a release builds them.
    frustum_build_site "$clone" "$clone/build/web" >/dev/null
    frustum_build_exe "$clone" "$clone/build/windows-x86" >/dev/null
    # The package beside the clone, where dpkg-buildpackage puts it.
    frustum_release_changelog "$clone" "$FRUSTUM_RELEASE"
    (cd "$clone" && DEB_BUILD_OPTIONS=parallel=4 dpkg-buildpackage -b -us -uc) \
        >"$clone.package.log" 2>&1 || { tail -n 20 "$clone.package.log" >&2; echo "FAIL: dpkg-buildpackage failed" >&2; exit 1; }
done

one=${clones[0]} two=${clones[1]}
files() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
differ=()
while read -r side file; do
    differ+=("build/web/site/$file (only in the $side clone)")
done < <(LC_ALL=C comm -3 <(files "$one/build/web/site") <(files "$two/build/web/site") |
    sed -e 's/^\t/second /' -e 't' -e 's/^/first /')
compared=0
while read -r file; do
    compared=$((compared + 1))
    cmp -s "$one/build/web/site/$file" "$two/build/web/site/$file" || differ+=("build/web/site/$file")
done < <(LC_ALL=C comm -12 <(files "$one/build/web/site") <(files "$two/build/web/site"))
[ "$compared" -gt 0 ] || differ+=("build/web/site/ (no file built)")
cmp -s "$one/build/windows-x86/app/frustum.exe" "$two/build/windows-x86/app/frustum.exe" ||
    differ+=("build/windows-x86/app/frustum.exe")

debs=0
for deb in "$(dirname "$one")"/*.deb; do
    [ -f "$deb" ] || continue
    debs=$((debs + 1))
    cmp -s "$deb" "$(dirname "$two")/$(basename "$deb")" || differ+=("$(basename "$deb")")
done
[ "$debs" -ge 2 ] || differ+=("the Debian packages (only $debs built)")

if [ "${#differ[@]}" -gt 0 ]; then
    echo "FAIL: two clones of ${commit:0:12} differ in:" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
fi
echo "two clones of ${commit:0:12} give the same bytes: $compared files of the site, frustum.exe and $debs Debian packages"
