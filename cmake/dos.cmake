# Toolchain for kvcal on MS-DOS: 386 code (-m16: 32-bit instructions in 16-bit segments) from
# Debian's g++ (with g++-multilib for the 32-bit headers) or clang, linked with binutils' ld by
# dos/kvcal.ld into an MZ program, KVCAL.EXE, with the project's own runtime over DOS (dos/).
#   cmake -S . -B build-dos -DCMAKE_TOOLCHAIN_FILE=cmake/dos.cmake [-DKVCAL_DOS_COMPILER=clang++]
#   cmake --build build-dos --target kvcal
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(KVCAL_DOS ON CACHE BOOL "Build the DOS program" FORCE)
set(KVCAL_DOS_COMPILER g++ CACHE STRING "The compiler for the DOS program: g++ or clang++")
set(CMAKE_CXX_COMPILER ${KVCAL_DOS_COMPILER})
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# What a DOS build has: one thread, no exceptions, small buffers, no test programs.
set(KVCAL_THREADS OFF CACHE BOOL "" FORCE)
set(KVCAL_EXCEPTIONS OFF CACHE BOOL "" FORCE)
set(KVCAL_SMALL_MEMORY ON CACHE BOOL "" FORCE)
set(KVCAL_TESTS OFF CACHE BOOL "" FORCE)

# Code for a 386 in 16-bit segments; nothing of a hosted system's (no exceptions, no unwinding
# tables, no stack protector, no vector registers, no thread-safe statics). The string
# instructions are the runtime's own; loops are never turned into calls of memcpy and memset
# inside them.
set(kvcal_dos_flags "-m16 -march=i386 -ffreestanding -fno-exceptions -fno-rtti \
-fno-threadsafe-statics -fno-pic -fno-asynchronous-unwind-tables -fno-unwind-tables \
-fno-stack-protector -mno-sse -mno-mmx -mregparm=3 -ffunction-sections -fdata-sections \
-fno-builtin-malloc")
set(kvcal_dos_link_flags "-nostdlib -static -Wl,--gc-sections -Wl,--no-check-sections -Wl,--build-id=none")
if(KVCAL_DOS_COMPILER MATCHES "clang")
  string(APPEND kvcal_dos_link_flags " -fuse-ld=bfd")
else()
  string(APPEND kvcal_dos_flags " -fno-tree-loop-distribute-patterns")
endif()
set(CMAKE_CXX_FLAGS_INIT "${kvcal_dos_flags}")
# Small code in every build type: the code segment has 64 KB.
foreach(type RELEASE RELWITHDEBINFO MINSIZEREL)
  set(CMAKE_CXX_FLAGS_${type} "-Os -DNDEBUG" CACHE STRING "" FORCE)
endforeach()
set(CMAKE_EXE_LINKER_FLAGS_INIT "${kvcal_dos_link_flags}")
