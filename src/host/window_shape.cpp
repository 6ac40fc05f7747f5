#include "host/window_shape.h"

#include <QRegion>
#include <QWidget>

#include "host/native_window.h"
#include "host/outline_region.h"

WindowShape::WindowShape(QWidget& window, Outline outline, bool compositing)
    : _window(window), _outline(std::move(outline)), _compositing(compositing) {}

void WindowShape::setCompositing(bool compositing) {
    if (compositing == _compositing) return;
    _compositing = compositing;
    refit();
}

// Presses outside the outline go through to whatever lies beneath the window, where the system does
// not already do so for see-through pixels (Windows does for a translucent window). The outline is
// turned into pixels once for the input region and the cut. On X11 the shapes go straight to the
// native window, to the device pixel, where Qt could only cut in whole logical pixels; elsewhere the
// cut is the widget's mask, in logical pixels.
void WindowShape::refit() {
    const bool cut = !_compositing;
    if (_cut && !cut && !native_window::uncut(_window)) _window.clearMask();
    _cut = cut;
    const QPainterPath outline = _outline();
    if (native_window::fitToOutline(_window, outline, cut)) return;
    if (cut) _window.setMask(deviceOutlineRegion(outline, 1));
}
