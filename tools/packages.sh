# The Debian packages each command needs; sourced by run.sh and test.sh.
# shellcheck shell=bash
FRUSTUM_BUILD_PACKAGES=(cmake ninja-build g++ libgtest-dev libbenchmark-dev libx11-dev qt6-base-dev qt6-qpa-plugins qt6-wayland fonts-dejavu-core)
FRUSTUM_WEB_PACKAGES=(cmake ninja-build emscripten libboost-dev nodejs python3)
FRUSTUM_TEST_PACKAGES=(
    "${FRUSTUM_BUILD_PACKAGES[@]}"
    xvfb xdotool x11-utils x11-apps imagemagick file icoutils desktop-file-utils dpkg-dev valgrind
    g++-mingw-w64-i686 binutils-mingw-w64-i686 googletest wine wine32:i386
    weston at-spi2-core python3-pyatspi dbus lintian appstream gnuplot-nox
    "${FRUSTUM_WEB_PACKAGES[@]}" g++-aarch64-linux-gnu qemu-user chromium chromium-driver python3-selenium
    firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0
)
