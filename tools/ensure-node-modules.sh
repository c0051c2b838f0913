#!/usr/bin/env bash
# Installs the page tests' node modules (puppeteer-core, which drives
# Firefox) into build/node at the versions of the lock file kept in
# tests/web/node, without any browser download: the browsers are Debian's.
# Safe to run again: it installs nothing when the lock file is unchanged.
set -euo pipefail
cd "$(dirname "$0")/.."
source=tests/web/node
into=build/node
if [ -f "$into/node_modules/.package-lock.json" ] && cmp -s "$source/package-lock.json" "$into/package-lock.json"; then
    exit 0
fi
# Debian's nodejs comes without npm; a node of another origin may bring its own.
command -v npm >/dev/null || tools/ensure-packages.sh npm
mkdir -p "$into"
cp "$source/package.json" "$source/package-lock.json" "$into/"
echo "frustum: installing the page tests' node modules" >&2
(cd "$into" && PUPPETEER_SKIP_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_DOWNLOAD=1 PUPPETEER_SKIP_CHROME_HEADLESS_SHELL_DOWNLOAD=1 \
    PUPPETEER_SKIP_FIREFOX_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null)
