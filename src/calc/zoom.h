#pragma once

// The zoom: how much smaller than its design the screen is drawn, 1 at natural size. Every part
// turns its design lengths into pixels here, so that the parts meet exactly.

#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>

// The smallest the screen draws itself, as a fraction of its design size, unless its window is
// allowed a smaller minimum height (on a screen shorter than that).
inline constexpr qreal kMinZoom = 0.5;

// A design length at `zoom`, in whole pixels (rounded to the nearest).
inline int zoomed(qreal design, qreal zoom) {
    return static_cast<int>(std::lround(design * zoom));
}
inline QSize zoomed(QSizeF design, qreal zoom) {
    return {zoomed(design.width(), zoom), zoomed(design.height(), zoom)};
}
// A rectangle in design units, in the widget's coordinates (not rounded).
inline QRectF zoomed(const QRectF& design, qreal zoom) {
    return {design.topLeft() * zoom, design.size() * zoom};
}

// The largest zoom at which a column of `natural` size fits in `available`: never above 1 (the
// design size) nor below `floor`.
inline qreal fittingZoom(QSizeF available, QSizeF natural, qreal floor = kMinZoom) {
    const qreal fit = std::min(available.height() / natural.height(), available.width() / natural.width());
    return std::clamp(fit, floor, 1.0);
}

// Makes `painter` draw design units at `zoom`.
inline void applyZoom(QPainter& painter, qreal zoom) {
    if (zoom != 1.0) painter.scale(zoom, zoom);
}
