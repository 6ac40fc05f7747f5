// The host's native seam where the build knows no window system of its own: Qt does everything.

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

std::optional<bool> startMove(QWidget&, QPoint) {
    return std::nullopt;
}

void showWindowMenu(QWidget&, QPoint) {}

void refuseMaximize(QWidget&) {}

void closeWhenDestroyedElsewhere(QWidget&) {}

}  // namespace native_window
