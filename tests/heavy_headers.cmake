# SPDX-License-Identifier: GPL-3.0-or-later
# The first build stays quick only while the two heavy libraries are each
# compiled in one file: CLI11 in command_line/command.cpp (subcommands
# declare their options as rows of the option table), Boost in
# cameras/camera_overlap.cpp. Fails naming any other file that includes
# them. Run as: cmake -DSOURCE_DIR=<src> -P heavy_headers.cmake
cmake_minimum_required(VERSION 3.20)
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(allowed_cli11 command_line/command.cpp)
set(allowed_boost cameras/camera_overlap.cpp)
set(faults)
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<(CLI/|boost/)")
  if(NOT includes)
    continue()
  endif()
  foreach(line IN LISTS includes)
    if(line MATCHES "<CLI/" AND NOT file IN_LIST allowed_cli11)
      list(APPEND faults "${file} includes CLI11 (declare options as rows: command_line/command.h)")
    elseif(line MATCHES "<boost/" AND NOT file IN_LIST allowed_boost)
      list(APPEND faults "${file} includes Boost (keep it in cameras/camera_overlap.cpp)")
    endif()
  endforeach()
endforeach()
if(faults)
  list(REMOVE_DUPLICATES faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
