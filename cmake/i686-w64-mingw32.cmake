# Cross build for 32-bit Windows on x86 with Debian's MinGW-w64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(FRUSTUM_MINGW_PREFIX i686-w64-mingw32)
# The POSIX thread model: GoogleTest needs std::mutex, which the win32 model
# of this compiler lacks. The thread library is linked statically like the rest.
set(CMAKE_C_COMPILER ${FRUSTUM_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FRUSTUM_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${FRUSTUM_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FRUSTUM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes go into the program, so it needs no DLL but the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Tests built here run under Wine.
find_program(FRUSTUM_WINE wine)
if(FRUSTUM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${FRUSTUM_WINE})
endif()
