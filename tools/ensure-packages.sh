#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are missing,
# with apt-get, as root or through sudo. Safe to run again: it installs
# nothing when everything is there. A name with an architecture, such as
# "wine32:i386" or "qt6-base-dev:arm64", needs that architecture beside the
# machine's own, which it adds (once) when it is missing, and says so.
#
#   ensure-packages.sh [--plan] PACKAGE...
#
# With --plan it only says what it needs, and installs and changes nothing.
set -euo pipefail

plan=
if [ "${1:-}" = --plan ]; then
    plan=1
    shift
fi

native=${FRUSTUM_ARCH:-$(dpkg --print-architecture)}
# The architectures the names ask for beyond the machine's own.
foreign=$(printf '%s\n' "$@" | sed -n 's/^[^:]*:\(.*\)$/\1/p' | sort -u | grep -vx "$native" || true)
if [ -n "$plan" ]; then
    echo "packages: $*"
    echo "architectures added: $(paste -sd ' ' <<<"${foreign:-none}")"
    exit 0
fi

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "$@"; do
    # A name without an architecture is the machine's own, or one for all;
    # the same name may be installed for another architecture beside it.
    architecture=${package#*:}
    [ "$architecture" != "$package" ] || architecture=$native
    states=$(dpkg-query -W -f='${db:Status-Status} ${Architecture}\n' "${package%%:*}" 2>/dev/null || true)
    grep -qxE "installed ($architecture|all)" <<<"$states" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

for architecture in $foreign; do
    dpkg --print-foreign-architectures | grep -qx "$architecture" && continue
    case $architecture in
    i386) why="for Wine's 32-bit part" ;;
    arm64) why="for the 64-bit ARM program's libraries" ;;
    *) why="for ${missing[*]}" ;;
    esac
    echo "frustum: adding the $architecture architecture $why" >&2
    as_root dpkg --add-architecture "$architecture"
done
echo "frustum: installing ${missing[*]}" >&2
as_root apt-get update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
