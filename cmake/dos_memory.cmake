# Prints the bytes of memory KVCAL.EXE asks DOS for (its MZ header), grouped in thousands as the
# README writes them ("141,568").
# Variables: EXE.
include(${CMAKE_CURRENT_LIST_DIR}/dos_texts.cmake)
kvcal_dos_memory(${EXE} memory)
kvcal_grouped(${memory} memory)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${memory}")
