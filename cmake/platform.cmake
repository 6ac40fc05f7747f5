# Picks each layer's native files for the platform built for. Each layer with native code has one
# seam, a header, and one implementation of it per platform; a platform with nothing of its own in
# a layer takes that layer's fallback. (Window systems that Qt chooses among at run time, such as
# X11 and Wayland, are told apart in the seam's file for the platform.) Adding a platform means a branch here and its file in each layer it needs.
#   RPN_NATIVE_HOST   src/host/native_window_<name>.cpp        (the window system beyond Qt; a list)
#   RPN_NATIVE_APP    src/app/native_start_up_<name>.cpp       (start-up beyond Qt)
#   RPN_NATIVE_CALC   src/calc/screen_reader_<name>.cpp        (what screen readers hear beyond Qt)
#   RPN_NATIVE_TESTS  tests/support/test_platform_<name>.cpp,  (running the tests there)
#                     tests/drivers/binary_stdio_<name>.cpp
# rpn_native_host, rpn_native_app and rpn_native_calc carry what those files link.
add_library(rpn_native_host INTERFACE)
add_library(rpn_native_app INTERFACE)
add_library(rpn_native_calc INTERFACE)
if(WIN32)
  set(RPN_NATIVE_HOST windows fallback)
  set(RPN_NATIVE_APP fallback)
  set(RPN_NATIVE_CALC windows)
  target_link_libraries(rpn_native_calc INTERFACE oleaut32)
  set(RPN_NATIVE_TESTS windows)
elseif(UNIX AND NOT APPLE)
  set(RPN_NATIVE_HOST x11)
  set(RPN_NATIVE_APP linux)
  set(RPN_NATIVE_CALC atspi)
  set(RPN_NATIVE_TESTS fallback)
  if(NOT RPN_ENGINE_ONLY)
    # libxcb with the shape and XFixes extensions; of Xlib just the DefaultScreen macro, from the
    # header, so libX11 is not linked.
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-shape xcb-xfixes)
    pkg_check_modules(X11 REQUIRED x11)
    target_link_libraries(rpn_native_host INTERFACE PkgConfig::XCB)
    target_include_directories(rpn_native_host INTERFACE ${X11_INCLUDE_DIRS})
    # Qt finds its fonts through fontconfig; start-up warms it up on a second thread.
    find_package(Fontconfig REQUIRED)
    target_link_libraries(rpn_native_app INTERFACE Fontconfig::Fontconfig)
    # AT-SPI events that Qt's bridge does not send go out on its own D-Bus connection.
    find_package(Qt6 6.4 REQUIRED COMPONENTS DBus)
    target_link_libraries(rpn_native_calc INTERFACE Qt6::DBus)
  endif()
else()
  set(RPN_NATIVE_HOST fallback fallback_maximize)
  set(RPN_NATIVE_APP fallback)
  set(RPN_NATIVE_CALC fallback)
  set(RPN_NATIVE_TESTS fallback)
endif()
