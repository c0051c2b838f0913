#!/usr/bin/env bash
# Compares two runs of tools/release.sh: the same file names, and each file
# the same bytes. The .buildinfo files hold the time of their build
# (Build-Date), and the .changes files hold the .buildinfo files' checksums:
# as reproducible-builds practice does, those are compared with the
# Build-Date line and the lines naming a .buildinfo left out, and SHA256SUMS
# without its lines for the .buildinfo and .changes files. A file
# that differs is named with its first differing byte; diffoscope, where
# installed, says where inside it.
#
#   tools/release-compare.sh DIR DIR
set -euo pipefail
[ $# -eq 2 ] && [ -d "$1" ] && [ -d "$2" ] || {
    echo "usage: tools/release-compare.sh DIR DIR (two folders that tools/release.sh made)" >&2
    exit 2
}
one=$1 two=$2
files() { (cd "$1" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort); }
differ=()
while read -r side file; do
    differ+=("$file is only in the $side run")
done < <(LC_ALL=C comm -3 <(files "$one") <(files "$two") | sed -e 's/^\t/second /' -e 't' -e 's/^/first /')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
compared=0
while read -r file; do
    compared=$((compared + 1))
    a=$one/$file b=$two/$file
    case $file in
    *.buildinfo | *.changes)
        grep -v -e '^Build-Date:' -e '\.buildinfo$' "$a" >"$work/one" || true
        grep -v -e '^Build-Date:' -e '\.buildinfo$' "$b" >"$work/two" || true
        a=$work/one b=$work/two
        ;;
    SHA256SUMS)
        grep -v -e '\.buildinfo$' -e '\.changes$' "$a" >"$work/one" || true
        grep -v -e '\.buildinfo$' -e '\.changes$' "$b" >"$work/two" || true
        a=$work/one b=$work/two
        ;;
    esac
    if ! difference=$(cmp -- "$a" "$b" 2>&1); then
        differ+=("$file: ${difference##*: }")
        if command -v diffoscope >/dev/null; then
            diffoscope --text - "$a" "$b" | head -n 40 >&2 || true
        fi
    fi
done < <(LC_ALL=C comm -12 <(files "$one") <(files "$two"))
[ "$compared" -gt 0 ] || differ+=("no file in either run")
if [ "${#differ[@]}" -gt 0 ]; then
    echo "release-compare: the two runs differ:" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
fi
echo "release-compare: $compared files, the same bytes (.buildinfo and .changes without Build-Date and the .buildinfo sums, SHA256SUMS without theirs)"
