#pragma once

// The window's outline as whole device pixels, for a shape mask that follows a rounded outline
// to the device pixel at every scale factor.

#include <QPainterPath>
#include <QRegion>

// The device pixels whose centres lie inside `outline` (in logical pixels) scaled by
// `devicePixelRatio`, scanned row by row. A pixel on the outline is in or out by its centre,
// so no row's edge is more than half a device pixel from the outline, give or take the hundredth
// of a pixel by which the flattened curves stray from the true ones.
QRegion deviceOutlineRegion(const QPainterPath& outline, qreal devicePixelRatio);
