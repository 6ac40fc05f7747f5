// The maximize refusal where the build knows no window system of its own: Qt's window flags alone
// leave the maximize button out.

#include "host/native_window.h"

namespace native_window {

void refuseMaximize(QWidget&) {}

}  // namespace native_window
