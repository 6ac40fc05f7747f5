#pragma once

// Fits a top-level window to an outline: taking presses only inside it everywhere, and cut to it
// where nothing composites translucent windows.

#include <QPainterPath>

class QWidget;

// Lets presses outside `outline` (in the window's logical pixels) through to whatever lies beneath
// the window, where the system does not already do so for see-through pixels (Windows does for a
// translucent window); with `cut`, also cuts the window to it. The outline is turned into pixels
// once for both. On X11 the shapes go straight to the native window, to the device pixel, where Qt
// could only cut in whole logical pixels.
void fitWindowToOutline(QWidget& window, const QPainterPath& outline, bool cut);
// Shows the whole window again.
void uncutWindow(QWidget& window);
