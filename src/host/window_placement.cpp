#include "host/window_placement.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int openingEdge(int areaStart, int areaLength, int windowLength) {
    if (windowLength > areaLength) return areaStart;
    return areaStart + (areaLength - windowLength) / 2;
}

// The nearest `start` to `from` that keeps [start, start + length) inside the area; the area's
// start when it is too short.
int clampedEdge(int from, int length, int areaStart, int areaLength) {
    return std::max(areaStart, std::min(from, areaStart + areaLength - length));
}

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// The distance between two rectangles; 0 when they touch or overlap.
double gap(const QRect& a, const QRect& b) {
    const int dx = std::max({0, b.left() - (a.left() + a.width()), a.left() - (b.left() + b.width())});
    const int dy = std::max({0, b.top() - (a.top() + a.height()), a.top() - (b.top() + b.height())});
    return std::hypot(dx, dy);
}

}  // namespace

QPoint openingPosition(const QRect& available, const QSize& window) {
    return {openingEdge(available.left(), available.width(), window.width()),
            openingEdge(available.top(), available.height(), window.height())};
}

QSize openingSize(const QRect& available, const QSize& natural, const QSize& minimum) {
    int height = natural.height();
    int width = natural.width();
    if (height > available.height() && height > 0) {
        width = qRound(qreal(width) * available.height() / height);
        height = available.height();
    }
    return {std::max(std::min(width, available.width()), minimum.width()),
            std::max(height, minimum.height())};
}

QPoint titleBarOnArea(const QRect& window, int titleBarHeight, const QList<QRect>& available) {
    const QRect bar(window.topLeft(), QSize(window.width(), std::min(titleBarHeight, window.height())));
    const QRect* best = nullptr;
    qint64 bestOverlap = 0;
    double bestGap = std::numeric_limits<double>::infinity();
    for (const QRect& area : available) {
        if (area.contains(bar)) return window.topLeft();
        const qint64 shared = overlap(bar, area);
        const double distance = gap(bar, area);
        if (shared > bestOverlap || (shared == 0 && bestOverlap == 0 && distance < bestGap)) {
            best = &area;
            bestOverlap = shared;
            bestGap = distance;
        }
    }
    if (!best) return window.topLeft();
    return {clampedEdge(bar.left(), bar.width(), best->left(), best->width()),
            clampedEdge(bar.top(), bar.height(), best->top(), best->height())};
}
