# The DOS program: kvcal linked by dos/kvcal.ld and turned into KVCAL.EXE, an MZ program, with
# the room each of its two 64 KB segments has left printed (and a build that fails when the code
# outgrows its segment or the static data leave the heap too little: the linker script's checks).
# Every data address is an offset in the one data segment, so the string instructions' 16-bit
# SI, DI and CX (the compiler's and the runtime's) reach all of it.
add_executable(kvcal app/main_dos.cc)
target_link_libraries(kvcal PRIVATE kvcal_core)
target_link_options(kvcal PRIVATE -T ${CMAKE_CURRENT_SOURCE_DIR}/dos/kvcal.ld)
set_target_properties(kvcal PROPERTIES LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/dos/kvcal.ld)
find_program(KVCAL_OBJCOPY NAMES objcopy REQUIRED)
find_program(KVCAL_NM NAMES nm REQUIRED)
add_custom_command(TARGET kvcal POST_BUILD
  COMMAND ${KVCAL_OBJCOPY} -O binary $<TARGET_FILE:kvcal> ${CMAKE_CURRENT_BINARY_DIR}/KVCAL.EXE
  COMMAND ${CMAKE_COMMAND} -DELF=$<TARGET_FILE:kvcal> -DNM=${KVCAL_NM}
    -DEXE=${CMAKE_CURRENT_BINARY_DIR}/KVCAL.EXE -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/dos_room.cmake
  BYPRODUCTS ${CMAKE_CURRENT_BINARY_DIR}/KVCAL.EXE
  VERBATIM)
