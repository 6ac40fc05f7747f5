#include "host/window_shape.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include "host/native_window.h"
#include "host/outline_region.h"

void fitWindowToOutline(QWidget& window, const QPainterPath& outline, bool cut) {
    if (native_window::fitToOutline(window, outline, cut)) return;
    // Elsewhere Qt's masks, in logical pixels.
    QWindow* handle = window.windowHandle();
    const bool wayland = handle && QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (!cut && !wayland) return;
    const QRegion region = deviceOutlineRegion(outline, 1);
    // A Wayland window's mask is its surface's input region, and clips nothing it paints (the
    // widget's own mask would): set on the native window.
    if (wayland) handle->setMask(region);
    if (cut) window.setMask(region);
}

void uncutWindow(QWidget& window) {
    if (native_window::uncut(window)) return;
    window.clearMask();
}
