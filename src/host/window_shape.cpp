#include "host/window_shape.h"

#include <QRegion>
#include <QWidget>

#include "host/native_window.h"
#include "host/outline_region.h"

void fitWindowToOutline(QWidget& window, const QPainterPath& outline, bool cut) {
    if (native_window::fitToOutline(window, outline, cut)) return;
    // Elsewhere the widget's mask, in logical pixels.
    if (cut) window.setMask(deviceOutlineRegion(outline, 1));
}

void uncutWindow(QWidget& window) {
    if (native_window::uncut(window)) return;
    window.clearMask();
}
