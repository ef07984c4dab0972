# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-build for 64-bit Windows with MinGW-w64 (POSIX threads flavour):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The executables link the C and C++ runtimes statically, so each .exe needs
# only the DLLs Windows itself has. Tests run under Wine through CTest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QTV_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QTV_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QTV_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QTV_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QTV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine, quietly, in a prefix of the build folder's
# own (cmake/wine-run.sh; the prefix is the build folder's wine/). Tests are
# listed when CTest runs, not at build
# time, so building needs no Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
