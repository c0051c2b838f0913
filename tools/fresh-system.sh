#!/usr/bin/env bash
# Runs ./test.sh as a new user's fresh machine would: in a minimal Debian
# system of the named release (debootstrap's minbase), as root in a chroot,
# on a clone of this checkout's HEAD. The system is kept outside the clone,
# in FRUSTUM_FRESH_DIR/RELEASE (FRUSTUM_FRESH_DIR is /var/cache/frustum-fresh
# unless set), and used again by the next run, from whichever clone, with
# the packages ./test.sh installed there; one that is not there yet is made
# first. It needs root.
#
#   tools/fresh-system.sh RELEASE [ARGUMENT...]    RELEASE: bookworm (12) or trixie (13)
#
# The arguments after the release go to ./test.sh.
set -euo pipefail

# The whole script is read before any of it runs: a run takes long, and the
# checkout it belongs to may change meanwhile.
main() {
    cd "$(dirname "$0")/.."
    source tools/packages.sh
    source tools/chroot.sh
    [ $# -ge 1 ] || { echo "usage: tools/fresh-system.sh RELEASE [ARGUMENT...]" >&2; exit 2; }
    frustum_release "$1" || exit 2
    shift
    title=$frustum_release_title
    fail() {
        echo "fresh-system: $title: $*" >&2
        exit 1
    }
    [ "$(id -u)" -eq 0 ] || fail "needs root, for debootstrap, chroot and mount"
    commit=$(git rev-parse --verify HEAD) || fail "this checkout has no commit to test"

    top=${FRUSTUM_FRESH_DIR:-/var/cache/frustum-fresh}
    root=$top/$frustum_release
    mkdir -p "$top"
    # Its real path, as each process's root reads, so that the clean-up finds
    # what runs inside whatever way the folder was named.
    top=$(cd "$top" && pwd -P)
    # One run at a time in each system.
    exec 9>"$root.lock"
    flock -n 9 || fail "another run uses $root"

    if [ ! -x "$root/usr/bin/apt-get" ]; then
        tools/ensure-packages.sh debootstrap
        echo "fresh-system: $title: making a minimal system in $root"
        # Made beside and moved in place whole, so that an interrupted debootstrap
        # leaves nothing that a later run would take for a system.
        rm -rf "$root.new"
        frustum_debootstrap "$frustum_release" "$root.new" "$top/$frustum_release.debootstrap.log" ||
            fail "debootstrap failed (its log: $top/$frustum_release.debootstrap.log)"
        mv "$root.new" "$root"
    else
        echo "fresh-system: $title: using the system in $root"
    fi

    # The mounts are undone in the opposite order, and whatever the run left
    # running in the system is ended first, so that none stays busy.
    mounted=()
    cleanup() {
        local status=$? index left
        left=$(frustum_inside "$root")
        if [ -n "$left" ]; then
            # shellcheck disable=SC2086 # one process id a word
            kill -9 $left 2>/dev/null
            for _ in $(seq 1 50); do
                [ -n "$(frustum_inside "$root")" ] || break
                sleep 0.1
            done
        fi
        for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
            umount "${mounted[index]}" ||
                { umount -l "${mounted[index]}" && echo "fresh-system: $title: ${mounted[index]} was busy; it is detached" >&2; } ||
                { echo "fresh-system: $title: could not unmount ${mounted[index]}" >&2; status=1; }
        done
        exit "$status"
    }
    trap cleanup EXIT
    frustum_attach_system

    # Its package sources are those Debian's installer sets up, its updates and
    # security updates among them: a release's first packages alone may be
    # too old for today's tools (Debian 12's Firefox ESR for puppeteer-core).
    frustum_sources "$frustum_release" >"$root/etc/apt/sources.list" || fail "no package sources for the system"
    # The system finds the network as this machine does, and trusts the
    # certificate authorities this machine adds to Debian's, so that a package
    # registry this machine trusts is trusted there too; ca-certificates, once
    # ./test.sh has installed it, takes them in.
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    if [ -d /usr/local/share/ca-certificates ]; then
        mkdir -p "$root/usr/local/share/ca-certificates"
        cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
        if [ -x "$root/usr/sbin/update-ca-certificates" ]; then
            chroot "$root" /usr/sbin/update-ca-certificates >/dev/null || fail "update-ca-certificates failed"
        fi
    fi
    # Packages installed there start no service: nothing there runs one.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"

    # A clone of the commit being tested, as a new user makes one.
    rm -rf "$root/root/frustum"
    git clone --quiet --no-hardlinks --no-checkout . "$root/root/frustum" || fail "could not clone this checkout"
    git -C "$root/root/frustum" checkout --quiet --detach "$commit" || fail "could not check out $commit"

    echo "fresh-system: $title: ./test.sh${*:+ $*} on $commit"
    start=$SECONDS
    status=0
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" CI=true /bin/bash -c 'cd /root/frustum && exec ./test.sh "$@"' test.sh "$@" ||
        status=$?
    minutes=$(((SECONDS - start + 30) / 60))
    # What was downloaded is installed: the packages' files are not kept.
    chroot "$root" apt-get clean || true
    echo "fresh-system: $title: the system takes $(du -sh --one-file-system "$root" | cut -f 1) in $root"
    [ "$status" -eq 0 ] || fail "./test.sh failed (status $status) after $minutes minutes; its messages are above"
    echo "fresh-system: $title: ./test.sh passed in $minutes minutes"
}

main "$@"
