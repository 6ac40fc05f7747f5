#include "host/window_shape_native.h"

// No native shapes here: Qt's masks do it.
bool fitNativeWindow(QWidget&, const QPainterPath&, bool) {
    return false;
}

bool uncutNativeWindow(QWidget&) {
    return false;
}
