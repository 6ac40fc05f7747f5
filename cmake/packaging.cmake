# The Debian package: `cpack -G DEB` in a configured build writes rpn-calculator_<version>_amd64.deb
# holding what the install rules install (the binary, the desktop entry and the icon).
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

include(CPack)
