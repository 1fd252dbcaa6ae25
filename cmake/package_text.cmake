# A document speaks to a reader of the source tree and to one of the unpacked package or of the
# installed documents. The lines from "<!-- source tree only -->" to "<!-- end of source tree
# only -->" (building, the tests, the tools and CI) are left out of both. The lines between
# "<!-- in the package:" and "-->", hidden in the source tree, are shown in a one-folder package
# (the programs beside the documents); those between "<!-- where installed:" and "-->" are shown
# where `cmake --install` put the programs in bin/ and the documents in share/doc/kvcal/ (layout
# "installed"; any other value, or none, is the one folder).

# Cuts every part of text from begin up to and including the first end after it.
function(kvcal_cut_blocks text_var begin end)
  set(text "${${text_var}}")
  string(FIND "${text}" "${begin}" at)
  while(at GREATER_EQUAL 0)
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(FIND "${rest}" "${end}" stop)
    if(stop LESS 0)
      message(FATAL_ERROR "package: \"${begin}\" without its end")
    endif()
    string(SUBSTRING "${text}" 0 ${at} head)
    string(LENGTH "${end}" end_length)
    math(EXPR stop "${stop} + ${end_length}")
    string(SUBSTRING "${rest}" ${stop} -1 rest)
    set(text "${head}${rest}")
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
  string(FIND "${text}" "${shown}" at)
  while(at GREATER_EQUAL 0)
    string(SUBSTRING "${text}" 0 ${at} head)
    string(LENGTH "${shown}" shown_length)
    math(EXPR from "${at} + ${shown_length}")
    string(SUBSTRING "${text}" ${from} -1 rest)
    string(FIND "${rest}" "\n-->\n" stop)
    if(stop LESS 0)
      message(FATAL_ERROR "package: \"${shown}\" without its end")
    endif()
    string(SUBSTRING "${rest}" 0 ${stop} block)
    math(EXPR stop "${stop} + 5")
    string(SUBSTRING "${rest}" ${stop} -1 rest)
    set(text "${head}${block}\n${rest}")
    string(FIND "${text}" "${shown}" at)
  endwhile()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()
