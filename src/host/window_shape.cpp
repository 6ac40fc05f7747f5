#include "host/window_shape.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include "host/outline_region.h"
#include "host/window_shape_native.h"

void cutWindowToOutline(QWidget& window, const QPainterPath& outline) {
    if (cutNativeWindow(window, outline)) return;
    // Elsewhere Qt's mask, in logical pixels.
    window.setMask(deviceOutlineRegion(outline, 1));
}

void uncutWindow(QWidget& window) {
    if (uncutNativeWindow(window)) return;
    window.clearMask();
}

void limitInputToOutline(QWidget& window, const QPainterPath& outline) {
    if (limitNativeInput(window, outline)) return;
    // A Wayland window's mask is its surface's input region, and clips nothing it paints (the
    // widget's own mask would): set on the native window, in logical pixels.
    QWindow* handle = window.windowHandle();
    if (handle && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        handle->setMask(deviceOutlineRegion(outline, 1));
}
