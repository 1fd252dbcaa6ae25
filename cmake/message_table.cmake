# The messages' table, built from the catalogues: po/kvcal.pot (the source language, English: a
# message's key is its msgctxt, its English text the msgid) and po/ja.po (the Japanese msgstr of
# each key). The messages whose key begins with PREFIX become one table: a header with an enum of
# their keys, in the catalogue's order, and a source file holding the texts as bytes: English and
# Japanese in Shift_JIS (converted by ICONV) and, with UTF8, Japanese in UTF-8. A Japanese text
# that is missing or fuzzy is left empty, which the programs show in English and the catalogue
# test refuses. Nothing is read at run time.
#
# Usage: cmake -DPOT=po/kvcal.pot -DPO=po/ja.po -DPREFIX=kvcal/ -DNAME=core -DICONV=iconv
#   -DUTF8=ON -DHEADER=.../core_messages.h -DSOURCE=.../core_messages.cc -DWORK=dir
#   -P cmake/message_table.cmake

cmake_minimum_required(VERSION 3.25)

string(ASCII 26 semicolon)  # a ";" of the texts while they are CMake lists' elements
string(ASCII 27 backslash)

# Reads a PO file into <var>_keys (the msgctxt of each entry, in order) and <var>_text_<key> (its
# msgid when which is msgid, else its msgstr, empty for a fuzzy entry), the texts unescaped.
function(read_catalogue file which var)
  file(READ "${file}" content)
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  list(APPEND lines "")
  set(keys "")
  set(msgctxt "")
  set(field "")
  set(fuzzy OFF)
  set(msgid "")
  set(msgstr "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^(msgctxt|msgid|msgstr) \"(.*)\"$")
      set(field ${CMAKE_MATCH_1})
      if(field STREQUAL "msgctxt")
        set(msgid "")
        set(msgstr "")
      endif()
      set(${field} "${CMAKE_MATCH_2}")
      continue()
    elseif(line MATCHES "^\"(.*)\"$")
      if(field STREQUAL "")
        message(FATAL_ERROR "${file}: a continued string without msgctxt, msgid or msgstr")
      endif()
      string(APPEND ${field} "${CMAKE_MATCH_1}")
      continue()
    elseif(line MATCHES "^#,.*fuzzy")
      set(fuzzy ON)
      continue()
    elseif(line MATCHES "^#")
      continue()
    endif()
    # A blank line (or the end) closes the entry.
    if(NOT msgctxt STREQUAL "")
      set(ctxt "${msgctxt}")
      if(ctxt IN_LIST keys)
        message(FATAL_ERROR "${file}: the key ${ctxt} twice")
      endif()
      list(APPEND keys "${ctxt}")
      set(text "${${which}}")
      if(fuzzy AND which STREQUAL "msgstr")
        set(text "")
      endif()
      string(REPLACE "\\\\" "${backslash}" text "${text}")
      string(REPLACE "\\n" "\n" text "${text}")
      string(REPLACE "\\t" "\t" text "${text}")
      string(REPLACE "\\\"" "\"" text "${text}")
      string(REPLACE "${backslash}" "\\" text "${text}")
      string(REPLACE "${semicolon}" ";" text "${text}")
      set(${var}_text_${ctxt} "${text}" PARENT_SCOPE)
    endif()
    set(msgctxt "")
    set(field "")
    set(fuzzy OFF)
  endforeach()
  set(${var}_keys "${keys}" PARENT_SCOPE)
endfunction()

read_catalogue("${POT}" msgid en)
read_catalogue("${PO}" msgstr ja)

file(MAKE_DIRECTORY "${WORK}")
set(columns en ja_sjis)
if(UTF8)
  list(APPEND columns ja_utf8)
endif()
foreach(c IN LISTS columns)
  set(bytes_${c} "")
  set(offsets_${c} "")
  set(size_${c} 0)
