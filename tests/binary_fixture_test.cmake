# Runs the kvcal executable on one end-to-end fixture (tests/e2e/<name>), as the host runs it:
# from a copy of its working directory, with its arguments, both as fixture_facts (the fixtures'
# one reader, tests/e2e_fixtures.h) gives them. Checks the exit status, the console bytes (the
# fixture's line ends as the console writes them: CR LF on Windows), one line on standard error
# for statuses 1 and 3 and for a case in doubt of its data folder (a data folder that is not
# there, told by kvcal's own systems but DOS), none otherwise, the bytes of temp.txt, and that
# nothing else is left in the directory.
# A fixture whose month follows today's date is skipped: the executable reads the real clock.
# Variables: KVCAL (the executable), EMULATOR (what runs it, "|"-separated, may be empty),
# CONSOLE_EOL (CRLF or LF), FIXTURE (the fixture folder), FACTS (fixture_facts), WORK (scratch
# folder).
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(eol "\n")
if(CONSOLE_EOL STREQUAL "CRLF")
  set(eol "\r\n")
endif()
get_filename_component(name "${FIXTURE}" NAME)

function(fail what)
  message(FATAL_ERROR "${name}: ${what}")
endfunction()

# fact(VARIABLE FACT [N]): a fact of the fixture, as fixture_facts prints it.
function(fact variable)
  execute_process(COMMAND "${FACTS}" "${FIXTURE}" ${ARGN} OUTPUT_VARIABLE value
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("fixture_facts ${ARGN}: status ${status}")
  endif()
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

fact(follows_today follows-today)
if(follows_today)
  message(STATUS "${name}: skipped, its month follows today's date")
  return()
endif()
fact(in input)
fact(argc argc)
if(argc GREATER 3)
  fail("more than three arguments are not supported here")
endif()
foreach(i RANGE 2)
  if(i LESS argc)
    fact(arg${i} arg ${i})
  endif()
endforeach()
fact(want_status status)
fact(want_doubt doubt)
fact(want_file output)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/cwd")
if(EXISTS "${in}")
  file(COPY "${in}/" DESTINATION "${WORK}/cwd")
endif()
file(GLOB_RECURSE before LIST_DIRECTORIES true RELATIVE "${WORK}/cwd" "${WORK}/cwd/*")

# Arguments are spelled out so that an empty one reaches the program.
set(run ${emulator} "${KVCAL}")
set(io WORKING_DIRECTORY "${WORK}/cwd" RESULT_VARIABLE status
  OUTPUT_FILE "${WORK}/console" ERROR_FILE "${WORK}/errors")
if(argc EQUAL 0)
  execute_process(COMMAND ${run} ${io})
elseif(argc EQUAL 1)
  execute_process(COMMAND ${run} "${arg0}" ${io})
elseif(argc EQUAL 2)
  execute_process(COMMAND ${run} "${arg0}" "${arg1}" ${io})
else()
  execute_process(COMMAND ${run} "${arg0}" "${arg1}" "${arg2}" ${io})
endif()

# Files are read as hex: file(READ) as text folds CR LF into LF. A byte list is the hex pairs.
function(read_bytes file out)
  set(bytes "")
  if(EXISTS "${file}")
    file(READ "${file}" hex HEX)
    string(REGEX REPLACE "(..)" "\\1;" bytes "${hex}")
  endif()
  set(${out} "${bytes}" PARENT_SCOPE)
endfunction()
set(eol_bytes "0a;")
if(eol STREQUAL "\r\n")
  set(eol_bytes "0d;0a;")
endif()

read_bytes("${WORK}/errors" errors)
file(STRINGS "${WORK}/errors" errors_text)
if(NOT status STREQUAL want_status)
  fail("exit status ${status}, expected ${want_status}; errors: ${errors_text}")
endif()

# The console bytes: the fixture's, with each line end as the console writes it.
read_bytes("${FIXTURE}/console" want_console)
string(REPLACE "0a;" "${eol_bytes}" want_console "${want_console}")
read_bytes("${WORK}/console" got_console)
if(NOT got_console STREQUAL want_console)
  fail("console bytes ${got_console}, expected ${want_console}")
endif()

# Standard error: one line, ending as the console ends lines, for a missing exchange file or a
# file failure (statuses 1 and 3); nothing otherwise.
set(newlines ${errors})
list(FILTER newlines INCLUDE REGEX "^0a$")
list(LENGTH newlines count)
string(LENGTH "${errors}" len)
string(LENGTH "${eol_bytes}" eol_len)
set(ending "")
if(len GREATER_EQUAL eol_len)
  math(EXPR tail "${len} - ${eol_len}")
  string(SUBSTRING "${errors}" ${tail} -1 ending)
endif()
if(want_status MATCHES "^[13]$" OR want_doubt)
  if(NOT count EQUAL 1 OR NOT ending STREQUAL eol_bytes)
    fail("standard error is not one line: ${errors}")
  endif()
  if(want_doubt AND NOT errors_text MATCHES "^kvcal: the data folder ")
    fail("standard error does not tell of the data folder: ${errors_text}")
  endif()
elseif(NOT errors STREQUAL "")
  fail("standard error is not empty: ${errors_text}")
endif()

# temp.txt: the bytes the fixture expects (or none).
set(got_file "${WORK}/cwd/temp.txt")
if(want_file)
  if(NOT EXISTS "${got_file}")
    fail("no temp.txt")
  endif()
  file(SHA256 "${want_file}" want_sum)
  file(SHA256 "${got_file}" got_sum)
  if(NOT got_sum STREQUAL want_sum)
    fail("temp.txt differs from ${want_file}")
  endif()
  list(APPEND before "temp.txt")
elseif(EXISTS "${got_file}")
  fail("temp.txt written where none may be")
endif()

file(GLOB_RECURSE after LIST_DIRECTORIES true RELATIVE "${WORK}/cwd" "${WORK}/cwd/*")
list(REMOVE_DUPLICATES before)
list(SORT before)
list(SORT after)
if(NOT after STREQUAL before)
  fail("the directory holds ${after}, expected ${before}")
endif()
file(REMOVE_RECURSE "${WORK}")
