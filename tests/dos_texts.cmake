# The DOS package's documents made as the package makes them (cmake/dos_texts.cmake), with a
# memory figure standing for the program's, then checked as a DOS screen shows them
# (tests/dos_texts_check.sh).
# Variables: SOURCE, WORK.
include(${SOURCE}/cmake/dos_texts.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/KVCAL)
kvcal_dos_texts(${SOURCE} ${WORK}/KVCAL 0.0.0 141568)
execute_process(COMMAND bash ${SOURCE}/tests/dos_texts_check.sh ${WORK}/KVCAL
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the DOS package's documents do not fit a DOS screen")
endif()
