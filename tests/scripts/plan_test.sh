#!/usr/bin/env bash
# The plans of ./run.sh and ./test.sh for an amd64 and a 64-bit ARM machine
# of each Debian release: what each installs, which architectures it adds,
# what it builds and what it leaves out. Printing a plan installs, builds and starts nothing: every
# tool that would is replaced by one that notes the call, and none may be
# called.
#
#   plan_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

mkdir "$work/bin"
for tool in apt-get apt sudo dpkg dpkg-query cmake ctest Xvfb wineboot wineserver; do
    cat >"$work/bin/$tool" <<TOOL
#!/bin/sh
# The machine's architecture is read, as the scripts choose by it.
[ "\$*" = --print-architecture ] && [ -n "\${FAKE_ARCH:-}" ] && { echo "\$FAKE_ARCH"; exit 0; }
echo "$tool \$*" >>"$work/calls"
exit 1
TOOL
    chmod +x "$work/bin/$tool"
done

# Prints the plan of SCRIPT on a machine of ARCH (through dpkg, or through
# FRUSTUM_ARCH when OVERRIDE is set).
plan() {
    local script=$1 arch=$2 how=$3
    shift 3
    if [ "$how" = override ]; then
        env -u FAKE_ARCH FRUSTUM_ARCH="$arch" PATH="$work/bin:$PATH" "$source_dir/$script" --plan "$@" 2>&1 </dev/null
    else
        env -u FRUSTUM_ARCH FAKE_ARCH="$arch" PATH="$work/bin:$PATH" "$source_dir/$script" --plan "$@" 2>&1 </dev/null
    fi
}
has() { grep -qE -- "$2" <<<"$1"; }
# The packages of a plan, one a line.
packages() { sed -n 's/^packages: //p' <<<"$1" | tr ' ' '\n'; }

# --plan wherever it stands among run.sh's arguments: a plan, and only that.
for arguments in "--plan --web" "--web --plan" "-platform xcb --plan"; do
    # shellcheck disable=SC2086 # the arguments are words on purpose
    run=$(env -u FRUSTUM_ARCH FAKE_ARCH=amd64 PATH="$work/bin:$PATH" "$source_dir/run.sh" $arguments 2>&1 </dev/null) ||
        fail "./run.sh $arguments failed: $run"
    preset=program
    [[ " $arguments " != *" --web "* ]] || preset=web
    has "$run" "^builds: the preset $preset, target frustum$" || fail "./run.sh $arguments does not plan the $preset build"
done
echo "run.sh plans with --plan anywhere among its arguments"

for how in dpkg override; do
    for arch in amd64 arm64; do
        what="$arch ($how)"
        run=$(plan run.sh "$arch" "$how") || fail "$what: ./run.sh --plan failed: $run"
        has "$run" "^frustum: plan for $arch$" || fail "$what: ./run.sh does not plan for $arch"
        # The program alone: no test or benchmark library, no other
        # architecture, no cross compiler or emulator.
        bad=$(packages "$run" | grep -E ':|gtest|googletest|benchmark|wine|mingw|aarch64|qemu|xvfb|chromium' || true)
        [ -z "$bad" ] || fail "$what: ./run.sh would install what the program does not need: $bad"
        for needed in cmake g++ qt6-base-dev qt6-qpa-plugins; do
            packages "$run" | grep -qx "$needed" || fail "$what: ./run.sh would not install $needed"
        done
        has "$run" '^architectures added: none$' || fail "$what: ./run.sh would add an architecture"
        has "$run" '^builds: the preset program, target frustum$' || fail "$what: ./run.sh builds another preset"

        test=$(plan test.sh "$arch" "$how") || fail "$what: ./test.sh --plan failed: $test"
        has "$test" "^frustum: plan for $arch$" || fail "$what: ./test.sh does not plan for $arch"
        for needed in libgtest-dev xvfb lintian emscripten chromium; do
            packages "$test" | grep -qx "$needed" || fail "$what: ./test.sh would not install $needed"
        done
        if [ "$arch" = amd64 ]; then
            has "$test" '^architectures added: arm64 i386$' || fail "$what: ./test.sh does not add arm64 and i386"
            for needed in wine32:i386 qt6-base-dev:arm64 qt6-qpa-plugins:arm64 qemu-user g++-aarch64-linux-gnu \
                g++-mingw-w64-i686; do
                packages "$test" | grep -qx "$needed" || fail "$what: ./test.sh would not install $needed"
            done
            has "$test" '^presets: linux sanitize clang web linux-arm64 windows-x86$' || fail "$what: ./test.sh runs other presets"
            ! has "$test" 'leaves out' || fail "$what: ./test.sh leaves something out on amd64"
        else
            has "$test" '^architectures added: none$' || fail "$what: ./test.sh would add an architecture on arm64"
            bad=$(packages "$test" | grep -E ':|wine|mingw|aarch64|qemu' || true)
            [ -z "$bad" ] || fail "$what: ./test.sh would install what needs amd64: $bad"
            has "$test" '^presets: linux sanitize clang web$' || fail "$what: ./test.sh runs other presets"
            for preset in windows-x86 linux-arm64; do
                [ "$(grep -c "^frustum: leaves out $preset: ." <<<"$test")" -eq 1 ] ||
                    fail "$what: ./test.sh does not say once why it leaves out $preset"
            done
        fi
        echo "$what: run.sh $(packages "$run" | wc -l) packages; test.sh $(packages "$test" | wc -l) packages," \
            "$(sed -n 's/^presets: //p' <<<"$test")"
    done
