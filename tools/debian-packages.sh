#!/usr/bin/env bash
# Builds and checks frustum's Debian packages for one release as Debian
# does, each step in a new minimal system of that release (debootstrap's
# minbase) made for it and removed after it:
#
#   source   the source package RELEASE's version (1.0.0-1~deb12u1 on
#            Debian 12, ~deb13u1 on 13), its .orig.tar.xz made from HEAD by
#            git archive;
#   amd64    dpkg-buildpackage of the source and the amd64 package from the
#            Build-Depends alone, lintian --pedantic on the .changes (no
#            error, no warning), and the autopkgtest;
#   arm64    the arm64 package cross-built (--host-arch arm64) from the
#            .dsc, its icon tool run under qemu, and lintian on its .changes;
#   outputs  (only when named) frustum.exe and the page's site, built with
#            the release's own MinGW-w64 and Emscripten from HEAD's files,
#            in a new system made from a kept one that holds them (installed
#            the first time), at one path there whoever runs it; into
#            OUT/outputs/ with a file `compilers' that names both compilers
#            and the system;
#   arm64-native (only when named)
#            the arm64 package built natively in an arm64 system under qemu,
#            to time it against the cross build;
#   install-amd64, install-arm64
#            the package installed with apt-get in a new minimal system of
#            its architecture (arm64's run through a static qemu that a
#            binfmt_misc entry of the F kind hands its programs to; the entry
#            is registered for the step and removed after it), --version,
#            the window on Xvfb pressed and its pictures checked, then
#            purged: no file that was not there before the install is left.
#
#   tools/debian-packages.sh RELEASE [STEP...]     (every step unless named)
#
# The packages land in FRUSTUM_PKG_OUT/RELEASE (build/debian/RELEASE); the
# minimal systems and the downloaded packages are kept in FRUSTUM_PKG_CACHE
# (/var/cache/frustum-pkg) and used again. FRUSTUM_PKG_INSTALL_ON names
# another release whose system the install steps use (to try a package on
# a release it was not built for). It needs root, for debootstrap, chroot,
# mount and binfmt_misc.
set -euo pipefail

main() {
    cd "$(dirname "$0")/.."
    top_dir=$PWD
    # The .debian.tar.xz keeps the modes of the tree it is made from, here and
    # in each system's dpkg-buildpackage, which take them from the umask: a
    # fixed one makes the source package the same bytes whoever builds it.
    umask 022
    source tools/packages.sh
    source tools/chroot.sh
    [ $# -ge 1 ] || { echo "usage: tools/debian-packages.sh RELEASE [source amd64 arm64 install-amd64 install-arm64]" >&2; exit 2; }
    frustum_release "$1" || exit 2
    release=$frustum_release
    release_of_run=$release
    title=$frustum_release_title
    shift
    steps=("$@")
    [ ${#steps[@]} -gt 0 ] || steps=(source amd64 arm64 install-amd64 install-arm64)
    [ "$(id -u)" -eq 0 ] || fail "needs root, for debootstrap, chroot, mount and binfmt_misc"
    [ "$FRUSTUM_ARCH" = amd64 ] || fail "builds on amd64 only, not on $FRUSTUM_ARCH"
    install_release=${FRUSTUM_PKG_INSTALL_ON:-$release}
    frustum_release "$install_release" >/dev/null || exit 2
    install_release=$frustum_release

    cache=${FRUSTUM_PKG_CACHE:-/var/cache/frustum-pkg}
    mkdir -p "$cache/runs"
    cache=$(cd "$cache" && pwd -P)
    # One run at a time for each release; the arm64 steps of two runs take
    # their turns at the binfmt entry.
    exec 9>"$cache/$release.lock"
    flock -n 9 || fail "another run for $release uses $cache"
    out=${FRUSTUM_PKG_OUT:-$top_dir/build/debian}/$release
    mkdir -p "$out"
    out=$(cd "$out" && pwd -P)

    # As many compilers as cores, up to 8: the machine may be shared.
    jobs=$(nproc)
    [ "$jobs" -le 8 ] || jobs=8
    upstream=$(dpkg-parsechangelog -l debian/changelog -S Version)
    upstream=${upstream%-*}
    version=$(frustum_package_version . "$release")
    trap cleanup EXIT
    for step in "${steps[@]}"; do
        local start=$SECONDS
        case $step in
        source) make_source ;;
        amd64) build_amd64 ;;
        arm64) build_arm64 ;;
        arm64-native) build_arm64_native ;;
        outputs) build_outputs ;;
        install-amd64) install_check amd64 ;;
        install-arm64) install_check arm64 ;;
        *) fail "no step '$step': source, amd64, arm64, install-amd64, install-arm64, outputs, arm64-native" ;;
        esac
        say "$step took $((SECONDS - start)) s"
    done
}

