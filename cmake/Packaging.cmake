# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and packages.
#   cmake --install build --prefix DIR     the programs, guides and examples
#   cpack --config build/CPackConfig.cmake  qtv-<version>-<system> archive:
#     a ZIP for Windows (qtv-<version>-win64.zip), a TGZ elsewhere.
# Every program made with qtv_executable() installs itself into bin/.

# The guides, the licence and the example files beside the programs on Windows (one
# folder the user unpacks), in the documentation folder elsewhere.
if(WIN32)
  set(QTV_INSTALL_DOCDIR .)
else()
  set(QTV_INSTALL_DOCDIR share/doc/qtv)
endif()
install(FILES README.md README.ja.md DESTINATION ${QTV_INSTALL_DOCDIR} OPTIONAL)
# The full guides keep their folder, docs/, so that their links to the pictures, the
# accuracy report, the licence and the examples hold in the installed copy too.
install(FILES docs/guide.md docs/guide.ja.md docs/accuracy.md docs/vertical.md docs/ARCHITECTURE.md
        DESTINATION ${QTV_INSTALL_DOCDIR}/docs)
install(DIRECTORY docs/ DESTINATION ${QTV_INSTALL_DOCDIR}/docs FILES_MATCHING PATTERN "*.png")
# The licence and the list of third-party parts travel with every package.
install(FILES LICENSE THIRD_PARTY.md DESTINATION ${QTV_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${QTV_INSTALL_DOCDIR}/examples)

set(CPACK_PACKAGE_NAME qtv)
set(CPACK_PACKAGE_VENDOR "qtv")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Sky directions, double-station planning and re-entry tracks for meteor observers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_README ${CMAKE_CURRENT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_GENERATOR TGZ)
  set(CPACK_SYSTEM_NAME ${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})
endif()
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
