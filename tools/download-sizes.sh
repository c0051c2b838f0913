#!/usr/bin/env bash
# What ./run.sh and ./test.sh would download and install on a fresh Debian
# of this machine's architecture, of the release named (this machine's own
# when none is): a minimal system of that release is made with debootstrap
# (--variant=minbase) in a temporary folder, and apt, given that system's
# package status and that release's package lists (its updates and security
# updates as Debian's installer sets them up, and the architectures ./test.sh
# adds), says what each command's packages would fetch and take on
# disk. It installs nothing on this machine but debootstrap itself, and
# needs root.
#
#   tools/download-sizes.sh [RELEASE]    RELEASE: bookworm (12) or trixie (13)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
frustum_release "${1:-$FRUSTUM_RELEASE}" || exit 2
release=$frustum_release
tools/ensure-packages.sh debootstrap

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frustum_debootstrap "$release" "$work/root" "$work/debootstrap.log"
# The release's own package lists, apart from this machine's, signed by the
# keys of the release's own keyring.
mkdir -p "$work/lists/partial" "$work/cache" "$work/archives/partial" "$work/sources.list.d"
frustum_sources "$release" "signed-by=$work/root/usr/share/keyrings/debian-archive-keyring.gpg" >"$work/sources.list"
architectures=$(printf '%s\n' "$FRUSTUM_ARCH" "${FRUSTUM_TEST_PACKAGES[@]}" | sed -n 's/^[^:]*:\(.*\)$/\1/p; 1p' |
    sort -u | paste -sd ,)
apt_options=(-o "Dir::State::status=$work/root/var/lib/dpkg/status" -o "Dir::State::Lists=$work/lists"
    -o "Dir::Cache=$work/cache" -o "Dir::Cache::Archives=$work/archives" -o "Dir::Etc::SourceList=$work/sources.list"
    -o "Dir::Etc::SourceParts=$work/sources.list.d" -o "APT::Architecture=$FRUSTUM_ARCH"
    -o "APT::Architectures=$architectures" -o Debug::NoLocking=1)
apt-get "${apt_options[@]}" update -qq >"$work/update.log" 2>&1 ||
    { tail -5 "$work/update.log" >&2; echo "download-sizes: apt could not read the package lists of $release" >&2; exit 1; }

# Prints what installing PACKAGES on the fresh system would fetch and take.
sizes() {
    local what=$1 output fetch disk
    shift
    output=$(apt-get "${apt_options[@]}" install --print-uris -y "$@" 2>&1) ||
        { echo "$output" >&2; echo "download-sizes: apt cannot resolve $what" >&2; exit 1; }
    fetch=$(sed -n 's/^Need to get \(.*\) of archives\.$/\1/p' <<<"$output")
    disk=$(sed -n 's/^After this operation, \(.*\) of additional disk space will be used\.$/\1/p' <<<"$output")
    [ -n "$fetch" ] && [ -n "$disk" ] || { echo "download-sizes: apt gave no sizes for $what" >&2; exit 1; }
    echo "$what: $(grep -c "^'" <<<"$output") packages, $fetch to download, $disk on disk"
}
echo "on a fresh $frustum_release_title $FRUSTUM_ARCH (debootstrap --variant=minbase), by apt's own sizes:"
sizes "./run.sh" "${FRUSTUM_BUILD_PACKAGES[@]}"
sizes "./run.sh --web" "${FRUSTUM_WEB_PACKAGES[@]}"
sizes "./test.sh" "${FRUSTUM_TEST_PACKAGES[@]}"
if [ "$FRUSTUM_ARCH" = amd64 ]; then
    # What the 64-bit ARM build adds to it: the same less what only it needs.
    others=()
    for package in "${FRUSTUM_TEST_PACKAGES[@]}"; do
        [[ " ${FRUSTUM_ARM64_PACKAGES[*]} " == *" $package "* ]] &&
            [[ " ${FRUSTUM_WINDOWS_PACKAGES[*]} " != *" $package "* ]] || others+=("$package")
    done
    sizes "./test.sh without the 64-bit ARM build" "${others[@]}"
fi
