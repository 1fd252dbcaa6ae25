# Install rules and the release packages. `cmake --install` puts kvcal and kvcheck in the
# binaries' folder, and the README, the licence, the user's guide (docs/) and the examples in the
# documents' folder that GNUInstallDirs names (bin/ and share/doc/kvcal/ under the prefix). With
# KVCAL_PACKAGE_FOLDER (on for Windows) everything goes into the prefix itself, one folder as a
# release package holds it.
#
# Release packages: CPack for kvcal-VERSION-windows-x64.zip,
# kvcal-VERSION-windows-x86.zip (32-bit Windows) and kvcal-VERSION-linux-x64.tar.gz, each holding
# kvcal and kvcheck, the README, the licence, the user guide (docs/) and the examples, in one
# folder of that name. The version is the project's. The Windows packages have their documents
# with CR LF line ends; the examples' drawings and data files are copied byte for byte in all
# three, since they are files in the host's own format (CR LF already).
# `cmake -P cmake/package.cmake` builds and tests all three.

option(KVCAL_STATIC "Link kvcal statically, so that it runs on any Linux of its processor" OFF)
if(KVCAL_STATIC AND NOT WIN32)
  target_link_options(kvcal PRIVATE -static)
  target_link_options(kvcheck PRIVATE -static)
endif()

if(WIN32)
  set(kvcal_package_system windows)
  set(kvcal_document_eol "\r\n")
  # The version in the executable's properties, as Windows shows them.
  enable_language(RC)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/kvcal.rc.in ${CMAKE_CURRENT_BINARY_DIR}/kvcal.rc @ONLY)
  target_sources(kvcal PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/kvcal.rc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/kvcheck.rc.in ${CMAKE_CURRENT_BINARY_DIR}/kvcheck.rc @ONLY)
  target_sources(kvcheck PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/kvcheck.rc)
else()
  set(kvcal_package_system linux)
  set(kvcal_document_eol "\n")
endif()
set(kvcal_package_processor ${CMAKE_SYSTEM_PROCESSOR})
if(kvcal_package_processor MATCHES "^(x86_64|AMD64|amd64)$")
  set(kvcal_package_processor x64)
elseif(kvcal_package_processor MATCHES "^(i[3-6]86|x86)$")
  set(kvcal_package_processor x86)
endif()

include(GNUInstallDirs)
option(KVCAL_PACKAGE_FOLDER "Install into one folder, as the release packages hold it" ${WIN32})
if(KVCAL_PACKAGE_FOLDER)
  set(kvcal_install_bindir .)
  set(kvcal_install_docdir .)
  set(kvcal_document_layout one-folder)
else()
  set(kvcal_install_bindir ${CMAKE_INSTALL_BINDIR})
  set(kvcal_install_docdir ${CMAKE_INSTALL_DOCDIR})
  set(kvcal_document_layout installed)
endif()
install(TARGETS kvcal kvcheck RUNTIME DESTINATION ${kvcal_install_bindir})

# Documents: README.md and README.ja.md (the Japanese, with docs/*.ja.md) with the version in their
# titles, LICENSE, every file under docs/ and the
# examples' own notes (*.md); text files get the package's line ends, and say where the programs
# are as the layout has them (package_text.cmake). They are prepared when the
# build is configured.
#
include(${CMAKE_CURRENT_LIST_DIR}/package_text.cmake)

set(kvcal_package_documents ${CMAKE_CURRENT_BINARY_DIR}/package-documents)
file(REMOVE_RECURSE ${kvcal_package_documents})
file(GLOB_RECURSE kvcal_docs RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/docs/* ${CMAKE_CURRENT_SOURCE_DIR}/examples/*.md)
foreach(document README.md README.ja.md LICENSE ${kvcal_docs})
  set(from ${CMAKE_CURRENT_SOURCE_DIR}/${document})
  set(to ${kvcal_package_documents}/${document})
  if(document MATCHES "\\.(md|txt)$" OR document STREQUAL "LICENSE")
    file(READ ${from} text)  # CR LF comes back as LF
    if(document MATCHES "^README")
      string(REGEX REPLACE "^# kvcal\n" "# kvcal ${PROJECT_VERSION}\n" text "${text}")
    endif()
    kvcal_markdown_text(text ${kvcal_document_layout})
    string(REPLACE "\n" "${kvcal_document_eol}" text "${text}")
    file(WRITE ${to} "${text}")
  else()
    get_filename_component(to_dir ${to} DIRECTORY)
    file(COPY ${from} DESTINATION ${to_dir})
  endif()
endforeach()
install(DIRECTORY ${kvcal_package_documents}/ DESTINATION ${kvcal_install_docdir})

# The examples' drawings and data files as they are in the source tree, without outputs left there
# by trying them.
install(DIRECTORY examples DESTINATION ${kvcal_install_docdir} PATTERN temp.txt EXCLUDE PATTERN *.md EXCLUDE)

set(CPACK_PACKAGE_NAME kvcal)
set(CPACK_PACKAGE_VENDOR kvcal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_SYSTEM_NAME ${kvcal_package_system}-${kvcal_package_processor})
set(CPACK_PACKAGE_FILE_NAME kvcal-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()
set(CPACK_STRIP_FILES TRUE)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
