#pragma once

// The platform's own way of shaping a window, where it has one that reaches the device pixel.

#include <QPainterPath>

class QWidget;

// Each returns false, having done nothing, where the platform cannot shape the window itself.
// Limits the window's input to `outline` and, with `cut`, cuts the window to it.
bool fitNativeWindow(QWidget& window, const QPainterPath& outline, bool cut);
bool uncutNativeWindow(QWidget& window);
