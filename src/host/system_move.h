#pragma once

// Hands a window drag to the system (the window manager), where there is one to take it.

#include <QPoint>

class QWidget;

// Starts the system's move of `window` with the pointer at `pointer` (global, logical pixels) as
// its starting point, so that the window keeps its place relative to that point. Returns false,
// having done nothing, where no system move is available.
bool startSystemMove(QWidget& window, QPoint pointer);