say() { echo "debian-packages: $title: $*"; }
fail() {
    echo "debian-packages: ${title:-}: $*" >&2
    exit 1
}

# --- minimal systems ------------------------------------------------------

systems=()
mounted=()
binfmt_entry=
binfmt_mounted=

# Ends what runs in each system, undoes every mount, removes each system
# and the binfmt entry, however the run ends.
cleanup() {
    local status=$? index system left
    [ -z "${FRUSTUM_XVFB_PID:-}" ] || frustum_stop_xvfb
    for system in ${systems[@]+"${systems[@]}"}; do
        left=$(frustum_inside "$system")
        # shellcheck disable=SC2086 # one process id a word
        [ -z "$left" ] || kill -9 $left 2>/dev/null || true
        for _ in $(seq 1 50); do
            [ -n "$(frustum_inside "$system")" ] || break
            sleep 0.1
        done
    done
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        umount "${mounted[index]}" 2>/dev/null || umount -l "${mounted[index]}" ||
            { echo "debian-packages: could not unmount ${mounted[index]}" >&2; status=1; }
    done
    mounted=()
    for system in ${systems[@]+"${systems[@]}"}; do
        rm -rf --one-file-system "$system"
    done
    systems=()
    binfmt_off || status=1
    exit "$status"
}

