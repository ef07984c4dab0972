# SPDX-License-Identifier: GPL-3.0-or-later
# CLI11 (header-only), the parser of both programs' command lines. Defines
# the interface target qtv_cli11 where it is found; without it qtv builds
# with its dialogue only and qtv-chart is not built.
find_package(CLI11 CONFIG QUIET)
if(NOT CLI11_FOUND)
  # CLI11 is headers only, so a cross-build can use the build machine's
  # copy: it is then seen through a folder that holds it alone, never the
  # rest of the build machine's headers. (The web build's toolchain looks
  # under / only, hence the usual places named last.)
  find_path(QTV_CLI11_INCLUDE_DIR CLI/CLI.hpp NO_CMAKE_FIND_ROOT_PATH
            PATHS /usr/local/include /usr/include)
endif()
if(NOT CLI11_FOUND AND NOT QTV_CLI11_INCLUDE_DIR)
  message(STATUS "CLI11 not found: no command line for qtv, no qtv-chart")
  return()
endif()
add_library(qtv_cli11 INTERFACE)
if(CLI11_FOUND)
  target_link_libraries(qtv_cli11 INTERFACE CLI11::CLI11)
else()
  set(QTV_CLI11_HEADERS ${QTV_CLI11_INCLUDE_DIR})
  if(CMAKE_CROSSCOMPILING)
    set(QTV_CLI11_HEADERS ${CMAKE_BINARY_DIR}/cli11)
    file(MAKE_DIRECTORY ${QTV_CLI11_HEADERS})
    file(CREATE_LINK ${QTV_CLI11_INCLUDE_DIR}/CLI ${QTV_CLI11_HEADERS}/CLI COPY_ON_ERROR SYMBOLIC)
  endif()
  target_include_directories(qtv_cli11 SYSTEM INTERFACE ${QTV_CLI11_HEADERS})
endif()
