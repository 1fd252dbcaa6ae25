# Runs the kvcal executable as the host does: from the directory holding xch_temp.txt, with the
# data directory as its argument. Checks the bundled example and a directory without an exchange
# file. Variables: KVCAL (the executable), EMULATOR (what runs it, "|"-separated, may be empty),
# CONSOLE_EOL (CRLF or LF: the console's line end), EXAMPLE (the example folder), WORK (scratch
# folder), VERSION (the project's version, which --version prints), KVCHECK (kvcheck, asked the
# same words), WINDOWS (true for the Windows programs).
string(REPLACE "|" ";" emulator "${EMULATOR}")
set(miss_hex "6d69737321")  # miss!
if(CONSOLE_EOL STREQUAL "CRLF")
  string(APPEND miss_hex "0d0a")
else()
  string(APPEND miss_hex "0a")
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/example" "${WORK}/empty")
file(COPY "${EXAMPLE}/" DESTINATION "${WORK}/example")

# The example draws this month: the month read from the clock before and after the run.
string(TIMESTAMP month_before "%m")
execute_process(COMMAND ${emulator} "${KVCAL}" data WORKING_DIRECTORY "${WORK}/example"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(TIMESTAMP month_after "%m")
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
file(READ "${WORK}/example/temp.txt" drawn HEX)
set(found FALSE)
foreach(month IN ITEMS ${month_before} ${month_after})
  math(EXPR month "1${month} - 100")  # "08" is read as decimal, without its leading zero
  string(HEX "\"${month}\r\n" month_hex)
  string(FIND "${drawn}" "${month_hex}" at)
  if(at GREATER_EQUAL 0)
    set(found TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "example: this month (${month_before}) is not drawn in ${drawn}")
endif()

# A data folder that is not there, or a folder name with spaces typed without quotes: the same
# calendar, "end" and status 0, and one line on standard error saying so.
foreach(words IN ITEMS "dta" "my;data")
  file(REMOVE "${WORK}/example/temp.txt")
  execute_process(COMMAND ${emulator} "${KVCAL}" ${words} WORKING_DIRECTORY "${WORK}/example"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${out}" out)
  string(REGEX MATCHALL "\n" error_lines "${err}")
  list(LENGTH error_lines error_count)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "end" OR NOT EXISTS "${WORK}/example/temp.txt"
     OR NOT error_count EQUAL 1 OR NOT err MATCHES "^kvcal: the data folder \"(dta|my)\"")
    message(FATAL_ERROR "kvcal ${words}: status ${status}, console '${out}', errors '${err}'")
  endif()
endforeach()
execute_process(COMMAND ${emulator} "${KVCAL}" data WORKING_DIRECTORY "${WORK}/example"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT err STREQUAL "")
  message(FATAL_ERROR "kvcal data: errors '${err}' where the folder is there")
endif()

# The console is captured in a file: execute_process would fold CR LF into LF.
execute_process(COMMAND ${emulator} "${KVCAL}" WORKING_DIRECTORY "${WORK}/empty"
  RESULT_VARIABLE status OUTPUT_FILE "${WORK}/console" ERROR_VARIABLE err)
file(READ "${WORK}/console" out HEX)
if(NOT status EQUAL 1 OR NOT out STREQUAL miss_hex OR EXISTS "${WORK}/empty/temp.txt")
  message(FATAL_ERROR "no exchange file: status ${status}, console ${out}, expected ${miss_hex}")
endif()
# The version, and nothing written where it is asked for.
execute_process(COMMAND ${emulator} "${KVCAL}" --version WORKING_DIRECTORY "${WORK}/empty"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${out}" out)
file(GLOB left "${WORK}/empty/*")
if(NOT status EQUAL 0 OR NOT out STREQUAL "kvcal ${VERSION}" OR left)
  message(FATAL_ERROR "--version: status ${status}, console '${out}', files ${left}")
endif()
# kvcheck takes the same words, and answers with nothing written either.
foreach(word IN ITEMS /? -h --help --version)
  execute_process(COMMAND ${emulator} "${KVCHECK}" ${word} WORKING_DIRECTORY "${WORK}/empty"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${out}" out)
  file(GLOB left "${WORK}/empty/*")
  if(word STREQUAL "--version")
    set(expected "^kvcheck ${VERSION}$")
  else()
    set(expected "^usage: kvcheck .*kvcal \\[DATA-DIRECTORY\\]")
  endif()
  if(NOT status EQUAL 0 OR NOT out MATCHES "${expected}" OR left)
    message(FATAL_ERROR "kvcheck ${word}: status ${status}, console '${out}', files ${left}")
  endif()
endforeach()

# On Windows a folder quoted with its trailing backslash, as in "C:\My Calendar\", reaches the
# programs as my data" and what follows on the line (here the space before a redirection): both
# read it as the folder. The command lines are those a user types, run by the system's own
# command interpreter from a batch file; kvcheck shows the folder as read.
if(WINDOWS)
  file(COPY "${EXAMPLE}/data/" DESTINATION "${WORK}/example/my data")
  file(REMOVE "${WORK}/example/temp.txt")
  foreach(program IN ITEMS kvcal kvcheck)
    string(TOUPPER "${program}" path_variable)
    string(REPLACE "/" "\\" windows_path "Z:${${path_variable}}")
    file(WRITE "${WORK}/example/run.bat" "@${windows_path} \"my data\\\" > said.txt\r\n@set said=%errorlevel%\r\n@type said.txt\r\n@exit /b %said%\r\n")
    execute_process(COMMAND ${emulator} cmd /c run.bat WORKING_DIRECTORY "${WORK}/example"
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(program STREQUAL "kvcal")
      file(READ "${WORK}/example/temp.txt" quoted HEX)
      string(STRIP "${out}" out)
      if(NOT status EQUAL 0 OR NOT out STREQUAL "end" OR NOT quoted STREQUAL drawn)
        message(FATAL_ERROR "kvcal \"my data\\\": status ${status}, console '${out}', errors '${err}'")
      endif()
    elseif(NOT status EQUAL 0 OR NOT out MATCHES "data directory \"my data\\\\\"")
      message(FATAL_ERROR "kvcheck \"my data\\\": status ${status}, errors '${err}', report ${out}")
    endif()
  endforeach()
endif()
file(REMOVE_RECURSE "${WORK}")
