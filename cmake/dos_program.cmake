# The DOS program: kvcal linked by dos/kvcal.ld and turned into KVCAL.EXE, an MZ program, with
# the room each of its segments has left printed (and a build that fails when a code segment
# outgrows its 64 KB, when the static data leave the heap too little, or when code of one code
# segment calls or jumps into the other but through a thunk: the linker script's checks).
# Every data address is an offset in the one data segment, so the string instructions' 16-bit
# SI, DI and CX (the compiler's and the runtime's) reach all of it.
#
# Its code lies in two segments: the far sources (kvcal_far_sources, with the coprocessor's
# mathematical functions) in the second, everything else in the first; cmake/dos_far.cmake joins
# the far objects into kvcal_far.o and makes the thunks of the calls between the two. To put more
# code in the far segment, add its sources to kvcal_far_sources (CMakeLists.txt).
add_library(kvcal_far OBJECT ${kvcal_far_sources} dos/math.cc)
target_link_libraries(kvcal_far PRIVATE kvcal_core)
find_program(KVCAL_LD NAMES ld.bfd ld REQUIRED)
find_program(KVCAL_OBJCOPY NAMES objcopy REQUIRED)
find_program(KVCAL_NM NAMES nm REQUIRED)
set(far ${CMAKE_CURRENT_BINARY_DIR}/far)
add_custom_command(OUTPUT ${far}/kvcal_far.o ${far}/far_thunks.cc
  COMMAND ${CMAKE_COMMAND} -DLD=${KVCAL_LD} -DOBJCOPY=${KVCAL_OBJCOPY} -DNM=${KVCAL_NM}
    "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:kvcal_far>,|>" -DLIBRARY=$<TARGET_FILE:kvcal_core>
    -DOUT=${far} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/dos_far.cmake
  DEPENDS kvcal_far $<TARGET_OBJECTS:kvcal_far> kvcal_core ${CMAKE_CURRENT_SOURCE_DIR}/cmake/dos_far.cmake
  VERBATIM)
set_source_files_properties(${far}/kvcal_far.o PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)

# Without a coprocessor the program runs everything but the almanac's theory: no other object may
# hold an instruction of one.
find_program(KVCAL_OBJDUMP NAMES objdump REQUIRED)
set(kvcal_coprocessor_allowed ${kvcal_theory_sources} dos/math.cc dos/start.cc
  generated/almanac/almanac_table.cc)
add_custom_command(OUTPUT ${far}/no_coprocessor.stamp
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${KVCAL_OBJDUMP}
    "-DOBJECTS=$<JOIN:$<TARGET_OBJECTS:kvcal_core>;$<TARGET_OBJECTS:kvcal_app>;$<TARGET_OBJECTS:kvcal_far>,|>"
    "-DALLOWED=$<JOIN:${kvcal_coprocessor_allowed},|>" -DSTAMP=${far}/no_coprocessor.stamp
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/dos_no_coprocessor.cmake
  DEPENDS kvcal_core kvcal_app kvcal_far $<TARGET_OBJECTS:kvcal_core> $<TARGET_OBJECTS:kvcal_app>
    $<TARGET_OBJECTS:kvcal_far>
    ${CMAKE_CURRENT_SOURCE_DIR}/cmake/dos_no_coprocessor.cmake
  VERBATIM)
add_custom_target(kvcal_no_coprocessor DEPENDS ${far}/no_coprocessor.stamp)

add_executable(kvcal app/main_dos.cc ${far}/far_thunks.cc ${far}/kvcal_far.o)
target_link_libraries(kvcal PRIVATE kvcal_app)
target_link_options(kvcal PRIVATE -T ${CMAKE_CURRENT_SOURCE_DIR}/dos/kvcal.ld)
set_target_properties(kvcal PROPERTIES LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/dos/kvcal.ld)
add_dependencies(kvcal kvcal_no_coprocessor)
add_custom_command(TARGET kvcal POST_BUILD
  COMMAND ${KVCAL_OBJCOPY} -O binary $<TARGET_FILE:kvcal> ${CMAKE_CURRENT_BINARY_DIR}/KVCAL.EXE
  COMMAND ${CMAKE_COMMAND} -DELF=$<TARGET_FILE:kvcal> -DNM=${KVCAL_NM}
    -DEXE=${CMAKE_CURRENT_BINARY_DIR}/KVCAL.EXE -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/dos_room.cmake
  BYPRODUCTS ${CMAKE_CURRENT_BINARY_DIR}/KVCAL.EXE
  VERBATIM)
