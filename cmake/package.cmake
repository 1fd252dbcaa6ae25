# Builds the release packages into dist/: kvcal-VERSION-linux-x64.tar.gz (kvcal and kvcheck
# linked statically), kvcal-VERSION-windows-x64.zip and kvcal-VERSION-windows-x86.zip (kvcal.exe
# and kvcheck.exe for 64- and 32-bit Windows, cross-compiled with mingw-w64), each from its preset
# in CMakePresets.json (package-linux, windows, windows-x86: RelWithDebInfo, the optimisation
# every test run uses); the Windows builds' tests pass first (under wine), and the Linux programs
# are those of the sources whose tests the default build runs. The packed programs are stripped.
# Usage, from anywhere: cmake -P cmake/package.cmake
# kvcal-VERSION-dos.zip holds KVCAL.EXE, the DOS program of the dos preset, built with g++
# (cmake/dos.cmake; its tests under DOSBox are .ci/dos.sh's) and packed by
# cmake/dos_package.cmake.
# Set KVCAL_PACKAGE_SIDES (linux, windows, windows-x86, dos; e.g. -DKVCAL_PACKAGE_SIDES=linux before
# -P) to build only some; KVCAL_PACKAGE_TESTS=OFF packs the Windows builds without running their
# tests again (the caller has run them, as .ci/windows.sh does); KVCAL_WERROR=ON makes warnings
# errors in each build.
get_filename_component(source "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(dist "${source}/dist")
if(NOT DEFINED KVCAL_PACKAGE_SIDES)
  set(KVCAL_PACKAGE_SIDES linux windows windows-x86 dos)
endif()
if(NOT DEFINED KVCAL_PACKAGE_TESTS)
  set(KVCAL_PACKAGE_TESTS ON)
endif()
set(werror)
if(KVCAL_WERROR)
  set(werror -DKVCAL_WERROR=ON)
endif()
# The jobs: the processors this process may use (nproc counts those of its affinity), else all.
execute_process(COMMAND nproc OUTPUT_VARIABLE jobs OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE nproc_status ERROR_QUIET)
if(NOT nproc_status EQUAL 0 OR NOT jobs MATCHES "^[0-9]+$")
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
endif()

# The preset each side is built by, and the folder the preset builds in (its binaryDir).
set(preset_linux package-linux)
set(preset_windows windows)
set(preset_windows-x86 windows-x86)
set(preset_dos dos)
file(READ "${source}/CMakePresets.json" presets)
function(preset_folder preset out)
  string(JSON count LENGTH "${presets}" configurePresets)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name GET "${presets}" configurePresets ${i} name)
    if(name STREQUAL preset)
      string(JSON folder GET "${presets}" configurePresets ${i} binaryDir)
      string(REPLACE "\${sourceDir}" "${source}" folder "${folder}")
      set(${out} "${folder}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "package: no preset named ${preset} in CMakePresets.json")
endfunction()

function(step what)
  string(TIMESTAMP start "%s")
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${source}" RESULT_VARIABLE status)
  string(TIMESTAMP end "%s")
  math(EXPR seconds "${end} - ${start}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "package: ${what} failed (${status})")
  endif()
  message(STATUS "package: ${what}: ${seconds} s")
endfunction()

file(MAKE_DIRECTORY "${dist}")
foreach(side IN LISTS KVCAL_PACKAGE_SIDES)
  if(NOT DEFINED preset_${side})
    message(FATAL_ERROR "package: no side named ${side}")
  endif()
  set(preset ${preset_${side}})
  preset_folder(${preset} build)
  step("${side} configure" ${CMAKE_COMMAND} --preset ${preset} ${werror})
  step("${side} build" ${CMAKE_COMMAND} --build --preset ${preset} -j ${jobs})
  if(side STREQUAL "dos")
    file(STRINGS "${source}/CMakeLists.txt" project_line REGEX "^project\\(kvcal VERSION")
    string(REGEX REPLACE ".*VERSION ([0-9.]+).*" "\\1" version "${project_line}")
    step("dos package" ${CMAKE_COMMAND} -DSOURCE=${source} -DEXE=${build}/KVCAL.EXE
      -DVERSION=${version} -DWORK=${build}/package -DOUT=${dist}
      -P ${source}/cmake/dos_package.cmake)
    message(STATUS "package: dist/kvcal-${version}-dos.zip")
    continue()
  endif()
  if(KVCAL_PACKAGE_TESTS AND side MATCHES "^windows")
    step("${side} tests" ${CMAKE_CTEST_COMMAND} --preset ${preset} -j ${jobs})
  endif()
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
