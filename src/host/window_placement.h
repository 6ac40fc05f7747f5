#pragma once

// Where a window opens on the area the desktop leaves free for windows (without panels and docks),
// how large it is there, and where it goes when that area changes under it.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Centred on `available` where the window fits; along an axis where it does not, the window
// starts at the area's top or left edge, so its title bar stays reachable and what falls off is
// the bottom or right of the body.
QPoint openingPosition(const QRect& available, const QSize& window);

// The window's natural size, never taller than the available height: a screen with more natural
// height than the area gets the area's height and draws itself smaller to fit, so the width
// shrinks with the height in proportion. Then narrowed to the available width; never below the
// minimum (the body narrows rather than hiding the window buttons at the right of the title bar).
QSize openingSize(const QRect& available, const QSize& natural, const QSize& minimum);

// Where the window `window` goes so that its title bar (its top `titleBarHeight` pixels, full
// width) lies wholly on one of the `available` areas: where it is when it already does; else
// moved the least onto the area that holds most of the title bar, or the nearest one when none
// holds any of it. Along an axis where the title bar cannot fit, it starts at the area's top or
// left edge.
QPoint titleBarOnArea(const QRect& window, int titleBarHeight, const QList<QRect>& available);