# A static qemu for arm64 programs, from the machine's own release's
# package (on Debian 12 qemu-user-static; from 13 on qemu-user itself is
# static), unpacked into the cache, not installed.
static_qemu() {
    local folder candidate deb
    folder=$cache/qemu-$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
    if [ ! -x "$folder/qemu-aarch64" ]; then
        rm -rf "$folder" && mkdir -p "$folder/debs"
        (cd "$folder/debs" && apt-get download -q -o APT::Sandbox::User=root qemu-user-static qemu-user >/dev/null) ||
            fail "could not download qemu-user-static and qemu-user"
        for deb in "$folder"/debs/*.deb; do dpkg-deb -x "$deb" "$folder/root"; done
        for candidate in "$folder/root/usr/bin/qemu-aarch64-static" "$folder/root/usr/bin/qemu-aarch64"; do
            if [ -x "$candidate" ] && ! readelf -l "$candidate" | grep -q 'program interpreter'; then
                cp "$candidate" "$folder/qemu-aarch64"
                break
            fi
        done
        rm -rf "$folder/debs" "$folder/root"
        [ -x "$folder/qemu-aarch64" ] || fail "neither package holds a static qemu-aarch64"
    fi
    echo "$folder/qemu-aarch64"
}

# Hands every arm64 program to the static qemu, opened now (F), so that it
# runs inside a system that has no qemu of its own.
binfmt_on() {
    local qemu
    [ -z "$binfmt_entry" ] || return 0
    # One entry of that name on the machine, whichever cache a run uses.
    exec 8>/run/lock/frustum-binfmt-aarch64.lock
    flock 8
    qemu=$(static_qemu)
    if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc || fail "could not mount binfmt_misc"
        binfmt_mounted=1
    fi
    [ ! -e /proc/sys/fs/binfmt_misc/frustum-aarch64 ] || echo -1 >/proc/sys/fs/binfmt_misc/frustum-aarch64
    printf '%s' ':frustum-aarch64:M::\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$qemu"':F' \
        >/proc/sys/fs/binfmt_misc/register || fail "could not register the binfmt entry for arm64"
    binfmt_entry=/proc/sys/fs/binfmt_misc/frustum-aarch64
    say "arm64 programs run through $qemu (binfmt_misc entry frustum-aarch64, F)"
}

# The lock is let go of last: a run waiting for it finds binfmt_misc as
# it is left, not unmounted after it has looked.
binfmt_off() {
    local status=0
    if [ -n "$binfmt_entry" ]; then
        echo -1 >"$binfmt_entry" || { echo "debian-packages: could not remove $binfmt_entry" >&2; status=1; }
        binfmt_entry=
    fi
    if [ -n "$binfmt_mounted" ]; then
        umount /proc/sys/fs/binfmt_misc || { echo "debian-packages: could not unmount binfmt_misc" >&2; status=1; }
        binfmt_mounted=
    fi
    exec 8>&-
    return "$status"
}

# The kept minimal system of RELEASE for ARCH, made once with debootstrap
# beside its place and moved in whole.
base_system() {
    local release=$1 arch=$2 base=$cache/$1-$2
    if [ ! -x "$base/usr/bin/apt-get" ]; then
        [ "$arch" = amd64 ] || binfmt_on
        tools/ensure-packages.sh debootstrap >&2
        say "making a minimal $arch system of $release in $base" >&2
        rm -rf "$base.new"
        FRUSTUM_ARCH=$arch frustum_debootstrap "$release" "$base.new" "$cache/$release-$arch.log" >&2 ||
            fail "debootstrap failed (its log: $cache/$release-$arch.log)"
        mv "$base.new" "$base"
    fi
    echo "$base"
}

# Makes a new system named NAME from the kept one of RELEASE and ARCH (or
# from the kept system BASE), with
# the release's updates and security updates as its package sources, and
# mounts what programs there need; sets root to it. Downloaded packages are
# kept in the cache for the next system.
new_system() {
    local name=$1 release=$2 arch=$3 base=${4:-}
    [ -n "$base" ] || base=$(base_system "$release" "$arch")
    root=$cache/runs/$release_of_run-$name
    rm -rf --one-file-system "$root"
    systems+=("$root")
    cp -a "$base" "$root"
    local archives=$cache/archives/$release-$arch
    mkdir -p "$archives/partial"
    frustum_attach_system
    frustum_attach /var/cache/apt/archives --bind "$archives"
    frustum_sources "$release" >"$root/etc/apt/sources.list" || fail "no package sources for $release"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    # apt keeps what it downloads, for the next system.
    echo 'Binary::apt::APT::Keep-Downloaded-Packages "true";' >"$root/etc/apt/apt.conf.d/90keep"
    run apt-get update -qq || fail "apt-get update failed in the new $release system"
}

# Runs a command as root in the system, with a clean environment.
run() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive ${run_env[@]+"${run_env[@]}"} "$@"
}
run_env=()

# Ends the system made last: its processes, its mounts, and its files, or
# keeps them as the system KEPT.
drop_system() {
    local system=${systems[-1]} kept=${1:-} index left
    left=$(frustum_inside "$system")
    # shellcheck disable=SC2086 # one process id a word
    [ -z "$left" ] || kill -9 $left 2>/dev/null || true
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        case ${mounted[index]} in
        "$system"/*)
            umount "${mounted[index]}" || umount -l "${mounted[index]}" || fail "could not unmount ${mounted[index]}"
            unset 'mounted[index]'
            ;;
        esac
    done
    mounted=(${mounted[@]+"${mounted[@]}"})
    if [ -n "$kept" ]; then
        rm -rf "$kept"
        mv "$system" "$kept" || fail "could not keep $system as $kept"
    else
        rm -rf --one-file-system "$system"
    fi
    unset 'systems[-1]'
}

# --- the steps -------------------------------------------------------------

# The source tree of this release's package: HEAD as git archive writes it,
# which is also the .orig.tar.xz, with the release's own changelog entry.
make_source() {
    local tree=$out/frustum-$upstream
    git diff --quiet HEAD -- debian || say "debian/ differs from HEAD; the package is made from HEAD"
    rm -rf "$out" && mkdir -p "$out"
    git archive --format=tar --prefix="frustum-$upstream/" HEAD | xz -6 -T1 >"$out/frustum_$upstream.orig.tar.xz"
    tar -xf "$out/frustum_$upstream.orig.tar.xz" -C "$out"
    frustum_release_changelog "$tree" "$release" || fail "could not write the release's changelog entry"
    (cd "$out" && dpkg-source --build "frustum-$upstream" >/dev/null) || fail "dpkg-source could not build the source package"
    say "source package $(basename "$out"/frustum_"$version".dsc)"
}

# Copies the source package into the system's /build.
bring_source() {
    mkdir -p "$root/build"
    cp "$out/frustum_$upstream.orig.tar.xz" "$out/frustum_$version.debian.tar.xz" "$out/frustum_$version.dsc" "$root/build/"
}

# lintian of the system's own release on a .changes: errors and warnings
# fail; informational and pedantic tags are listed.
check_lintian() {
    local changes=$1
    run apt-get install -y -qq lintian >/dev/null || fail "could not install lintian"
    run lintian --display-info --pedantic --display-experimental --tag-display-limit 0 "/build/$changes" 2>&1 |
        grep -v 'running with root privileges' | tee "$out/${changes%.changes}.lintian" || true
    ! grep -q '^[EW]: ' "$out/${changes%.changes}.lintian" || fail "lintian reports errors or warnings on $changes"
    say "lintian --pedantic on $changes: no error, no warning ($(grep -c '^[IPX]: ' "$out/${changes%.changes}.lintian" || true) other tags)"
}

build_amd64() {
    [ -f "$out/frustum_$version.dsc" ] || make_source
    new_system build-amd64 "$release" amd64
    bring_source
    run apt-get build-dep -y -qq "/build/frustum_$version.dsc" >/dev/null || fail "apt-get build-dep failed"
    run sh -c "cd /build && dpkg-source -x frustum_$version.dsc >/dev/null" || fail "dpkg-source -x failed"
    local start=$SECONDS
    run sh -c "cd /build/frustum-$upstream && DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -us -uc" \
        >"$out/build-amd64.log" 2>&1 || { tail -n 30 "$out/build-amd64.log" >&2; fail "dpkg-buildpackage failed (log: $out/build-amd64.log)"; }
    say "dpkg-buildpackage (source and amd64) took $((SECONDS - start)) s"
    cp "$root"/build/frustum_"$version"* "$root"/build/frustum-dbgsym_"$version"* "$out/"
    check_lintian "frustum_${version}_amd64.changes"
    run apt-get install -y -qq autopkgtest >/dev/null || fail "could not install autopkgtest"
    start=$SECONDS
    run autopkgtest --output-dir=/build/autopkgtest "/build/frustum_${version}_amd64.changes" -- null \
        >"$out/autopkgtest-amd64.log" 2>&1 || { tail -n 40 "$out/autopkgtest-amd64.log" >&2; fail "the autopkgtest failed (log: $out/autopkgtest-amd64.log)"; }
    grep -E '^window +PASS' "$out/autopkgtest-amd64.log" || fail "the autopkgtest did not pass its window test"
    say "autopkgtest passed in $((SECONDS - start)) s"
    drop_system
}

build_arm64() {
    [ -f "$out/frustum_$version.dsc" ] || make_source
    new_system build-arm64 "$release" amd64
    bring_source
    run dpkg --add-architecture arm64
    run apt-get update -qq || fail "apt-get update failed"
    run apt-get install -y -qq crossbuild-essential-arm64 >/dev/null || fail "could not install crossbuild-essential-arm64"
    run apt-get build-dep -y -qq -a arm64 -P cross "/build/frustum_$version.dsc" >/dev/null ||
        fail "apt-get build-dep for arm64 failed"
    run sh -c "cd /build && dpkg-source -x frustum_$version.dsc >/dev/null" || fail "dpkg-source -x failed"
    # While an arm64 entry of some run is registered, dpkg-genbuildinfo finds
    # that the build can run arm64 programs and says so in the .buildinfo:
    # the cross build takes the entry's lock, so that no run has one then.
    binfmt_off || fail "could not remove the binfmt entry for arm64"
    exec 8>/run/lock/frustum-binfmt-aarch64.lock
    local start=$SECONDS
    flock 8
    [ $((SECONDS - start)) -lt 2 ] || say "waited $((SECONDS - start)) s for the binfmt entry's lock"
    start=$SECONDS
    run sh -c "cd /build/frustum-$upstream && DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -B --host-arch arm64 -Pcross -us -uc" \
        >"$out/build-arm64.log" 2>&1 || { tail -n 30 "$out/build-arm64.log" >&2; fail "dpkg-buildpackage for arm64 failed (log: $out/build-arm64.log)"; }
    exec 8>&-
    say "dpkg-buildpackage --host-arch arm64 took $((SECONDS - start)) s"
    cp "$root"/build/frustum_"${version}"_arm64.* "$root"/build/frustum-dbgsym_"${version}"_arm64.deb "$out/"
    check_lintian "frustum_${version}_arm64.changes"
    drop_system
}

build_arm64_native() {
    [ -f "$out/frustum_$version.dsc" ] || make_source
    binfmt_on
    new_system build-arm64-native "$release" arm64
    bring_source
    local start=$SECONDS
    run apt-get build-dep -y -qq "/build/frustum_$version.dsc" >/dev/null || fail "apt-get build-dep failed"
    say "apt-get build-dep under qemu took $((SECONDS - start)) s"
    run sh -c "cd /build && dpkg-source -x frustum_$version.dsc >/dev/null" || fail "dpkg-source -x failed"
    start=$SECONDS
    run sh -c "cd /build/frustum-$upstream && DEB_BUILD_OPTIONS=parallel=$jobs dpkg-buildpackage -B -us -uc" \
        >"$out/build-arm64-native.log" 2>&1 || { tail -n 30 "$out/build-arm64-native.log" >&2; fail "the native arm64 build failed (log: $out/build-arm64-native.log)"; }
    say "dpkg-buildpackage natively on arm64 under qemu took $((SECONDS - start)) s"
    local deb=frustum_${version}_arm64.deb
    if cmp -s "$root/build/$deb" "$out/$deb"; then
        say "its $deb is the cross build's, byte for byte"
    else
        say "its $deb differs from the cross build's"
    fi
    drop_system
}

build_outputs() {
    local kept=$cache/$release-amd64-outputs tree=/build/frustum-$upstream start
    if [ ! -x "$kept/usr/bin/em++" ] || [ ! -x "$kept/usr/bin/i686-w64-mingw32-g++-posix" ]; then
        start=$SECONDS
        new_system outputs-tools "$release" amd64
        run apt-get install -y -qq --no-install-recommends "${FRUSTUM_WEB_PACKAGES[@]}" g++-mingw-w64-i686 \
            binutils-mingw-w64-i686 >"$out/outputs-tools.log" 2>&1 ||
            { tail -n 20 "$out/outputs-tools.log" >&2; fail "could not install MinGW-w64 and Emscripten"; }
        drop_system "$kept"
        say "kept a system with MinGW-w64 and Emscripten in $kept ($((SECONDS - start)) s)"
    fi
    new_system outputs "$release" amd64 "$kept"
    mkdir -p "$root$tree"
    git archive --format=tar HEAD | tar -xf - -C "$root$tree" || fail "could not unpack HEAD into the system"
    start=$SECONDS
    # shellcheck disable=SC2016 # expanded by the shell in the system
    run bash -c 'source "$1/tools/build-outputs.sh" && frustum_build_exe "$1" /build/windows-x86 &&
        frustum_build_site "$1" /build/web' build "$tree" >"$out/build-outputs.log" 2>&1 ||
        { tail -n 30 "$out/build-outputs.log" >&2; fail "building frustum.exe and the site failed (log: $out/build-outputs.log)"; }
    say "frustum.exe and the site built in $((SECONDS - start)) s"
    rm -rf "$out/outputs" && mkdir -p "$out/outputs"
    cp "$root/build/windows-x86/app/frustum.exe" "$out/outputs/"
    cp -R "$root/build/web/site" "$out/outputs/site"
    # shellcheck disable=SC2016 # expanded by the shell in the system
    run bash -c 'source "$1/tools/build-outputs.sh" && frustum_build_compiler /build/windows-x86 &&
        frustum_build_compiler /build/web && . /etc/os-release && echo "$PRETTY_NAME"' build "$tree" \
        >"$out/outputs/compilers" || fail "could not name the compilers"
    say "$(paste -sd ';' "$out/outputs/compilers" | sed 's/;/; /g')"
    drop_system
}

# The file list of the system, what a package may leave aside: what apt and
# dpkg keep of their own, logs, caches and the mounted folders.
file_list() {
    (cd "$root" && find . -xdev \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./tmp -o -path ./run \
        -o -path ./var/cache -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/log \
        -o -path ./build \) -prune -o \( -type f -o -type l \) -print | LC_ALL=C sort)
}

# The packages installed in the system, one a line.
packages() {
    run dpkg-query -W -f '${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 == "ii" { print $2 }' | LC_ALL=C sort
}

# A path under the merged /usr as the file list finds it: /bin, /sbin and
# /lib are links into /usr there.
canonical() {
    sed 's#^\./\(bin\|sbin\|lib\|lib64\)/#./usr/\1/#'
}

install_check() {
    local arch=$1 deb checker slower=1 before after
    deb=frustum_${version}_$arch.deb
    [ -f "$out/$deb" ] || fail "no $deb in $out: build it first (step $arch)"
    if [ "$arch" = arm64 ]; then
        binfmt_on
        slower=4
    fi
    tools/ensure-packages.sh g++ xvfb xdotool x11-utils x11-apps imagemagick >/dev/null
    checker=$cache/runs/$release_of_run-picture_check
    tests/e2e/build_picture_check.sh "$checker"
    new_system "install-$arch" "$install_release" "$arch"
    mkdir -p "$root/build" && cp "$out/$deb" "$root/build/"
    before=$(file_list)
    before_packages=$(packages)
    ! run dpkg-query -W libqt6widgets6 >/dev/null 2>&1 || fail "the new system already holds Qt"
    local start=$SECONDS
    run apt-get install -y -qq "/build/$deb" >"$out/install-$arch-on-$install_release.log" 2>&1 ||
        { tail -n 20 "$out/install-$arch-on-$install_release.log" >&2; fail "apt-get install ./$deb failed on $install_release"; }
    say "apt-get install ./$deb on $install_release took $((SECONDS - start)) s, $(grep -c '^Setting up' "$out/install-$arch-on-$install_release.log" || true) packages"
    # Qt came with the package's own Depends, as packages apt chose for it.
    local automatic
    automatic=$(run apt-mark showauto) || fail "apt-mark showauto failed"
    for library in libqt6widgets6 qt6-qpa-plugins; do
        grep -qx "$library\(:$arch\)\?" <<<"$automatic" || fail "$library was not pulled in by the package's Depends"
    done
    local answer
    answer=$(run /usr/bin/frustum --version) || fail "frustum --version failed"
    [ "$answer" = "frustum $upstream" ] || fail "frustum --version says '$answer', not 'frustum $upstream'"
    say "installed: $answer"

    # The window on an X server of this machine, whose socket the system
    # sees; the program runs there with the system's own libraries.
    source tests/xvfb.sh
    frustum_start_xvfb
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    mounted+=("$root/tmp/.X11-unix")
    FRUSTUM_E2E_SLOWER=$slower tests/e2e/window_test.sh "$checker" chroot "$root" /usr/bin/env -i HOME=/root \
        LANG=C.UTF-8 DISPLAY="$DISPLAY" /usr/bin/frustum || fail "the window test of the installed $deb failed"
    frustum_stop_xvfb

    # Purged with what apt installed for it: no file of the package is
    # left, and no other new file but those of packages apt keeps installed
    # and the state the dependencies' own scripts wrote in /etc and /var/lib
    # (the user database's backups, the machine's id, systemd's lists),
    # which the system keeps as its own.
    local owned left kept kept_files unowned
    owned=$(run dpkg-query -L frustum | while IFS= read -r path; do [ -d "$root$path" ] || echo "$path"; done)
    run apt-get purge -y -qq --autoremove frustum >/dev/null || fail "apt-get purge frustum failed"
    after=$(file_list)
    for path in $owned; do
        [ ! -e "$root$path" ] && [ ! -L "$root$path" ] || fail "apt-get purge left $path, a file of the package"
    done
    kept=$(comm -13 <(echo "$before_packages") <(packages))
    kept_files=
    # shellcheck disable=SC2086 # one package a word
    [ -z "$kept" ] || kept_files=$(run dpkg-query -L $kept | sed 's|^|.|' | canonical | LC_ALL=C sort -u)
    left=$(comm -13 <(echo "$before") <(echo "$after") | grep -v '^\./\(etc\|var/lib\)/' | canonical | LC_ALL=C sort -u || true)
    unowned=$(LC_ALL=C comm -23 <(echo "$left") <(echo "$kept_files") | sed '/^$/d')
    [ -z "$unowned" ] || { echo "$unowned" >&2; fail "apt-get purge left these files, of no package, behind"; }
    say "purged: none of its $(wc -w <<<"$owned") files is left, nor any new file of no package outside /etc and /var/lib"
    [ -z "$kept" ] || say "apt's autoremove kept $(wc -w <<<"$kept") of the packages it installed: $(paste -sd ' ' <<<"$kept")"
    drop_system
}

# The whole script is read before any of it runs, and nothing after it: a
# run takes long, and the checkout it belongs to may change meanwhile.
main "$@"; exit
