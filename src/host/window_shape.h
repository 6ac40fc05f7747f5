#pragma once

// Cuts a top-level window to an outline, for where nothing composites translucent windows.

#include <QPainterPath>

class QWidget;

// Cuts `window` to `outline` (in the window's logical pixels), to the device pixel: on X11 the
// shape goes straight to the native window, which Qt could only cut in whole logical pixels.
void cutWindowToOutline(QWidget& window, const QPainterPath& outline);
// Shows the whole window again.
void uncutWindow(QWidget& window);
