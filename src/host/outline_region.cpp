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

// The spans of pixels in one row whose centres lie inside, from the edges crossing the row's
// centre line.
std::vector<Span> spansAt(qreal centreY, const std::vector<QPolygonF>& polygons, Qt::FillRule rule) {
    std::vector<Crossing> crossings;
    for (const QPolygonF& polygon : polygons) {
        for (qsizetype i = 0; i < polygon.size(); ++i) {
            const QPointF a = polygon[i];
            const QPointF b = polygon[(i + 1) % polygon.size()];
            if (a.y() == b.y()) continue;
            // Half-open in y, so that a vertex on the centre line counts once.
            const qreal top = std::min(a.y(), b.y());
            const qreal bottom = std::max(a.y(), b.y());
            if (centreY < top || centreY >= bottom) continue;
            const qreal x = a.x() + (centreY - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            crossings.push_back({x, b.y() > a.y() ? 1 : -1});
        }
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
    std::vector<QRect> rects;
    std::vector<Span> previous;
    std::size_t bandStart = 0;
    for (int row = firstRow; row < endRow; ++row) {
        std::vector<Span> spans = spansAt(row + 0.5, polygons, outline.fillRule());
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
