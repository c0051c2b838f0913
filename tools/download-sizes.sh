#!/usr/bin/env bash
# What ./run.sh and ./test.sh would download and install on a fresh Debian
# 12 of this machine's architecture: a minimal system is made with
# debootstrap (--variant=minbase) in a temporary folder, and apt, given that
# system's package status, says what each command's packages would fetch
# and take on disk. It installs nothing on this machine but debootstrap
# itself; it needs root, and the foreign architectures that ./test.sh adds
# already added (it says which are missing).
#
#   tools/download-sizes.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
tools/ensure-packages.sh debootstrap

for architecture in $(printf '%s\n' "${FRUSTUM_TEST_PACKAGES[@]}" | sed -n 's/^[^:]*:\(.*\)$/\1/p' | sort -u); do
    dpkg --print-foreign-architectures | grep -qx "$architecture" || {
        echo "download-sizes: add the $architecture architecture first (./test.sh does)" >&2
        exit 1
    }
done
# The machine's Debian mirror, as apt reads its sources in either format
# (sources.list lines or .sources stanzas): the first over http or https
# that serves this release itself, not its security or update suites, nor
# another distribution's.
# shellcheck disable=SC1091
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
# shellcheck disable=SC2016 # apt's own format fields, not the shell's
mirror=$(apt-get --no-release-info indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
    awk -v codename="$codename" '!found && $1 ~ /^https?:/ &&
        ($2 == codename || $2 ~ /^(oldstable|stable|testing|unstable|sid)$/) { print $1; found = 1 }')
[ -n "$mirror" ] || { echo "download-sizes: no Debian mirror for ${codename:-this release} in apt's sources" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
debootstrap --variant=minbase --arch="$FRUSTUM_ARCH" bookworm "$work/root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -5 "$work/debootstrap.log" >&2; echo "download-sizes: debootstrap failed" >&2; exit 1; }
mkdir -p "$work/archives/partial"
apt_options=(-o "Dir::State::status=$work/root/var/lib/dpkg/status" -o "Dir::Cache::Archives=$work/archives"
    -o Debug::NoLocking=1)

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
echo "on a fresh Debian 12 $FRUSTUM_ARCH (debootstrap --variant=minbase), by apt's own sizes:"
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
