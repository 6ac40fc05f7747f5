/*
 * Pure geometry for opening a window and bringing it back onto the screens' available areas;
 * nothing here touches a real window. Sizes are scaled to the area's height in proportion, and
 * positions are worked out one axis at a time. Both recovery functions share partOnArea(),
 * differing only in which part of the window must fit.
 */
#include "host/window_placement.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int openingEdge(int areaStart, int areaLength, int windowLength) {
    // A window longer than the area starts at its edge, since centring would push its start
    // outside.
    if (windowLength > areaLength) return areaStart;
    return areaStart + (areaLength - windowLength) / 2;
}

// The nearest `start` to `from` that keeps [start, start + length) inside the area; the area's
// start when it is too short.
int clampedEdge(int from, int length, int areaStart, int areaLength) {
    // The outer max lets the area's start win: in an area from 0 to 1000, a length of 300 at 900
    // goes to 700, while a length of 1200 gives -200 and then 0.
    return std::max(areaStart, std::min(from, areaStart + areaLength - length));
}

// Where `part` (a band along the window's top) goes to lie on one of the areas, moved the least;
// the window's top-left corner follows it.
QPoint partOnArea(const QRect& window, const QRect& part, const QList<QRect>& available) {
    QPoint best = window.topLeft();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const QRect& area : available) {
        const QPoint at(clampedEdge(part.left(), part.width(), area.left(), area.width()),
                        clampedEdge(part.top(), part.height(), area.top(), area.height()));
        const QPoint move = at - part.topLeft();
        const double distance = std::hypot(move.x(), move.y());
        // Strictly less, so the first listed of equally near areas wins; with no areas the window
        // keeps its corner.
        if (distance < bestDistance) {
            best = window.topLeft() + move;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

QPoint openingPosition(const QRect& available, const QSize& window) {
    return {openingEdge(available.left(), available.width(), window.width()),
            openingEdge(available.top(), available.height(), window.height())};
}

QSize openingSize(const QRect& available, const QSize& natural, const QSize& minimum) {
    // An empty or invalid natural height has no proportion to keep and would break the division
    // below.
    if (natural.height() <= 0) return natural.expandedTo(minimum);
    const int height = std::max(std::min(natural.height(), available.height()), minimum.height());
    const int width = qRound(qreal(natural.width()) * height / natural.height());
    if (height > available.height()) return {width, height};
    return {std::max(std::min(width, available.width()), minimum.width()), height};
}

QSize minimumOnArea(const QRect& available, const QSize& minimum) {
    if (available.height() <= 0 || minimum.height() <= available.height()) return minimum;
    // Rounded up: a minimum of 500 by 900 on an area 600 high gives 333.3, so 334 by 600.
    return {qCeil(qreal(minimum.width()) * available.height() / minimum.height()), available.height()};
}

QPoint windowOnArea(const QRect& window, const QList<QRect>& available) {
    return partOnArea(window, window, available);
}

QPoint titleBarOnArea(const QRect& window, int titleBarHeight, const QList<QRect>& available) {
    // The band is never taller than the window itself.
    const QRect bar(window.topLeft(), QSize(window.width(), std::min(titleBarHeight, window.height())));
    return partOnArea(window, bar, available);
}
