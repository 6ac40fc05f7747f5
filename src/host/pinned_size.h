#pragma once

// The window system is told that the window has one size, the size the program gives it: Wayland
// compositors offer to maximize and tile any window whose smallest and largest sizes differ, and
// refuse only one whose sizes are the same. Only the native window is pinned: the screen's own
// minimum size stays what the program fits the window to monitors by.

#include <QSize>

class QWidget;

// Pins the native window's smallest and largest sizes to the window's size, if it has a native
// window yet.
void pinSize(QWidget& window);

// Resizes the window to `size`, pinned again to it.
void resizePinned(QWidget& window, QSize size);