done

# The release a plan is for: this machine's own, or the one FRUSTUM_RELEASE
# names, by its code name or its number.
own=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
for entry in "|$own" "bookworm|Debian 12 (bookworm)" "12|Debian 12 (bookworm)" "trixie|Debian 13 (trixie)" \
    "13|Debian 13 (trixie)"; do
    IFS='|' read -r release says <<<"$entry"
    for script in run.sh test.sh; do
        output=$(FRUSTUM_RELEASE=$release plan "$script" amd64 dpkg) || fail "$script for '$release': $output"
        grep '^release: ' <<<"$output" | grep -qF "$says" || fail "$script for '${release:-this machine}' does not plan for $says"
        # The tests at fractional scales on Wayland need Debian 13's Qt.
        [ "$script" = test.sh ] || continue
        wanted=$(grep '^release: ' <<<"$output" | grep -qF bookworm || echo "sway grim wtype")
        found=$(packages "$output" | grep -xE 'sway|grim|wtype' | paste -sd ' ')
        [ "$found" = "$wanted" ] || fail "test.sh for '${release:-this machine}' installs '$found' for the scale tests"
        # The release's own clang, with its fuzzer and coverage tools.
        clang=$(grep '^release: ' <<<"$output" | grep -qF bookworm && echo 14 || echo 19)
        for needed in clang-$clang libfuzzer-$clang-dev libclang-rt-$clang-dev llvm-$clang; do
            packages "$output" | grep -qx "$needed" || fail "test.sh for '${release:-this machine}' would not install $needed"
        done
    done
done
echo "each plan names its release"

# A machine the scripts do not know: one line, and a status that is not 0.
for entry in "riscv64|" "amd64|forky"; do
    IFS='|' read -r arch release <<<"$entry"
    for script in run.sh test.sh; do
        status=0
        output=$(FRUSTUM_RELEASE=$release plan "$script" "$arch" dpkg) || status=$?
        if [ "$status" -eq 0 ] || [ "$(grep -c . <<<"$output")" -ne 1 ] || ! has "$output" "not '${release:-$arch}'"; then
            fail "$script on $arch ${release:-}: status $status, '$output'"
        fi
    done
done
# The scripts that make a fresh system of a release refuse another release
# in one line too, before they make or download anything.
for script in tools/fresh-system.sh tools/download-sizes.sh; do
    status=0
    output=$(env -u FRUSTUM_ARCH FAKE_ARCH=amd64 PATH="$work/bin:$PATH" "$source_dir/$script" forky 2>&1 </dev/null) ||
        status=$?
    if [ "$status" -eq 0 ] || [ "$(grep -c . <<<"$output")" -ne 1 ] || ! has "$output" "not 'forky'"; then
        fail "$script forky: status $status, '$output'"
    fi
done
echo "an unknown architecture or release is refused in one line"

if [ -s "$work/calls" ]; then
    fail "printing a plan called tools that change or build: $(paste -sd ';' "$work/calls")"
fi
[ "$failed" -eq 0 ] && echo "plan test passed"
exit "$failed"
