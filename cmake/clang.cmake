# Clang of this machine's Debian release, as tools/packages.sh installs it:
# 19 on Debian 13, 14 on Debian 12.
find_program(FRUSTUM_CLANGXX NAMES clang++-19 clang++-14 REQUIRED
             DOC "clang++ of this Debian release; install the package tools/packages.sh names")
set(CMAKE_CXX_COMPILER ${FRUSTUM_CLANGXX})
