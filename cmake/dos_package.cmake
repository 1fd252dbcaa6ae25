# Packs kvcal-VERSION-dos.zip: one folder KVCAL holding KVCAL.EXE, the README, the licence and the
# user guide as text files with CR LF line ends (README.TXT, LICENSE.TXT, DOCS\*.TXT), and the
# examples under 8.3 names (EXAMPLES\CALENDAR, DATA-JP, DEC1995, EVENTS), their drawings and data
# files byte for byte. Every name in it must fit DOS's 8.3, or packing fails.
# Variables: SOURCE (the source tree), EXE (KVCAL.EXE), VERSION, WORK (scratch folder), OUT (the
# folder the archive goes to).
include(${CMAKE_CURRENT_LIST_DIR}/package_text.cmake)
set(top ${WORK}/KVCAL)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${top}/DOCS)
file(COPY ${EXE} DESTINATION ${top})

function(dos_text from to)
  file(READ ${SOURCE}/${from} text)
  if(from STREQUAL "README.md")
    string(REGEX REPLACE "^# kvcal\n" "# kvcal ${VERSION}\n" text "${text}")
  endif()
  kvcal_package_text(text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${top}/${to} "${text}")
endfunction()
dos_text(README.md README.TXT)
dos_text(LICENSE LICENSE.TXT)
dos_text(docs/user-guide.md DOCS/USERGUID.TXT)
dos_text(docs/exchange-file.md DOCS/EXCHANGE.TXT)
dos_text(docs/holidays.md DOCS/HOLIDAYS.TXT)

# The examples (the kvcheck one stays out: kvcheck has no DOS program).
foreach(pair calendar:CALENDAR data-jp:DATA-JP december-1995:DEC1995 events:EVENTS)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  file(GLOB_RECURSE files RELATIVE ${SOURCE}/examples/${from} ${SOURCE}/examples/${from}/*)
  foreach(f IN LISTS files)
    get_filename_component(dir ${top}/EXAMPLES/${to}/${f} DIRECTORY)
    if(f MATCHES "\\.md$")
      string(REGEX REPLACE "\\.md$" ".TXT" text_name "${f}")
      file(MAKE_DIRECTORY ${dir})
      dos_text(examples/${from}/${f} EXAMPLES/${to}/${text_name})
    elseif(NOT f MATCHES "(^|/)temp\\.txt$")
      file(COPY ${SOURCE}/examples/${from}/${f} DESTINATION ${dir})
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE names LIST_DIRECTORIES true RELATIVE ${WORK} ${WORK}/*)
foreach(name IN LISTS names)
  get_filename_component(part ${name} NAME)
  if(NOT part MATCHES "^[A-Za-z0-9_-]+(\\.[A-Za-z0-9_-]+)?$" OR part MATCHES "^[^.]{9}"
     OR part MATCHES "\\.[^.]{4}")
    message(FATAL_ERROR "package: ${name} is no DOS 8.3 name")
  endif()
endforeach()
file(MAKE_DIRECTORY ${OUT})
set(archive ${OUT}/kvcal-${VERSION}-dos.zip)
file(REMOVE ${archive})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${archive} --format=zip KVCAL
  WORKING_DIRECTORY ${WORK} COMMAND_ERROR_IS_FATAL ANY)
