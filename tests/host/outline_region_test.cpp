#include "host/outline_region.h"

#include <QPainterPath>
#include <QRegion>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr qreal kRadius = 22;

struct Edges {
    qreal left;
    qreal right;
};

// Where the ideal rounded rectangle (in device pixels) crosses the centre line of device row `row`.
std::optional<Edges> idealEdges(const QRectF& rect, qreal radius, int row) {
    const qreal y = row + 0.5;
    if (y <= rect.top() || y >= rect.bottom()) return std::nullopt;
    const qreal fromCorner = std::max({rect.top() + radius - y, y - (rect.bottom() - radius), 0.0});
    const qreal inset = radius - std::sqrt(radius * radius - fromCorner * fromCorner);
    return Edges{rect.left() + inset, rect.right() - inset};
}

// The region's single span in a row, if any.
std::optional<Edges> regionEdges(const QRegion& region, int row, int width) {
    const QRect span = region.intersected(QRect(-10, row, width + 20, 1)).boundingRect();
    if (span.isEmpty()) return std::nullopt;
    return Edges{qreal(span.left()), qreal(span.right() + 1)};
}

struct Error {
    qreal pixels = 0;
    std::string where;
};

// The largest distance, over every device row, between the region's edges and the ideal outline.
Error largestError(const QRegion& region, const QRectF& logicalBody, qreal dpr, int windowWidth) {
    const QRectF body(logicalBody.topLeft() * dpr, logicalBody.size() * dpr);
    const qreal radius = kRadius * dpr;
    Error worst;
    const int deviceWidth = static_cast<int>(std::ceil(windowWidth * dpr));
    for (int row = static_cast<int>(body.top()) - 2; row < body.bottom() + 2; ++row) {
        const auto ideal = idealEdges(body, radius, row);
        const auto actual = regionEdges(region, row, deviceWidth);
        const std::string corner =
            std::string(row + 0.5 < body.center().y() ? "top" : "bottom") + " row " + std::to_string(row);
        if (!ideal) {
            // Above or below the body: a row there strays by how far it reaches beyond it.
            const qreal beyond = row < body.top() ? body.top() - row : row + 1 - body.bottom();
            if (actual && beyond > worst.pixels) worst = {beyond, corner + " beyond the body"};
            continue;
        }
        if (ideal->right - ideal->left < 1) continue;  // a sliver of the outline's tip: in or out
        if (!actual) {
            if (worst.pixels < 99) worst = {99, corner + " missing"};
            continue;
        }
        const qreal left = std::abs(actual->left - ideal->left);
        const qreal right = std::abs(actual->right - ideal->right);
        if (left > worst.pixels) worst = {left, corner + " left"};
        if (right > worst.pixels) worst = {right, corner + " right"};
    }
    return worst;
}

QPainterPath roundedBody(const QRectF& body) {
    QPainterPath path;
    path.addRoundedRect(body, kRadius, kRadius);
    return path;
}

// At every scale factor, at all four corners and along the straight edges, no row of the cut
// strays more than half a device pixel (and the flattening's hundredth) from the 22-px rounded
// outline; also for a body set in from the window's left edge and for the sizes the window takes
// after a resize.
TEST(OutlineRegion, FollowsTheRoundedOutlineWithinHalfADevicePixelAtEveryScale) {
    const struct {
        QRectF body;
        int windowWidth;
    } bodies[] = {
        {{0, 0, 380, 569}, 380}, {{60, 0, 380, 569}, 500}, {{0, 0, 231, 600}, 231}, {{0, 0, 301, 577}, 301}};
    for (const qreal dpr : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        for (const auto& b : bodies) {
            const QRegion region = deviceOutlineRegion(roundedBody(b.body), dpr);
            const Error error = largestError(region, b.body, dpr, b.windowWidth);
            EXPECT_LE(error.pixels, 0.51) << "at DPR " << dpr << ", body " << b.body.width() << "x"
                                          << b.body.height() << ": " << error.where;
        }
    }
}

TEST(OutlineRegion, EmptyOutlineGivesAnEmptyRegion) {
    EXPECT_TRUE(deviceOutlineRegion(QPainterPath(), 2).isEmpty());
}

}  // namespace
