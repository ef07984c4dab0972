# SPDX-License-Identifier: GPL-3.0-or-later
# Boost.Geometry (headers only), the polygon cutting of the camera planner.
# Sets QTV_BOOST_FOUND and QTV_BOOST_HEADERS (the folder to include).
find_package(Boost 1.71 QUIET)
set(QTV_BOOST_FOUND FALSE)
if(Boost_FOUND)
  set(QTV_BOOST_FOUND TRUE)
  set(QTV_BOOST_HEADERS ${Boost_INCLUDE_DIRS})
else()
  # The parts used are headers only, so a cross-build (Windows, the web)
  # can use the build machine's copy: it is then seen through a folder that
  # holds it alone, never the rest of the build machine's headers.
  find_path(QTV_BOOST_INCLUDE_DIR boost/geometry.hpp NO_CMAKE_FIND_ROOT_PATH
            PATHS /usr/local/include /usr/include)
  if(QTV_BOOST_INCLUDE_DIR)
    set(QTV_BOOST_FOUND TRUE)
    set(QTV_BOOST_HEADERS ${QTV_BOOST_INCLUDE_DIR})
    if(CMAKE_CROSSCOMPILING)
      set(QTV_BOOST_HEADERS ${CMAKE_BINARY_DIR}/boost-headers)
      file(MAKE_DIRECTORY ${QTV_BOOST_HEADERS})
      file(CREATE_LINK ${QTV_BOOST_INCLUDE_DIR}/boost ${QTV_BOOST_HEADERS}/boost
           COPY_ON_ERROR SYMBOLIC)
    endif()
  endif()
endif()
