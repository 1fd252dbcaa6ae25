# Makes the DOS program's far code segment: the objects of the far sources (kvcal_far_sources)
# joined into kvcal_far.o, which dos/kvcal.ld places in the second code segment, and the thunks
# through which either segment calls the other (far_thunks.cc, over dos/far_calls.cc's helpers).
#
# - The objects are joined (ld -r) with their section groups dissolved: each inline or template
#   function the far code uses gets its own copy there, made local, so that neither segment calls
#   the other's copy; the data of such groups (an inline variable, a function's static table) are
#   made weak, so that both segments share one copy.
# - A function kvcal_far.o defines is renamed kvcal_far.NAME; the near segment gets a thunk NAME
#   that calls it, so the near code's calls (and addresses taken) reach the thunk.
# - A function of the near code that kvcal_far.o calls (defined there as code, by LIBRARY's
#   symbols) is renamed kvcal_near.NAME in it; the far segment gets a thunk of that name. Data
#   needs nothing: both segments share the one data segment.
# Variables: LD, OBJCOPY, NM, OBJECTS (the far objects, separated by "|"), LIBRARY (the near code,
# libkvcal_core.a), OUT (the folder for kvcal_far.o and far_thunks.cc).
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" objects "${OBJECTS}")
set(joined ${OUT}/kvcal_far_joined.o)
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${LD} -m elf_i386 -r --force-group-allocation -o ${joined} ${objects}
  COMMAND_ERROR_IS_FATAL ANY)

function(symbols_of file out)
  execute_process(COMMAND ${NM} ${file} OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The near code's functions.
symbols_of(${LIBRARY} near_lines)
set(near_code "")
foreach(line IN LISTS near_lines)
  if(line MATCHES "^[0-9a-f]+ [TW] (.+)$")
    list(APPEND near_code "${CMAKE_MATCH_1}")
  endif()
endforeach()

symbols_of(${joined} far_lines)
set(renames "")
set(locals "")
set(weak_data "")
set(thunks "")
set(n 0)
foreach(line IN LISTS far_lines)
  if(line MATCHES "^[0-9a-f]+ T (.+)$")
    set(name "${CMAKE_MATCH_1}")
    string(APPEND renames "${name} kvcal_far.${name}\n")
    string(APPEND thunks "  .section .nearthunks.${n},\"ax\",@progbits\n  .globl ${name}\n"
      "  .type ${name}, @function\n${name}:\n  pushl $kvcal_far.${name}\n  jmp kvcal_to_far\n")
    math(EXPR n "${n} + 1")
  elseif(line MATCHES "^[0-9a-f]+ W (.+)$")
    string(APPEND locals "${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^[0-9a-f]+ [uV] (.+)$")
    string(APPEND weak_data "${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^ +U (.+)$")
    set(name "${CMAKE_MATCH_1}")
    if(name IN_LIST near_code)
      string(APPEND renames "${name} kvcal_near.${name}\n")
      string(APPEND thunks "  .section .farthunks.${n},\"ax\",@progbits\n"
        "  .globl kvcal_near.${name}\n  .type kvcal_near.${name}, @function\n"
        "kvcal_near.${name}:\n  pushl $${name}\n  jmp kvcal_to_near\n")
      math(EXPR n "${n} + 1")
    endif()
  endif()
endforeach()

# A virtual call across the segments would be a near call into the other: far code has no
# virtual functions and makes no objects that have them.
foreach(line IN LISTS far_lines)
  if(line MATCHES " (_ZTV[^ ]*)$")
    message(FATAL_ERROR "dos: the far code has or makes objects with virtual functions (${CMAKE_MATCH_1})")
  endif()
endforeach()

# Static constructors would be called from the near segment's start-up.
file(REMOVE ${OUT}/init_array)
execute_process(COMMAND ${OBJCOPY} --dump-section .init_array=${OUT}/init_array ${joined}
  ${OUT}/probe.o OUTPUT_QUIET ERROR_QUIET)
file(REMOVE ${OUT}/probe.o)
if(EXISTS ${OUT}/init_array)
  message(FATAL_ERROR "dos: the far code has static constructors (.init_array)")
endif()

file(WRITE ${OUT}/renames.txt "${renames}")
file(WRITE ${OUT}/locals.txt "${locals}")
file(WRITE ${OUT}/weak_data.txt "${weak_data}")
execute_process(COMMAND ${OBJCOPY} --redefine-syms=${OUT}/renames.txt
  --localize-symbols=${OUT}/locals.txt --weaken-symbols=${OUT}/weak_data.txt ${joined} ${OUT}/kvcal_far.o COMMAND_ERROR_IS_FATAL ANY)
file(WRITE ${OUT}/far_thunks.cc.new "// Made by cmake/dos_far.cmake: the thunks between the DOS \
program's code segments.\nasm(R\"(\n  .code16\n${thunks}  .code16gcc\n  .text\n)\");\n")
file(COPY_FILE ${OUT}/far_thunks.cc.new ${OUT}/far_thunks.cc ONLY_IF_DIFFERENT)
