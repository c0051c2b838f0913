# GoogleTest for the tests. A native build takes Debian's package; a cross
# build has none for its compiler, and builds the sources Debian ships for
# that purpose (package googletest) with it instead. Either way the target
# FRUSTUM_GTEST_MAIN names the library to link, with its main.
function(frustum_find_gtest)
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest REQUIRED)
    set(FRUSTUM_GTEST_MAIN GTest::gtest_main PARENT_SCOPE)
    return()
  endif()
  # Where Debian puts the sources it ships to be built with a project.
  find_path(FRUSTUM_GTEST_SOURCE NAMES googletest/include/gtest/gtest.h PATHS /usr/src /usr/local/src
            PATH_SUFFIXES googletest NO_CMAKE_FIND_ROOT_PATH
            DOC "GoogleTest's sources, to build with the cross compiler")
  if(NOT FRUSTUM_GTEST_SOURCE)
    message(FATAL_ERROR "GoogleTest's sources were not found; install Debian's package googletest")
  endif()
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${FRUSTUM_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set(FRUSTUM_GTEST_MAIN gtest_main PARENT_SCOPE)
endfunction()
