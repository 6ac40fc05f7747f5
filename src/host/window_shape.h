#pragma once

// Fits a top-level window to an outline: cut to it where nothing composites translucent windows,
// and taking presses only inside it everywhere.

#include <QPainterPath>

class QWidget;

// Cuts `window` to `outline` (in the window's logical pixels), to the device pixel: on X11 the
// shape goes straight to the native window, which Qt could only cut in whole logical pixels.
void cutWindowToOutline(QWidget& window, const QPainterPath& outline);
// Shows the whole window again.
void uncutWindow(QWidget& window);
// Lets presses outside `outline` through to whatever lies beneath the window, where the system
// does not already do so for see-through pixels (Windows does for a translucent window).
void limitInputToOutline(QWidget& window, const QPainterPath& outline);
