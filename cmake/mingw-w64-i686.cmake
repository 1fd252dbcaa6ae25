# Cross-compiles kvcal for 32-bit Windows with Debian's mingw-w64 compilers (package
# g++-mingw-w64-i686-posix); ctest runs the tests under 32-bit wine (package wine32:i386, in a
# 32-bit prefix of its own; cmake/mingw-w64.cmake).
#
#   cmake -S . -B build-windows-x86 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
set(KVCAL_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KVCAL_WINE_NAMES wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
