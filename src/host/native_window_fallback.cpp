// The host's native seam where Qt alone serves: on Windows for everything but the maximize
// refusal, and wholly where the build knows no window system of its own.
//   Windows always composes windows, and lets presses through a translucent window's see-through
//   pixels by itself; Qt's masks and move serve the rest. Only the window system destroys the
//   window there, and it says so by closing it.

#include "host/native_window.h"

namespace native_window {

std::unique_ptr<QObject> watchCompositor(std::function<void(bool)>, bool&) {
    return nullptr;
}

bool fitToOutline(QWidget&, const QPainterPath&, bool) {
    return false;
}

bool uncut(QWidget&) {
    return false;
}

bool placesOwnWindow() {
    return true;
}

bool closeEndsProgram() {
    return false;
}

std::optional<bool> startMove(QWidget&, QPoint) {
    return std::nullopt;
}

void closeWhenDestroyedElsewhere(QWidget&) {}

}  // namespace native_window
