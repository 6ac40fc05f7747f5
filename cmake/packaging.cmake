# The Debian package: `cpack -G DEB` in a configured build writes rpn-calculator_<version>_amd64.deb
# holding what the install rules install (the binary, the desktop entry and the icon, and below the
# manual page, the software-centre metadata, the copyright and the changelog).
# scripts/package.sh builds and packages a Release build into dist/.

set(CPACK_PACKAGE_NAME rpn-calculator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${RPN_PUBLISHER}")
set(RPN_PACKAGE_MAINTAINER "RPN Calculator developers <rpn-calculator@localhost>"
    CACHE STRING "Maintainer field of the Debian package: name <email>")
set(CPACK_PACKAGE_CONTACT "${RPN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop calculator in Reverse Polish Notation")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop calculator that works in Reverse Polish Notation: type a number,
press ENTER to push it onto a stack of up to eight values, and apply + - x /
to the two values on top. One frameless window with a rounded dark body, its
own title bar, an eight-line LCD-style display and a 22-key keypad.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${CPACK_PACKAGE_NAME})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME ${CPACK_PACKAGE_NAME})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the shared libraries the binary links (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# <name>_<version>_<architecture>.deb, the architecture from dpkg (amd64 here).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian's Qt leaves its Wayland platform plugin out; without it a Wayland desktop runs the
# program through XWayland, blurred at fractional and double scales.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

if(NOT WIN32)
  include(GNUInstallDirs)
  set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/rpn-calculator)
  set(debian_dir ${CMAKE_BINARY_DIR}/debian)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${debian_dir}/changelog @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/rpn-calculator.1)
  # Compressed as Debian wants them: gzip -9, without name or time stamp, so rebuilds are identical.
  foreach(file ${debian_dir}/changelog ${PROJECT_SOURCE_DIR}/data/rpn-calculator.1)
    get_filename_component(name ${file} NAME)
    execute_process(COMMAND gzip -9n -c ${file} OUTPUT_FILE ${debian_dir}/${name}.gz COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  install(FILES ${debian_dir}/rpn-calculator.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/data/io.github.rpn_calculator.RPNCalculator.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${debian_dir}/changelog.gz DESTINATION ${doc_dir})
  # The placeholder maintainer has no real mail host; the overrides say so, and go once a real
  # address is set.
  if(RPN_PACKAGE_MAINTAINER MATCHES "@localhost>$")
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME rpn-calculator)
  endif()
endif()

include(CPack)
