# Cross build for 64-bit ARM Linux with Debian's aarch64 cross compiler,
# against the arm64 libraries that Debian installs beside the machine's own
# (multiarch: qt6-base-dev:arm64 and qt6-qpa-plugins:arm64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(FRUSTUM_CROSS_PREFIX aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${FRUSTUM_CROSS_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${FRUSTUM_CROSS_PREFIX}-g++)
# The package's program is stripped by the strip that reads ARM code.
set(CMAKE_STRIP ${FRUSTUM_CROSS_PREFIX}-strip CACHE FILEPATH "")

# Libraries and packages come from the multiarch folders under /usr; the
# tools the build runs (moc, rcc) are the machine's own.
set(CMAKE_LIBRARY_ARCHITECTURE ${FRUSTUM_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# What the build and CTest run of ours runs under qemu, whose -L / lets the
# ARM loader find the arm64 libraries where Debian put them.
find_program(FRUSTUM_QEMU qemu-aarch64)
if(FRUSTUM_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FRUSTUM_QEMU} -L /)
endif()
