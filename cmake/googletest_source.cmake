# GoogleTest for a cross build: Debian's libgtest-dev holds libraries for the build machine only,
# so the sources it ships (package googletest, /usr/src/googletest) are built for the target
# instead. They define the same GTest::gtest and GTest::gtest_main targets as find_package(GTest).
set(KVCAL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
if(NOT EXISTS "${KVCAL_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest sources in ${KVCAL_GOOGLETEST_SOURCE}: apt-get install googletest")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory("${KVCAL_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
