#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are missing,
# with apt-get, as root or through sudo. Safe to run again: it installs
# nothing when everything is there. Names with ":i386" need the i386
# architecture, which it adds (once) when it is missing.
set -euo pipefail

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "$@"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if printf '%s\n' "${missing[@]}" | grep -q ':i386$' && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "frustum: adding the i386 architecture for Wine's 32-bit part" >&2
    as_root dpkg --add-architecture i386
fi
echo "frustum: installing ${missing[*]}" >&2
as_root apt-get update -qq
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
