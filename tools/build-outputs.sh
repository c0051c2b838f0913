# The Windows program and the page's site built from a source tree as the
# presets build them, with no tests and no benchmarks, each in a build
# folder of its own; and the first line of the version of the C++ compiler
# a build folder used. Sourced by tools/release.sh, inside or outside a
# minimal system, and by tests/e2e/two_clones_test.sh.
# shellcheck shell=bash

frustum_build_jobs() { # as many compilers as cores, up to 8: the machine may be shared
    local jobs
    jobs=$(nproc)
    [ "$jobs" -le 8 ] || jobs=8
    echo "$jobs"
}

frustum_build_exe() { # SOURCE BUILD
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$1/cmake/i686-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DFRUSTUM_TESTS=OFF -DFRUSTUM_BENCH=OFF &&
        cmake --build "$2" --target frustum -j "$(frustum_build_jobs)"
}

frustum_build_site() { # SOURCE BUILD
    NODE_PATH=/usr/share/nodejs cmake -S "$1" -B "$2" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-Oz -DNDEBUG" -DFRUSTUM_TESTS=OFF -DFRUSTUM_BENCH=OFF &&
        NODE_PATH=/usr/share/nodejs cmake --build "$2" --target frustum site_worker -j "$(frustum_build_jobs)"
}

# The compiler CMake found for the build folder, not whichever is first on
# PATH: the Windows build uses MinGW-w64's POSIX-thread g++.
frustum_build_compiler() { # BUILD
    local compiler
    compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$1"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -n 1)
    [ -n "$compiler" ] || return 1
    "$compiler" --version 2>/dev/null | head -n 1
}
