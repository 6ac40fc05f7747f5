#include "host/window_shape_native.h"

// No native cut here: Qt's mask does it.
bool cutNativeWindow(QWidget&, const QPainterPath&) {
    return false;
}

bool uncutNativeWindow(QWidget&) {
    return false;
}

bool limitNativeInput(QWidget&, const QPainterPath&) {
    return false;
}
