#!/usr/bin/env bash
# The version is stated once, in debian/changelog; the README's package
# names and versions say the same, on each release's own package.
#
#   version_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream=${version%-*}
fail() { echo "FAIL: $*" >&2; exit 1; }
# Every package file name the README gives, and every "frustum X.Y.Z".
names=$(grep -o 'frustum_[^ `]*\.deb' "$source_dir/README.md" | sort -u)
[ -n "$names" ] || fail "the README names no package"
while IFS= read -r name; do
    case $name in
    "frustum_${version}~deb12u1_"*.deb | "frustum_${version}~deb13u1_"*.deb) ;;
    *) fail "the README names $name, not a package of version ${version}~deb12u1 or ~deb13u1" ;;
    esac
done <<<"$names"
if grep -o 'frustum [0-9][0-9.]*[0-9]' "$source_dir/README.md" | grep -vx "frustum $upstream"; then
    fail "the README gives another version than $upstream"
fi
echo "the README's packages are of version $version, as debian/changelog says"
