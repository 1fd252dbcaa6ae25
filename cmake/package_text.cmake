# A document speaks to a reader of the source tree and to one of the unpacked package or of the
# installed documents. The lines from "<!-- source tree only -->" to "<!-- end of source tree
# only -->" (building, the tests, the tools and CI) are left out of both. The lines between
# "<!-- in the package:" and "-->", hidden in the source tree, are shown in a one-folder package
# (the programs beside the documents); those between "<!-- where installed:" and "-->" are shown
# where `cmake --install` put the programs in bin/ and the documents in share/doc/kvcal/ (layout
# "installed"; any other value, or none, is the one folder).

# Cuts every part of text from begin up to and including the first end after it; with a fourth
# argument, keeps what lies between the two, followed by that argument.
function(kvcal_cut_blocks text_var begin end)
  set(text "${${text_var}}")
  string(LENGTH "${begin}" begin_length)
  string(LENGTH "${end}" end_length)
  string(FIND "${text}" "${begin}" at)
  while(at GREATER_EQUAL 0)
    string(SUBSTRING "${text}" 0 ${at} head)
    math(EXPR from "${at} + ${begin_length}")
    string(SUBSTRING "${text}" ${from} -1 rest)
    string(FIND "${rest}" "${end}" stop)
    if(stop LESS 0)
      message(FATAL_ERROR "package: \"${begin}\" without its end")
    endif()
    set(kept "")
    if(ARGC GREATER 3)
      string(SUBSTRING "${rest}" 0 ${stop} kept)
      string(APPEND kept "${ARGV3}")
    endif()
    math(EXPR stop "${stop} + ${end_length}")
    string(SUBSTRING "${rest}" ${stop} -1 rest)
    set(text "${head}${kept}${rest}")
    string(FIND "${text}" "${begin}" at)
  endwhile()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

function(kvcal_package_text text_var)
  set(text "${${text_var}}")
  kvcal_cut_blocks(text "<!-- source tree only -->\n" "<!-- end of source tree only -->\n")
  if(ARGC GREATER 1 AND ARGV1 STREQUAL "installed")
    set(shown "<!-- where installed:\n")
    kvcal_cut_blocks(text "<!-- in the package:\n" "\n-->\n")
  else()
    set(shown "<!-- in the package:\n")
    kvcal_cut_blocks(text "<!-- where installed:\n" "\n-->\n")
  endif()
  # The shown blocks lose their comment marks.
  kvcal_cut_blocks(text "${shown}" "\n-->\n" "\n")
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# The Markdown a package or an installation carries: the text as kvcal_package_text cuts it, less
# the marks kept for the DOS package's plain text (tools/dos_text.py, dos_texts.cmake): the lines
# "<!-- shift_jis only -->" and "<!-- end of shift_jis only -->" around words an ASCII text leaves
# out, whose words stay here, and the memory figure's "<!--memory-->" and "<!--/memory-->".
function(kvcal_markdown_text text_var)
  set(text "${${text_var}}")
  kvcal_package_text(text ${ARGN})
  foreach(mark "<!-- shift_jis only -->\n" "<!-- end of shift_jis only -->\n" "<!--memory-->"
               "<!--/memory-->")
    string(REPLACE "${mark}" "" text "${text}")
  endforeach()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()
