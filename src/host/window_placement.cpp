#include "host/window_placement.h"

#include <algorithm>

namespace {

int openingEdge(int areaStart, int areaLength, int windowLength) {
    if (windowLength > areaLength) return areaStart;
    return areaStart + (areaLength - windowLength) / 2;
}

}  // namespace

QPoint openingPosition(const QRect& available, const QSize& window) {
    return {openingEdge(available.left(), available.width(), window.width()),
            openingEdge(available.top(), available.height(), window.height())};
}

QSize openingSize(const QRect& available, const QSize& natural, const QSize& minimum) {
    const int width = std::max(std::min(natural.width(), available.width()), minimum.width());
    return {width, natural.height()};
}
