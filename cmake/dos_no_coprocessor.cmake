# Fails where an object of the DOS program other than the almanac's theory (and the start-up's
# probe for a coprocessor, and the almanac's table, which is data) holds an instruction of the
# math coprocessor: without one, the program runs only the rest, and such an instruction there
# would stop the machine.
# Variables: OBJDUMP, OBJECTS (separated by "|"), ALLOWED (source paths separated by "|"), STAMP
# (written when every object passes).
string(REPLACE "|" ";" objects "${OBJECTS}")
string(REPLACE "|" ";" allowed "${ALLOWED}")
set(found "")
foreach(object IN LISTS objects)
  set(skip OFF)
  foreach(source IN LISTS allowed)
    string(LENGTH "${source}.obj" n)
    string(LENGTH "${object}" m)
    if(m GREATER_EQUAL n)
      math(EXPR from "${m} - ${n}")
      string(SUBSTRING "${object}" ${from} -1 tail)
      if(tail STREQUAL "${source}.obj")
        set(skip ON)
      endif()
    endif()
  endforeach()
  if(skip)
    continue()
  endif()
  execute_process(COMMAND ${OBJDUMP} -d -m i8086 --no-show-raw-insn ${object}
    OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
  if(text MATCHES "\n *[0-9a-f]+:\t(f[a-z0-9]+[^\n]*)")
    string(APPEND found "\n  ${object}: ${CMAKE_MATCH_1}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "dos: coprocessor instructions outside the almanac's theory:${found}")
endif()
file(WRITE ${STAMP} "")
