# The DOS package's documents, as plain text for an 80-column DOS screen (tools/dos_text.py): the
# README's DOS part and what a DOS user needs of the rest as README.TXT, in ASCII; the Japanese
# one (docs/ms-dos.ja.md) as READMEJ.TXT and the guide (docs/*.md, English with Japanese
# examples) as DOCS\*.TXT, in Shift_JIS; the licence as LICENSE.TXT; every other Japanese
# document (*.ja.md, docs/ja/*.md) as DOCS\*J.TXT (README.ja.md as DOCS\README_J.TXT). Each is first cut for the package (package_text.cmake), the
# memory figure set to that of the program packed (<!--memory-->...<!--/memory-->).
# kvcal_dos_texts(SOURCE TOP VERSION MEMORY): MEMORY is the bytes KVCAL.EXE asks DOS for; the
# texts cut for the package are kept in a folder beside TOP's, named as it with "_texts".
include(${CMAKE_CURRENT_LIST_DIR}/package_text.cmake)

# The README's sections in README.TXT, in order: the DOS part first.
set(kvcal_dos_readme_sections "On MS-DOS" "What kvcal is" "How the drawing program calls it"
  "Exit status" "When files go wrong" "Licence")
# The guide's documents and their 8.3 names, and those of the Japanese documents (any other
# NAME.ja.md is NAMEJ, cut to 8).
set(kvcal_dos_guide user-guide:USERGUID exchange-file:EXCHANGE holidays:HOLIDAYS)
set(kvcal_dos_japanese README:README_J user-guide:USERGUIJ exchange-file:EXCHANGJ
  holidays:HOLIDAYJ)

# KVCAL.EXE's memory from its MZ header: the load image (the file less its header), the
# paragraphs wanted past it, and the PSP.
function(kvcal_dos_memory exe out)
  file(READ ${exe} mz LIMIT 14 HEX)
  foreach(field last:4 pages:8 header:16 wanted:24)
    string(REPLACE ":" ";" field "${field}")
    list(GET field 0 name)
    list(GET field 1 at)
    string(SUBSTRING "${mz}" ${at} 4 hex)
    string(SUBSTRING "${hex}" 0 2 low)
    string(SUBSTRING "${hex}" 2 2 high)
    math(EXPR ${name} "0x${high}${low}")
  endforeach()
  math(EXPR file_bytes "${pages} * 512")
  if(NOT last EQUAL 0)
    math(EXPR file_bytes "${file_bytes} - 512 + ${last}")
  endif()
  math(EXPR bytes "256 + ${file_bytes} - 16 * ${header} + 16 * ${wanted}")
  set(${out} ${bytes} PARENT_SCOPE)
endfunction()

# A number of bytes as the documents write it: 141568 as 141,568.
function(kvcal_grouped n out)
  string(REGEX REPLACE "([0-9])([0-9][0-9][0-9])$" "\\1,\\2" n "${n}")
  set(${out} "${n}" PARENT_SCOPE)
endfunction()

function(kvcal_dos_texts source top version memory)
  find_program(python NAMES python3 REQUIRED)
  math(EXPR kb "(${memory} + 1023) / 1024")  # rounded up, as the program says it
  kvcal_grouped(${memory} grouped)
  get_filename_component(parent ${top} DIRECTORY)
  set(work ${parent}_texts)
  file(MAKE_DIRECTORY ${work} ${top}/DOCS)

  # A document cut for the package, with the memory figure, as WORK/NAME.
  function(cut from name)
    file(READ ${source}/${from} text)
    kvcal_package_text(text)
    string(REGEX REPLACE "<!--memory-->[0-9,]+ bytes \\([0-9]+ KB\\)<!--/memory-->"
      "${grouped} bytes (${kb} KB)" text "${text}")
    string(REGEX REPLACE "<!--memory-->[0-9,]+ バイト（[0-9]+ KB）<!--/memory-->"
      "${grouped} バイト（${kb} KB）" text "${text}")
    if(text MATCHES "<!--memory-->")
      message(FATAL_ERROR "package: ${from} states the memory in a form of its own")
    endif()
    file(WRITE ${work}/${name} "${text}")
  endfunction()
  function(convert encoding out)
    execute_process(COMMAND ${python} ${source}/tools/dos_text.py --encoding ${encoding}
      --out ${out} ${ARGN} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "package: ${out} could not be made")
    endif()
  endfunction()

  cut(README.md README.md)
  set(sections "")
  foreach(s IN LISTS kvcal_dos_readme_sections)
    list(APPEND sections "${work}/README.md#${s}")
  endforeach()
  convert(ascii ${top}/README.TXT --title "kvcal ${version} for MS-DOS" ${sections})
  cut(docs/ms-dos.ja.md ms-dos.ja.md)
  convert(shift_jis ${top}/READMEJ.TXT ${work}/ms-dos.ja.md)
  cut(LICENSE LICENSE.md)
  convert(ascii ${top}/LICENSE.TXT ${work}/LICENSE.md)
  foreach(pair IN LISTS kvcal_dos_guide)
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    cut(docs/${from}.md ${from}.md)
    convert(shift_jis ${top}/DOCS/${to}.TXT ${work}/${from}.md)
  endforeach()
  # The Japanese documents besides the DOS one.
  file(GLOB japanese RELATIVE ${source} ${source}/*.ja.md ${source}/docs/*.ja.md
    ${source}/docs/ja/*.md)
  list(REMOVE_ITEM japanese docs/ms-dos.ja.md)
  foreach(from IN LISTS japanese)
    get_filename_component(name ${from} NAME)
    string(REGEX REPLACE "(\\.ja)?\\.md$" "" stem "${name}")
    if(from MATCHES "^docs/ja/")
      set(name ja-${name})
    endif()
    set(to "")
    foreach(pair IN LISTS kvcal_dos_japanese)
      if(pair MATCHES "^${stem}:(.*)$")
        set(to ${CMAKE_MATCH_1})
      endif()
    endforeach()
    if(NOT to)
      string(REGEX REPLACE "[^A-Za-z0-9]" "" to "${stem}")
      string(TOUPPER "${to}" to)
      string(SUBSTRING "${to}" 0 7 to)
      string(APPEND to J)
    endif()
    cut(${from} ${name})
    convert(shift_jis ${top}/DOCS/${to}.TXT ${work}/${name})
  endforeach()
endfunction()
