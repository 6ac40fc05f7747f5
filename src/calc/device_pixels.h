#pragma once

// Edges on whole device pixels keep outlines sharp at fractional pixel ratios.

#include <QPointF>
#include <QRectF>

#include <cmath>

// The rectangle between these edges (in logical pixels), each moved to the nearest whole device
// pixel at pixel ratio `dpr`.
inline QRectF snappedToDevicePixels(qreal left, qreal top, qreal right, qreal bottom, qreal dpr) {
    const auto snap = [dpr](qreal value) { return std::round(value * dpr) / dpr; };
    return {QPointF(snap(left), snap(top)), QPointF(snap(right), snap(bottom))};
}
