# The body of the Windows toolchain files (mingw-w64-x86_64.cmake, mingw-w64-i686.cmake), which
# set KVCAL_MINGW_TRIPLE, CMAKE_SYSTEM_PROCESSOR and KVCAL_WINE_NAMES first. Debian's mingw-w64
# compilers are used in their -posix variants: GoogleTest needs their threads. Everything is linked
# statically, so kvcal.exe needs no DLL beyond the system's own. When wine is installed, it runs
# the .exe files for ctest, in a wine prefix kept inside the build tree.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${KVCAL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVCAL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KVCAL_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KVCAL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread go into the executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# wine as the emulator, through wine-run.sh (headless, quiet, its own prefix in the build tree).
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(KVCAL_WINE NAMES ${KVCAL_WINE_NAMES} HINTS /usr/lib/wine /usr/lib64/wine NO_CACHE)
  if(KVCAL_WINE)
    set(KVCAL_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "wine prefix for the tests")
    set(CMAKE_CROSSCOMPILING_EMULATOR
      sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${KVCAL_WINE} ${KVCAL_WINEPREFIX})
  endif()
endif()
