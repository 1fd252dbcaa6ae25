# Prints the room the DOS program leaves in its segments, from the linker's symbols.
# Variables: ELF (the linked program), NM, EXE (KVCAL.EXE).
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
foreach(name __near_bytes __far_bytes __memory_bytes __bss_end __stack_floor __stack_bytes __heap_needed)
  if(NOT symbols MATCHES "([0-9a-fA-F]+) [aAtTdDbBrR] ${name}\n")
    message(FATAL_ERROR "dos: no ${name} in ${ELF}")
  endif()
  math(EXPR ${name} "0x${CMAKE_MATCH_1}")
endforeach()
math(EXPR near_left "65536 - ${__near_bytes}")
math(EXPR far_left "65536 - ${__far_bytes}")
math(EXPR code_left "${near_left} + ${far_left}")
math(EXPR heap "${__stack_floor} - ${__bss_end}")
file(SIZE ${EXE} exe_bytes)
message(STATUS "KVCAL.EXE: ${exe_bytes} bytes, asking DOS for ${__memory_bytes} bytes; near code ${__near_bytes} bytes (${near_left} "
  "left in its 64 KB segment), far code ${__far_bytes} bytes (${far_left} left), "
  "${code_left} bytes left for code in all; data segment: static data ${__bss_end}, heap ${heap} "
  "(at least ${__heap_needed} needed), stack ${__stack_bytes} bytes")
