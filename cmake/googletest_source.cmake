# GoogleTest for a cross build or a build without threads: Debian's libgtest-dev holds libraries
# for the build machine only, built with threads, so the sources it ships (package googletest,
# /usr/src/googletest) are built for the target instead. They define the same GTest::gtest and
# GTest::gtest_main targets as find_package(GTest).
set(KVCAL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
if(NOT EXISTS "${KVCAL_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest sources in ${KVCAL_GOOGLETEST_SOURCE}: apt-get install googletest")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
# Without threads GoogleTest is built without its locks, and the tests include its headers so
# too (the library and the tests must agree on it).
if(KVCAL_THREADS)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
else()
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory("${KVCAL_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
if(NOT KVCAL_THREADS)
  target_compile_definitions(gtest INTERFACE GTEST_HAS_PTHREAD=0)
endif()
