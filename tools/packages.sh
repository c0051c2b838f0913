# The Debian packages each command needs, chosen by the machine's
# architecture and its Debian release; sourced by run.sh, test.sh and
# bench/run.sh. FRUSTUM_ARCH and FRUSTUM_RELEASE (a code name) override
# them, to print another machine's plan.
# shellcheck shell=bash
FRUSTUM_ARCH=${FRUSTUM_ARCH:-$(dpkg --print-architecture)}
export FRUSTUM_ARCH
case $FRUSTUM_ARCH in
amd64 | arm64) ;;
*)
    echo "frustum: the scripts know the architectures amd64 and arm64, not '$FRUSTUM_ARCH'" >&2
    return 2
    ;;
esac
# shellcheck source=tools/debian.sh
source "$(dirname "${BASH_SOURCE[0]}")/debian.sh"
frustum_release "${FRUSTUM_RELEASE:-$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release 2>/dev/null)}" || return 2
FRUSTUM_RELEASE=$frustum_release
export FRUSTUM_RELEASE

# The program alone, as ./run.sh builds it.
FRUSTUM_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-wayland fonts-dejavu-core)
FRUSTUM_WEB_PACKAGES=(cmake ninja-build emscripten nodejs python3)
# The tests and the benchmarks of the native build.
FRUSTUM_TEST_PACKAGES=(
    "${FRUSTUM_BUILD_PACKAGES[@]}" libgtest-dev libx11-dev
    xvfb xdotool x11-utils x11-apps imagemagick file icoutils desktop-file-utils dpkg-dev debhelper valgrind
    weston at-spi2-core python3-pyatspi dbus lintian appstream gnuplot-nox jq
    "${FRUSTUM_WEB_PACKAGES[@]}" chromium chromium-driver python3-selenium
    firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0
)
# Clang of the release, its fuzzer and its coverage tools, for the layer and
# the core built with clang and the layer's fuzz target.
FRUSTUM_CLANG_VERSION=19
[ "$FRUSTUM_RELEASE" != bookworm ] || FRUSTUM_CLANG_VERSION=14
FRUSTUM_CLANG_PACKAGES=(clang-$FRUSTUM_CLANG_VERSION libclang-rt-$FRUSTUM_CLANG_VERSION-dev
    libfuzzer-$FRUSTUM_CLANG_VERSION-dev llvm-$FRUSTUM_CLANG_VERSION)
FRUSTUM_TEST_PACKAGES+=("${FRUSTUM_CLANG_PACKAGES[@]}")
# Built on amd64 for other machines, each building GoogleTest from its
# sources: 32-bit Windows, run under Wine, whose 32-bit part is i386's; and
# 64-bit ARM Linux against Debian's arm64 libraries, run under qemu.
FRUSTUM_WINDOWS_PACKAGES=(googletest g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386)
FRUSTUM_ARM64_PACKAGES=(googletest g++-aarch64-linux-gnu crossbuild-essential-arm64 qemu-user qt6-base-dev:arm64 qt6-qpa-plugins:arm64
    qt6-wayland:arm64)
if [ "$FRUSTUM_ARCH" = amd64 ]; then
    FRUSTUM_TEST_PACKAGES+=("${FRUSTUM_WINDOWS_PACKAGES[@]}" "${FRUSTUM_ARM64_PACKAGES[@]}")
fi

# The Wayland compositor, screenshot tool and keyboard of the tests at
# fractional scales, which Qt's Wayland plugin takes from 6.5 on: Debian 13's
# Qt (6.8), not Debian 12's (6.4), where those tests say why they are left out.
FRUSTUM_SCALE_PACKAGES=()
[ "$FRUSTUM_RELEASE" = bookworm ] || FRUSTUM_SCALE_PACKAGES=(sway grim wtype)
FRUSTUM_TEST_PACKAGES+=(${FRUSTUM_SCALE_PACKAGES[@]+"${FRUSTUM_SCALE_PACKAGES[@]}"})

# frustum_plan LAST PACKAGES...: the plan that ./run.sh and ./test.sh print
# with --plan: the machine and release, what would be installed of
# PACKAGES, and then LAST, what would be built or run.
frustum_plan() {
    echo "frustum: plan for $FRUSTUM_ARCH"
    echo "release: $frustum_release_title"
    "$(dirname "${BASH_SOURCE[0]}")/ensure-packages.sh" --plan "${@:2}"
    echo "$1"
}
