# For a minimal system at $root: the mounts that programs there need, each
# added to the caller's array `mounted`, whose clean-up undoes them in
# reverse order, and what runs there; sourced by tools/fresh-system.sh and
# tools/debian-packages.sh.
# shellcheck shell=bash

# Mounts at PATH within the system, with mount's own ARGUMENTs.
frustum_attach() {
    # shellcheck disable=SC2154 # the root of the caller's system
    local target=$root$1
    shift
    mkdir -p "$target"
    mount "$@" "$target" || fail "could not mount $target"
    mounted+=("$target")
}

# The kernel's file systems, this machine's devices, and a /dev/shm and a
# /tmp of the system's own.
frustum_attach_system() {
    frustum_attach /proc -t proc proc
    frustum_attach /sys -t sysfs sysfs
    frustum_attach /dev --bind /dev
    frustum_attach /dev/pts --bind /dev/pts
    frustum_attach /dev/shm -t tmpfs -o mode=1777 tmpfs
    frustum_attach /tmp -t tmpfs -o mode=1777 tmpfs
}

# The process ids of what runs inside the system at ROOT, by each process's
# root.
frustum_inside() {
    local process
    for process in /proc/[0-9]*; do
        [ "$(readlink "$process/root" 2>/dev/null)" != "$1" ] || echo "${process#/proc/}"
    done
}
