// The maximize refusal and the window menu where the build knows no window system of its own:
// Qt's window flags alone leave the maximize button out, and there is no menu to open.

#include "host/native_window.h"

namespace native_window {

void refuseMaximize(QWidget&) {}

void showWindowMenu(QWidget&, QPoint) {}

}  // namespace native_window
