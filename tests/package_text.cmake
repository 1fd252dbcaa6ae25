# The README as each layout shows it: the one-folder package says that its folder holds kvcal and
# kvcheck and runs the example from there; the installed documents (share/doc/kvcal, the programs
# in bin/) say where the programs are and run a copy of the example; neither keeps the other's
# words or a mark of the blocks, nor a comment of any kind (the DOS text's marks among them), nor
# the source tree's tools. Usage: cmake -DSOURCE=DIR -P package_text.cmake
include(${SOURCE}/cmake/package_text.cmake)
file(READ ${SOURCE}/README.md readme)
set(one_folder_words "This folder holds kvcal and kvcheck" "../../kvcal data")
set(installed_words "kvcal and kvcheck are in the programs' folder, `bin/`" "&& kvcal data")
foreach(layout one-folder installed)
  set(text "${readme}")
  kvcal_markdown_text(text ${layout})
  if(layout STREQUAL "installed")
    set(wanted ${installed_words})
    set(unwanted ${one_folder_words})
  else()
    set(wanted ${one_folder_words})
    set(unwanted ${installed_words})
  endif()
  foreach(words IN LISTS wanted)
    string(FIND "${text}" "${words}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${layout}: the README does not say \"${words}\"")
    endif()
  endforeach()
  foreach(words IN LISTS unwanted "<!-- in the package:" "<!-- where installed:"
                "<!--" "-->" "tools/" "cmake --build")
    string(FIND "${text}" "${words}" at)
    if(at GREATER_EQUAL 0)
      message(FATAL_ERROR "${layout}: the README says \"${words}\"")
    endif()
  endforeach()
endforeach()
