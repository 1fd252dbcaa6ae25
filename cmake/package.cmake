# Builds the release packages into dist/: kvcal-VERSION-linux-x64.tar.gz (kvcal and kvcheck
# linked statically), kvcal-VERSION-windows-x64.zip and kvcal-VERSION-windows-x86.zip (kvcal.exe
# and kvcheck.exe for 64- and 32-bit Windows, cross-compiled with mingw-w64), each from a
# RelWithDebInfo build, the optimisation every test run uses, whose tests pass first (the Windows
# ones under wine); the packed programs are stripped.
# Usage, from anywhere: cmake -P cmake/package.cmake
# kvcal-VERSION-dos.zip holds KVCAL.EXE, the DOS program, built with g++ (cmake/dos.cmake; its
# tests under DOSBox are .ci/dos.sh's) and packed by cmake/dos_package.cmake.
# Set KVCAL_PACKAGE_SIDES (linux, windows, windows-x86, dos; e.g. -DKVCAL_PACKAGE_SIDES=linux before
# -P) to build only some.
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(dist "${source}/dist")
if(NOT DEFINED KVCAL_PACKAGE_SIDES)
  set(KVCAL_PACKAGE_SIDES linux windows windows-x86 dos)
endif()
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)

function(step what)
  string(TIMESTAMP start "%s")
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  string(TIMESTAMP end "%s")
  math(EXPR seconds "${end} - ${start}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "package: ${what} failed (${status})")
  endif()
  message(STATUS "package: ${what}: ${seconds} s")
endfunction()

file(MAKE_DIRECTORY "${dist}")
foreach(side IN LISTS KVCAL_PACKAGE_SIDES)
  set(build "${source}/build-package-${side}")
  if(side STREQUAL "dos")
    file(STRINGS "${source}/CMakeLists.txt" project_line REGEX "^project\\(kvcal VERSION")
    string(REGEX REPLACE ".*VERSION ([0-9.]+).*" "\\1" version "${project_line}")
    step("dos configure" ${CMAKE_COMMAND} -S "${source}" -B "${build}"
      -DCMAKE_TOOLCHAIN_FILE=${source}/cmake/dos.cmake -DCMAKE_BUILD_TYPE=Release)
    step("dos build" ${CMAKE_COMMAND} --build "${build}" --target kvcal -j ${jobs})
    step("dos package" ${CMAKE_COMMAND} -DSOURCE=${source} -DEXE=${build}/KVCAL.EXE
      -DVERSION=${version} -DWORK=${build}/package -DOUT=${dist}
      -P ${source}/cmake/dos_package.cmake)
    message(STATUS "package: dist/kvcal-${version}-dos.zip")
    continue()
  endif()
  if(side STREQUAL "windows")
    set(options "-DCMAKE_TOOLCHAIN_FILE=${source}/cmake/mingw-w64-x86_64.cmake")
  elseif(side STREQUAL "windows-x86")
    set(options "-DCMAKE_TOOLCHAIN_FILE=${source}/cmake/mingw-w64-i686.cmake")
  elseif(side STREQUAL "linux")
    set(options -DKVCAL_STATIC=ON -DKVCAL_PACKAGE_FOLDER=ON)
  else()
    message(FATAL_ERROR "package: no side named ${side}")
  endif()
  step("${side} configure" ${CMAKE_COMMAND} -S "${source}" -B "${build}"
    -DCMAKE_BUILD_TYPE=RelWithDebInfo ${options})
  step("${side} build" ${CMAKE_COMMAND} --build "${build}" -j ${jobs})
  step("${side} tests" ${CMAKE_CTEST_COMMAND} --test-dir "${build}" -j ${jobs} --output-on-failure)
  file(GLOB old "${build}/kvcal-*.zip" "${build}/kvcal-*.tar.gz")
  if(old)
    file(REMOVE ${old})
  endif()
  step("${side} package" ${CMAKE_CPACK_COMMAND} --config "${build}/CPackConfig.cmake" -B "${build}")
  file(GLOB made "${build}/kvcal-*.zip" "${build}/kvcal-*.tar.gz")
  file(COPY ${made} DESTINATION "${dist}")
  foreach(archive IN LISTS made)
    get_filename_component(name "${archive}" NAME)
    message(STATUS "package: dist/${name}")
  endforeach()
endforeach()
