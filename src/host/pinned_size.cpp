#include "host/pinned_size.h"

#include <QWidget>
#include <QWindow>

#include "host/native_window.h"

void pinSize(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle) return;
    handle->setMinimumSize(window.size());
    handle->setMaximumSize(window.size());
    // Qt rewrote the X11 size hints the window manager reads.
    native_window::refuseMaximize(window);
}

void resizePinned(QWidget& window, QSize size) {
    // Qt's Wayland platform keeps a resize within the native window's sizes.
    if (QWindow* handle = window.windowHandle()) {
        handle->setMinimumSize(window.minimumSize());
        handle->setMaximumSize(window.maximumSize());
    }
    window.resize(size);
    pinSize(window);
}