endforeach()
set(enum "")
set(count 0)
foreach(key IN LISTS en_keys)
  string(FIND "${key}" "${PREFIX}" at)
  if(NOT at EQUAL 0)
    continue()
  endif()
  string(LENGTH "${PREFIX}" skip)
  string(SUBSTRING "${key}" ${skip} -1 name)
  if(NOT name MATCHES "^[a-z][a-z0-9_]*$")
    message(FATAL_ERROR "${POT}: the key ${key} is no name of small letters, digits and _")
  endif()
  string(APPEND enum "  ${name},\n")
  math(EXPR count "${count} + 1")
  set(ja "")
  if(DEFINED ja_text_${key})
    set(ja "${ja_text_${key}}")
  endif()
  foreach(c IN LISTS columns)
    if(c STREQUAL "en")
      file(WRITE "${WORK}/text" "${en_text_${key}}")
    else()
      file(WRITE "${WORK}/text" "${ja}")
    endif()
    # English in Shift_JIS too: kvcheck's findings hold the files' bytes beside a message's.
    if(NOT c STREQUAL "ja_utf8")
      execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 "${WORK}/text"
        OUTPUT_FILE "${WORK}/sjis" RESULT_VARIABLE failed ERROR_VARIABLE why)
      if(failed)
        message(FATAL_ERROR "${key}: the ${c} text is not all Shift_JIS: ${why}")
      endif()
      file(READ "${WORK}/sjis" hex HEX)
    else()
      file(READ "${WORK}/text" hex HEX)
    endif()
    string(LENGTH "${hex}" n)
    math(EXPR n "${n} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
    string(APPEND bytes_${c} "    ${hex}0x00,  // ${key}\n")
    string(APPEND offsets_${c} "${size_${c}}, ")
    math(EXPR size_${c} "${size_${c}} + ${n} + 1")
  endforeach()
endforeach()
foreach(c IN LISTS columns)
  if(size_${c} GREATER 65535)
    message(FATAL_ERROR "the ${NAME} messages' ${c} texts outgrow 64 KB")
  endif()
endforeach()

string(TOUPPER "${NAME}" upper)
file(WRITE "${HEADER}"
"// The ${NAME} messages, made from po/kvcal.pot and po/ja.po by cmake/message_table.cmake.
#ifndef KVCAL_GENERATED_${upper}_MESSAGES_H_
#define KVCAL_GENERATED_${upper}_MESSAGES_H_

#include <initializer_list>
#include <string>
#include <string_view>

#include \"platform/messages.h\"

namespace kvcal {
namespace ${NAME}_msg {
enum id : unsigned short {
${enum}};
}  // namespace ${NAME}_msg

extern const message_table ${NAME}_messages;

// The message in the language set, its placeholders filled from args.
inline std::string say(${NAME}_msg::id m, std::initializer_list<std::string_view> args = {}) {
  return format_message(message_text(${NAME}_messages, m), args);
}

}  // namespace kvcal

#endif  // KVCAL_GENERATED_${upper}_MESSAGES_H_
")
set(tables "")
set(pointers "")
foreach(c IN LISTS columns)
  string(APPEND tables "const unsigned char ${c}_bytes[] = {\n${bytes_${c}}};\n")
  string(APPEND tables "const unsigned short ${c}_offsets[] = {${offsets_${c}}};\n")
endforeach()
set(utf8_bytes nullptr)
set(utf8_offsets nullptr)
if(UTF8)
  set(utf8_bytes ja_utf8_bytes)
  set(utf8_offsets ja_utf8_offsets)
endif()
file(WRITE "${SOURCE}"
"// The ${NAME} messages' texts, made from po/kvcal.pot and po/ja.po by cmake/message_table.cmake.
#include \"${NAME}_messages.h\"

namespace kvcal {
namespace {

${tables}
}  // namespace

const message_table ${NAME}_messages = {${count},
                                        {en_bytes, ja_sjis_bytes, ${utf8_bytes}},
                                        {en_offsets, ja_sjis_offsets, ${utf8_offsets}}};

}  // namespace kvcal
")
