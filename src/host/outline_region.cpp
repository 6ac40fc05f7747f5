#include "host/outline_region.h"

#include <QPolygonF>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Curves are flattened this many times finer than a device pixel before scanning, so that their
// chords stay well within a tenth of a device pixel of the curve.
constexpr qreal kOversample = 16;

struct Crossing {
    qreal x;
    int direction;  // +1 where the edge runs down, -1 where it runs up
};

struct Span {
    int left;
    int right;  // one past the last pixel
    bool operator==(const Span&) const = default;
};

struct Edge {
    QPointF a;
    QPointF b;
};

// The edges whose span in y holds each row's centre line, half-open in y so that a vertex on a
// centre line counts once; rows from firstRow to endRow. Each row then looks only at its own
// edges: a curve flattened this finely has hundreds of them, few of which cross any one row.
std::vector<std::vector<Edge>> edgesByRow(const std::vector<QPolygonF>& polygons, int firstRow, int endRow) {
    std::vector<std::vector<Edge>> rows(static_cast<std::size_t>(std::max(endRow - firstRow, 0)));
    for (const QPolygonF& polygon : polygons) {
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % polygon.size()];
            if (a.y() == b.y()) continue;
            const qreal top = std::min(a.y(), b.y());
            const qreal bottom = std::max(a.y(), b.y());
            // Rows whose centre row + 0.5 lies in [top, bottom): a row more on either side, so
            // that the exact test below alone decides at the ends.
            const int from = std::max(static_cast<int>(std::ceil(top - 0.5)) - 1, firstRow);
            const int to = std::min(static_cast<int>(std::ceil(bottom - 0.5)) + 1, endRow);
            for (int row = from; row < to; ++row) {
                const qreal centreY = row + 0.5;
                if (centreY < top || centreY >= bottom) continue;
                rows[static_cast<std::size_t>(row - firstRow)].push_back({a, b});
            }
        }
    }
    return rows;
}

// The spans of pixels in one row whose centres lie inside, from the edges crossing the row's
// centre line.
std::vector<Span> spansAt(qreal centreY, const std::vector<Edge>& edges, Qt::FillRule rule) {
    std::vector<Crossing> crossings;
    crossings.reserve(edges.size());
    for (const auto& [a, b] : edges) {
        const qreal x = a.x() + (centreY - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        crossings.push_back({x, b.y() > a.y() ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.x < r.x; });

    std::vector<Span> spans;
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += rule == Qt::WindingFill ? crossings[i].direction : 1;
        const bool inside = rule == Qt::WindingFill ? winding != 0 : winding % 2 != 0;
        if (!inside) continue;
        // Pixels whose centres x + 0.5 lie in [crossing, next crossing).
        const int left = static_cast<int>(std::ceil(crossings[i].x - 0.5));
        const int right = static_cast<int>(std::ceil(crossings[i + 1].x - 0.5));
        if (right <= left) continue;
        if (!spans.empty() && spans.back().right >= left)
            spans.back().right = std::max(spans.back().right, right);
        else
            spans.push_back({left, right});
    }
    return spans;
}

}  // namespace

QRegion deviceOutlineRegion(const QPainterPath& outline, qreal devicePixelRatio) {
    const qreal fine = devicePixelRatio * kOversample;
    std::vector<QPolygonF> polygons;
    for (QPolygonF polygon : outline.toSubpathPolygons(QTransform::fromScale(fine, fine))) {
        for (QPointF& point : polygon) point /= kOversample;
        polygons.push_back(std::move(polygon));
    }
    const QRectF bounds = outline.boundingRect();
    const int firstRow = static_cast<int>(std::floor(bounds.top() * devicePixelRatio));
    const int endRow = static_cast<int>(std::ceil(bounds.bottom() * devicePixelRatio));

    // Rows with the same spans as the row above extend its rectangles downwards, which keeps the
    // region's bands as the region itself would build them.
    const std::vector<std::vector<Edge>> edges = edgesByRow(polygons, firstRow, endRow);
    std::vector<QRect> rects;
    std::vector<Span> previous;
    std::size_t bandStart = 0;
    for (int row = firstRow; row < endRow; ++row) {
        std::vector<Span> spans =
            spansAt(row + 0.5, edges[static_cast<std::size_t>(row - firstRow)], outline.fillRule());
        if (!spans.empty() && spans == previous) {
            for (std::size_t i = bandStart; i < rects.size(); ++i) rects[i].setBottom(row);
            continue;
        }
        bandStart = rects.size();
        for (const Span& span : spans) rects.emplace_back(span.left, row, span.right - span.left, 1);
        previous = std::move(spans);
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}
