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
// shrinks with the height in proportion. Then narrowed to the available width, never below the
// minimum (the body narrows rather than hiding the window buttons at the right of the title bar).
// An area shorter than the minimum height leaves the window at its minimum height, drawn at its
// smallest, and as wide as the screen is in proportion at that size, however narrow the area:
// narrower would squeeze the screen's face. Pass minimumOnArea's minimum, which such an area
// lowers, so that the window fits even there.
QSize openingSize(const QRect& available, const QSize& natural, const QSize& minimum);

// The smallest the window may be on `available`: its natural `minimum`, or on an area shorter than
// that, the minimum made as short as the area and narrower in proportion, so that the screen draws
// itself smaller still and everything on it stays on the screen.
QSize minimumOnArea(const QRect& available, const QSize& minimum);

// Where the window `window` goes so that all of it lies on one of the `available` areas: where it
// is when it already does; else moved the least distance onto one. Along an axis where the window
// is larger than the area, it starts at the area's top or left edge, so that its title bar is
// reachable and what falls off is the bottom or right of the body. Where it stays when there is no
// area.
QPoint windowOnArea(const QRect& window, const QList<QRect>& available);

// As windowOnArea, for the window's title bar (its top `titleBarHeight` pixels, full width) alone:
// the body may stay off the area.
QPoint titleBarOnArea(const QRect& window, int titleBarHeight, const QList<QRect>& available);
