#pragma once

// Where a window opens on the area the desktop leaves free for windows (without panels and docks).

#include <QPoint>
#include <QRect>
#include <QSize>

// Centred on `available` where the window fits; along an axis where it does not, the window
// starts at the area's top or left edge, so its title bar stays reachable and what falls off is
// the bottom or right of the body.
QPoint openingPosition(const QRect& available, const QSize& window);

// The window's natural size, narrowed to the available width but never below its minimum:
// the body narrows rather than hiding the window buttons at the right of the title bar.
QSize openingSize(const QRect& available, const QSize& natural, const QSize& minimum);
