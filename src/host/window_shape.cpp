#include "host/window_shape.h"

#include <QRegion>
#include <QWidget>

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
