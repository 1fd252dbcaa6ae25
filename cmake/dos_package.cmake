# Packs kvcal-VERSION-dos.zip: one folder KVCAL holding KVCAL.EXE, the README, the licence and the
# user guide as plain text for a DOS screen (cmake/dos_texts.cmake: README.TXT, READMEJ.TXT,
# LICENSE.TXT, DOCS\*.TXT), and the examples under 8.3 names (EXAMPLES\CALENDAR, DATA-JP,
# DEC1995, EVENTS), their drawings and data files byte for byte. Every name in it must fit DOS's
# 8.3, or packing fails.
# Variables: SOURCE (the source tree), EXE (KVCAL.EXE), VERSION, WORK (scratch folder), OUT (the
# folder the archive goes to).
include(${CMAKE_CURRENT_LIST_DIR}/dos_texts.cmake)
set(top ${WORK}/KVCAL)
file(REMOVE_RECURSE ${WORK} ${WORK}_texts)
file(MAKE_DIRECTORY ${top}/DOCS ${WORK}_texts)
file(COPY ${EXE} DESTINATION ${top})
kvcal_dos_memory(${EXE} memory)
kvcal_dos_texts(${SOURCE} ${top} ${VERSION} ${memory})

# An example's document, cut for the package, as plain text in Shift_JIS.
function(dos_text from to)
  set(work ${WORK}_texts)
  file(READ ${SOURCE}/${from} text)
  kvcal_package_text(text)
  get_filename_component(name ${from} NAME)
  file(WRITE ${work}/example-${name} "${text}")
  execute_process(COMMAND ${python} ${SOURCE}/tools/dos_text.py --encoding shift_jis
    --out ${top}/${to} ${work}/example-${name} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "package: ${to} could not be made")
  endif()
endfunction()
find_program(python NAMES python3 REQUIRED)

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
