# Runs the kvcal executable as the host does: from the directory holding xch_temp.txt, with the
# data directory as its argument. Checks the bundled example and a directory without an exchange
# file. Variables: KVCAL (the executable), EXAMPLE (the example folder), WORK (scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/example" "${WORK}/empty")
file(COPY "${EXAMPLE}/" DESTINATION "${WORK}/example")

execute_process(COMMAND "${KVCAL}" data WORKING_DIRECTORY "${WORK}/example"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "end")
  message(FATAL_ERROR "example: status ${status}, console '${out}', errors '${err}'")
endif()
if(NOT EXISTS "${WORK}/example/temp.txt")
  message(FATAL_ERROR "example: no temp.txt")
endif()
file(READ "${WORK}/example/temp.txt" head LIMIT 4 HEX)
if(NOT head STREQUAL "68640d0a")
  message(FATAL_ERROR "example: temp.txt does not begin with hd CR LF but ${head}")
endif()

execute_process(COMMAND "${KVCAL}" WORKING_DIRECTORY "${WORK}/empty"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX REPLACE "\r?\n$" "" out_line "${out}")
if(NOT status EQUAL 1 OR NOT out_line STREQUAL "miss!" OR EXISTS "${WORK}/empty/temp.txt")
  message(FATAL_ERROR "no exchange file: status ${status}, console '${out}'")
endif()
file(REMOVE_RECURSE "${WORK}")
