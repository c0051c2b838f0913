# The Debian packages each command needs, chosen by the machine's
# architecture; sourced by run.sh, test.sh and bench/run.sh. FRUSTUM_ARCH
# overrides the architecture, to print another machine's plan.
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

# The program alone, as ./run.sh builds it.
FRUSTUM_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-wayland fonts-dejavu-core)
FRUSTUM_WEB_PACKAGES=(cmake ninja-build emscripten libboost-dev nodejs python3)
# The tests and the benchmarks of the native build.
FRUSTUM_TEST_PACKAGES=(
    "${FRUSTUM_BUILD_PACKAGES[@]}" libgtest-dev libbenchmark-dev libx11-dev
    xvfb xdotool x11-utils x11-apps imagemagick file icoutils desktop-file-utils dpkg-dev valgrind
    weston at-spi2-core python3-pyatspi dbus lintian appstream gnuplot-nox jq
    "${FRUSTUM_WEB_PACKAGES[@]}" chromium chromium-driver python3-selenium
    firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0
)
# Built on amd64 for other machines, each building GoogleTest from its
# sources: 32-bit Windows, run under Wine, whose 32-bit part is i386's; and
# 64-bit ARM Linux against Debian's arm64 libraries, run under qemu.
FRUSTUM_WINDOWS_PACKAGES=(googletest g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386)
FRUSTUM_ARM64_PACKAGES=(googletest g++-aarch64-linux-gnu qemu-user qt6-base-dev:arm64 qt6-qpa-plugins:arm64
    qt6-wayland:arm64)
if [ "$FRUSTUM_ARCH" = amd64 ]; then
    FRUSTUM_TEST_PACKAGES+=("${FRUSTUM_WINDOWS_PACKAGES[@]}" "${FRUSTUM_ARM64_PACKAGES[@]}")
fi

# The Wayland compositor, screenshot tool and keyboard of the tests at
# fractional scales, printed where Qt's Wayland plugin takes such a scale
# (6.5 and later): the Qt installed, or else the one apt would install.
frustum_scale_packages() {
    local policy version
    policy=$(apt-cache policy libqt6gui6 2>/dev/null || true)
    version=$(sed -n 's/^ *Installed: \([0-9]\)/\1/p' <<<"$policy" | head -n 1)
    [ -n "$version" ] || version=$(sed -n 's/^ *Candidate: \([0-9]\)/\1/p' <<<"$policy" | head -n 1)
    [[ $version =~ ^([0-9]+)\.([0-9]+) ]] || return 0
    if [ "${BASH_REMATCH[1]}" -gt 6 ] || { [ "${BASH_REMATCH[1]}" -eq 6 ] && [ "${BASH_REMATCH[2]}" -ge 5 ]; }; then
        echo sway grim wtype
    fi
}
read -r -a FRUSTUM_SCALE_PACKAGES <<<"$(frustum_scale_packages)"
FRUSTUM_TEST_PACKAGES+=(${FRUSTUM_SCALE_PACKAGES[@]+"${FRUSTUM_SCALE_PACKAGES[@]}"})
