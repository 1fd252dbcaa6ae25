# The messages' tables, made at build time from the catalogues po/kvcal.pot and po/ja.po by
# cmake/message_table.cmake: kvcal_message_table(TARGET NAME PREFIX FOLDER) adds to TARGET the
# table of the messages whose keys begin with PREFIX, as generated/FOLDER/NAME_messages.h and .cc.
# The Shift_JIS texts come from the build machine's iconv; the DOS program has no UTF-8 texts.
find_program(KVCAL_ICONV NAMES iconv REQUIRED)
function(kvcal_message_table target name prefix folder)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated/${folder})
  set(utf8 ON)
  if(KVCAL_DOS)
    set(utf8 OFF)
  endif()
  add_custom_command(
    OUTPUT ${out}/${name}_messages.h ${out}/${name}_messages.cc
    COMMAND ${CMAKE_COMMAND} -DPOT=${CMAKE_CURRENT_SOURCE_DIR}/po/kvcal.pot
      -DPO=${CMAKE_CURRENT_SOURCE_DIR}/po/ja.po -DPREFIX=${prefix} -DNAME=${name}
      -DICONV=${KVCAL_ICONV} -DUTF8=${utf8} -DHEADER=${out}/${name}_messages.h
      -DSOURCE=${out}/${name}_messages.cc -DWORK=${CMAKE_CURRENT_BINARY_DIR}/messages.${name}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/message_table.cmake
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/po/kvcal.pot ${CMAKE_CURRENT_SOURCE_DIR}/po/ja.po
      ${CMAKE_CURRENT_SOURCE_DIR}/cmake/message_table.cmake
    COMMENT "Messages: the ${name} table from po/"
    VERBATIM)
  target_sources(${target} PRIVATE ${out}/${name}_messages.h ${out}/${name}_messages.cc)
endfunction()
