#!/usr/bin/env bash
# Two clones of one commit, at paths of different lengths, built with the
# same compilers, give the same bytes: every file of the page's site, and
# frustum.exe. Names each file that differs or is only on one side.
#
#   two_clones_test.sh SOURCE_DIR [COMMIT]    (COMMIT: HEAD of SOURCE_DIR)
set -euo pipefail
source=$1
commit=$(git -C "$source" rev-parse --verify "${2:-HEAD}^{commit}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clones=("$work/one" "$work/the-second-clone/of-the-same-commit")
emscripten=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
for clone in "${clones[@]}"; do
    git clone --quiet --no-checkout "$source" "$clone"
    git -C "$clone" checkout --quiet --detach "$commit"
    # Only the targets compared, as the presets build them.
    NODE_PATH=/usr/share/nodejs cmake -S "$clone" -B "$clone/build/web" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$emscripten" \
        -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-Oz -DNDEBUG" -DFRUSTUM_TESTS=OFF -DFRUSTUM_BENCH=OFF \
        >/dev/null
    NODE_PATH=/usr/share/nodejs cmake --build "$clone/build/web" --target frustum site_worker >/dev/null
    cmake -S "$clone" -B "$clone/build/windows-x86" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$clone/cmake/i686-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release -DFRUSTUM_TESTS=OFF \
        -DFRUSTUM_BENCH=OFF >/dev/null
    cmake --build "$clone/build/windows-x86" --target frustum >/dev/null
done

one=${clones[0]} two=${clones[1]}
files() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
differ=()
while read -r side file; do
    differ+=("build/web/site/$file (only in the $side clone)")
done < <(LC_ALL=C comm -3 <(files "$one/build/web/site") <(files "$two/build/web/site") |
    sed -e 's/^\t/second /' -e 't' -e 's/^/first /')
compared=0
while read -r file; do
    compared=$((compared + 1))
    cmp -s "$one/build/web/site/$file" "$two/build/web/site/$file" || differ+=("build/web/site/$file")
done < <(LC_ALL=C comm -12 <(files "$one/build/web/site") <(files "$two/build/web/site"))
[ "$compared" -gt 0 ] || differ+=("build/web/site/ (no file built)")
cmp -s "$one/build/windows-x86/app/frustum.exe" "$two/build/windows-x86/app/frustum.exe" ||
    differ+=("build/windows-x86/app/frustum.exe")

if [ "${#differ[@]}" -gt 0 ]; then
    echo "FAIL: two clones of ${commit:0:12} differ in:" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
fi
echo "two clones of ${commit:0:12} give the same bytes: $compared files of the site and frustum.exe"
