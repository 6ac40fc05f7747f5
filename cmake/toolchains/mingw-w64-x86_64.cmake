# Cross-builds for Windows x64 with Debian's mingw-w64 (posix threads, so std::thread works).
# Qt for Windows comes from RPN_QT_PREFIX (a cache variable or the environment variable of that
# name): the folder holding lib/cmake/Qt6 of a Qt built for x86_64-w64-mingw32. The host's Qt
# provides moc and the other build tools.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR /usr/bin/x86_64-w64-mingw32-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/x86_64-w64-mingw32-gcc-ranlib-posix CACHE FILEPATH "")

# try_compile projects read this file again without the cache: pass the prefix on.
if(NOT RPN_QT_PREFIX AND DEFINED ENV{RPN_QT_PREFIX})
  set(RPN_QT_PREFIX "$ENV{RPN_QT_PREFIX}")
endif()
set(RPN_QT_PREFIX "${RPN_QT_PREFIX}" CACHE PATH "Qt 6 built for x86_64-w64-mingw32")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RPN_QT_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(RPN_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${RPN_QT_PREFIX}")
  list(APPEND CMAKE_PREFIX_PATH "${RPN_QT_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, rcc and uic run on the build machine.
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Qt host tools")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Qt host tools' CMake packages")
endif()

# Test programs run under Wine, through a wrapper that lets them find Qt's and the mingw
# runtime's DLLs and passes Qt's variables on.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${RPN_QT_PREFIX}/bin)
endif()

# No link time in the programs' and libraries' headers: every build of a commit gives the same bytes.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--no-insert-timestamp")
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,--no-insert-timestamp")
string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -Wl,--no-insert-timestamp")
