# The Debian releases the scripts know, and a minimal system of one made
# with debootstrap from the mirror this machine uses; sourced by
# tools/packages.sh, tools/fresh-system.sh and tools/download-sizes.sh.
# shellcheck shell=bash

# Sets frustum_release to the release's code name and frustum_release_title
# to how a person names it, from either ("trixie" or "13"); fails with a
# line that says which releases there are.
frustum_release() {
    # shellcheck disable=SC2034 # read by the scripts that source this file
    case $1 in
    bookworm | 12) frustum_release=bookworm frustum_release_title="Debian 12 (bookworm)" ;;
    trixie | 13) frustum_release=trixie frustum_release_title="Debian 13 (trixie)" ;;
    *)
        echo "frustum: the scripts know Debian 12 (bookworm) and Debian 13 (trixie), not '${1:-a release without a name}'" >&2
        return 2
        ;;
    esac
}

# The Debian mirror of this machine's own package sources, as apt reads
# them in either format (sources.list lines or .sources stanzas): the first
# over http or https that serves this machine's release itself, not its
# security or update suites, nor another distribution's.
frustum_mirror() {
    local codename mirror
    # shellcheck disable=SC1091
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    # shellcheck disable=SC2016 # apt's own format fields, not the shell's
    mirror=$(apt-get --no-release-info indextargets --format '$(REPO_URI) $(RELEASE)' 'Created-By: Packages' |
        awk -v codename="$codename" '!found && $1 ~ /^https?:/ &&
            ($2 == codename || $2 ~ /^(oldstable|stable|testing|unstable|sid)$/) { print $1; found = 1 }')
    [ -n "$mirror" ] || { echo "frustum: no Debian mirror for ${codename:-this release} in apt's sources" >&2; return 1; }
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

# The version of RELEASE's own package built from the tree of
# DIRECTORY/debian/changelog: its first entry's with ~deb12u1 or ~deb13u1
# after it, so that each release's package sorts below the next one's, as
# Debian's stable updates do.
frustum_package_version() {
    local suffix
    frustum_release "$2" || return 2
    case $frustum_release in
    bookworm) suffix=deb12u1 ;;
    trixie) suffix=deb13u1 ;;
    esac
    echo "$(dpkg-parsechangelog -l "$1/debian/changelog" -S Version)~$suffix"
}

# Puts the entry of RELEASE's own package on top of DIRECTORY/debian/changelog,
# dated a second after the entry below: each entry must be later than the
# one before, and SOURCE_DATE_EPOCH comes from the first.
frustum_release_changelog() {
    local changelog=$1/debian/changelog version date maintainer
    version=$(frustum_package_version "$1" "$2") || return 1
    date=$(LC_ALL=C TZ=UTC date -R -d "@$(($(dpkg-parsechangelog -l "$changelog" -S Timestamp) + 1))")
    maintainer=$(dpkg-parsechangelog -l "$changelog" -S Maintainer)
    {
        printf 'frustum (%s) %s; urgency=medium\n\n  * Built for %s.\n\n -- %s  %s\n\n' \
            "$version" "$frustum_release" "$frustum_release_title" "$maintainer" "$date"
        cat "$changelog"
    } >"$changelog.new" && mv "$changelog.new" "$changelog"
}
