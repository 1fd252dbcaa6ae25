# Runs the kvcal executable on one end-to-end fixture (tests/e2e/<name>), as the host runs it:
# from a copy of in/ (or of the case file's "from" folder of the project) as the working
# directory, with the case file's arguments. Checks the exit
# status, the console bytes (the fixture's line ends as the console writes them: CR LF on
# Windows), one line on standard error for statuses 1 and 3 and none otherwise, the bytes of
# temp.txt, and that nothing else is left in the directory.
# A fixture whose month follows today's date is skipped: the executable reads the real clock.
# Variables: KVCAL (the executable), EMULATOR (what runs it, "|"-separated, may be empty),
# CONSOLE_EOL (CRLF or LF), FIXTURE (the fixture folder), WORK (scratch folder).
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(eol "\n")
if(CONSOLE_EOL STREQUAL "CRLF")
  set(eol "\r\n")
endif()
get_filename_component(name "${FIXTURE}" NAME)

function(fail what)
  message(FATAL_ERROR "${name}: ${what}")
endfunction()

# The case file: "arg TEXT" lines in order (a bare "arg" is an empty argument), "status N",
# "from DIR" (relative to the project's root).
set(argc 0)
set(want_status 0)
set(in "${FIXTURE}/in")
file(STRINGS "${FIXTURE}/case" lines)
foreach(line IN LISTS lines)
  if(line MATCHES "^arg( (.*))?$")
    set(arg${argc} "${CMAKE_MATCH_2}")
    math(EXPR argc "${argc} + 1")
  elseif(line MATCHES "^status ([0-9]+)$")
    set(want_status "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^from (.+)$")
    get_filename_component(in "${FIXTURE}/../../../${CMAKE_MATCH_1}" ABSOLUTE)
  endif()
endforeach()
if(argc GREATER 3)
  fail("more than three arguments are not supported here")
endif()

file(GLOB inputs LIST_DIRECTORIES false RELATIVE "${in}" "${in}/*")
foreach(input IN LISTS inputs)
  string(TOLOWER "${input}" lower)
  if(lower STREQUAL "xch_temp.txt")
    file(READ "${in}/${input}" exchange)
    if(exchange MATCHES "\\$[tT]")
      message(STATUS "${name}: skipped, its month follows today's date")
      return()
    endif()
  endif()
endforeach()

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
if(want_status MATCHES "^[13]$")
  if(NOT count EQUAL 1 OR NOT ending STREQUAL eol_bytes)
    fail("standard error is not one line: ${errors}")
  endif()
elseif(NOT errors STREQUAL "")
  fail("standard error is not empty: ${errors_text}")
endif()

# temp.txt: the fixture's expected bytes; without them, whatever in/ held (or none).
set(want_file "${FIXTURE}/temp.txt")
if(NOT EXISTS "${want_file}")
  set(want_file "${in}/temp.txt")
endif()
set(got_file "${WORK}/cwd/temp.txt")
if(EXISTS "${want_file}")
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
