# The Debian releases the scripts know, and a minimal system of one made
# with debootstrap from the mirror this machine uses; sourced by
# tools/packages.sh, tools/fresh-system.sh and tools/download-sizes.sh.
# shellcheck shell=bash

# Sets frustum_release to the release's code name and frustum_release_title
# to how a person names it, from either ("trixie" or "13"); fails with a
# line that says which releases there are.
frustum_release() {
    case $1 in
    bookworm | 12) frustum_release=bookworm frustum_release_title="Debian 12 (bookworm)" ;;
    trixie | 13) frustum_release=trixie frustum_release_title="Debian 13 (trixie)" ;;
    *)
        echo "frustum: the scripts know Debian 12 (bookworm) and Debian 13 (trixie), not '${1:-a release without a name}'" >&2
        return 2
        ;;
    esac
}

# The Debian mirror of this machine's own package sources.
frustum_mirror() {
    local mirror
    mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
    [ -n "$mirror" ] || mirror=$(sed -n 's/^deb  *\(\[[^]]*\] *\)\?\([^ ]*\).*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n 1)
    [ -n "$mirror" ] || { echo "frustum: this machine's package sources name no Debian mirror" >&2; return 1; }
    echo "$mirror"
}

# The package sources of a system of RELEASE as Debian's installer sets them
# up: the release, its updates and its security updates, from this
# machine's mirror; OPTIONS, if given, go into each line's brackets.
frustum_sources() {
    local release=$1 options=${2:+[$2] } mirror
    mirror=$(frustum_mirror) || return 1
    echo "deb $options$mirror $release main"
    echo "deb $options$mirror $release-updates main"
    echo "deb $options${mirror%/}-security $release-security main"
}

# Makes a minimal system (debootstrap's minbase) of RELEASE for this
# machine's architecture in DIRECTORY, which must not exist; its messages go
# to LOG, and the last of them to stderr if it fails.
frustum_debootstrap() {
    local release=$1 directory=$2 log=$3 mirror
    mirror=$(frustum_mirror) || return 1
    debootstrap --variant=minbase --arch="$FRUSTUM_ARCH" "$release" "$directory" "$mirror" >"$log" 2>&1 || {
        tail -n 5 "$log" >&2
        echo "frustum: debootstrap of $release into $directory failed" >&2
        return 1
    }
}
