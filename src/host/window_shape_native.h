#pragma once

// The platform's own way of cutting a window, where it has one that reaches the device pixel.

#include <QPainterPath>

class QWidget;

// Each returns false, having done nothing, where the platform cannot cut the window itself.
bool cutNativeWindow(QWidget& window, const QPainterPath& outline);
bool uncutNativeWindow(QWidget& window);
bool limitNativeInput(QWidget& window, const QPainterPath& outline);
