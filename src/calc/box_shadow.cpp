#include "calc/box_shadow.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The usual reading of a blur radius as the standard deviation of a Gaussian.
qreal sigmaFor(qreal blurRadius) {
    return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0.0;
}

// Widths of three successive box blurs whose result approximates a Gaussian of `sigma`.
std::array<int, 3> boxWidthsFor(qreal sigma) {
    constexpr int kPasses = 3;
    const qreal ideal = std::sqrt(12.0 * sigma * sigma / kPasses + 1.0);
    int lower = static_cast<int>(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const qreal lowerCount =
        (12.0 * sigma * sigma - kPasses * lower * lower - 4.0 * kPasses * lower - 3.0 * kPasses) /
        (-4.0 * lower - 4.0);
    const long narrow = std::lround(lowerCount);
    std::array<int, 3> widths{};
    for (int i = 0; i < kPasses; ++i) widths[static_cast<std::size_t>(i)] = i < narrow ? lower : upper;
    return widths;
}

// One box blur of width `width` (odd) along rows or columns; outside the image counts as clear.
void boxBlur(std::vector<float>& alpha, int w, int h, int width, bool alongRows) {
    const int radius = width / 2;
    if (radius == 0) return;
    const int length = alongRows ? w : h;
    const int lines = alongRows ? h : w;
    const int step = alongRows ? 1 : w;
    const float scale = 1.0f / static_cast<float>(width);
    std::vector<float> source(static_cast<std::size_t>(length));
    for (int line = 0; line < lines; ++line) {
        const int base = alongRows ? line * w : line;
        for (int i = 0; i < length; ++i)
            source[static_cast<std::size_t>(i)] = alpha[static_cast<std::size_t>(base + i * step)];
        float sum = 0;
        for (int i = 0; i <= radius && i < length; ++i) sum += source[static_cast<std::size_t>(i)];
        for (int i = 0; i < length; ++i) {
            alpha[static_cast<std::size_t>(base + i * step)] = sum * scale;
            const int entering = i + radius + 1;
            const int leaving = i - radius;
            if (entering < length) sum += source[static_cast<std::size_t>(entering)];
            if (leaving >= 0) sum -= source[static_cast<std::size_t>(leaving)];
        }
    }
}

QPixmap renderShadow(QSizeF boxSize, qreal cornerRadius, qreal sigma, QColor color, qreal dpr, qreal pad) {
    const QSizeF logical(boxSize.width() + 2 * pad, boxSize.height() + 2 * pad);
    const QSize device(static_cast<int>(std::ceil(logical.width() * dpr)),
                       static_cast<int>(std::ceil(logical.height() * dpr)));
    QImage shape(device, QImage::Format_ARGB32_Premultiplied);
    shape.setDevicePixelRatio(dpr);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(QPointF(pad, pad), boxSize), cornerRadius, cornerRadius);
    }

    const int w = device.width();
    const int h = device.height();
    std::vector<float> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y * w + x)] = static_cast<float>(qAlpha(row[x]));
    }
    for (const int width : boxWidthsFor(sigma * dpr)) {
        boxBlur(alpha, w, h, width, true);
        boxBlur(alpha, w, h, width, false);
    }

    QImage result(device, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(dpr);
    const qreal opacity = static_cast<qreal>(color.alphaF()) / 255.0;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const qreal a = std::clamp(
                static_cast<qreal>(alpha[static_cast<std::size_t>(y * w + x)]) * opacity, 0.0, 1.0);
            row[x] = qRgba(qRound(color.red() * a), qRound(color.green() * a), qRound(color.blue() * a),
                           qRound(255 * a));
        }
    }
    return QPixmap::fromImage(std::move(result));
}

}  // namespace

void paintBoxShadow(QPainter& painter, const QRectF& box, qreal cornerRadius, const BoxShadow& shadow) {
    if (box.isEmpty() || shadow.color.alpha() == 0) return;
    const qreal sigma = sigmaFor(shadow.blurRadius);
    const qreal pad = std::ceil(3 * sigma) + 1;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QString key = QStringLiteral("rpn-box-shadow/%1x%2/%3/%4/%5/%6")
                            .arg(box.width())
                            .arg(box.height())
                            .arg(cornerRadius)
                            .arg(shadow.blurRadius)
                            .arg(shadow.color.rgba(), 8, 16)
                            .arg(dpr);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = renderShadow(box.size(), cornerRadius, sigma, shadow.color, dpr, pad);
        QPixmapCache::insert(key, pixmap);
    }
    painter.drawPixmap(box.topLeft() + shadow.offset - QPointF(pad, pad), pixmap);
}
