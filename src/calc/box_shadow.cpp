#include "calc/box_shadow.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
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

// One box blur of width `width` (odd) along each row; outside the image counts as clear.
void blurRows(std::vector<float>& alpha, std::vector<float>& source, int w, int h, int width) {
    const int radius = width / 2;
    const float scale = 1.0f / static_cast<float>(width);
    std::swap(alpha, source);
    alpha.resize(source.size());
    for (int y = 0; y < h; ++y) {
        const float* in = source.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        float* out = alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        float sum = 0;
        for (int i = 0; i <= radius && i < w; ++i) sum += in[i];
        for (int i = 0; i < w; ++i) {
            out[i] = sum * scale;
            const int entering = i + radius + 1;
            const int leaving = i - radius;
            if (entering < w) sum += in[entering];
            if (leaving >= 0) sum -= in[leaving];
        }
    }
}

// The same along each column. The columns are walked together, one row at a time, so that the
// work runs along memory and vectorises; each column's sum still sees the same additions in the
// same order as a walk down that column alone.
void blurColumns(std::vector<float>& alpha, std::vector<float>& source, std::vector<float>& sums, int w,
                 int h, int width) {
    const int radius = width / 2;
    const float scale = 1.0f / static_cast<float>(width);
    const auto row = [w](std::vector<float>& image, int y) {
        return image.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    };
    std::swap(alpha, source);
    alpha.resize(source.size());
    sums.assign(static_cast<std::size_t>(w), 0.0f);
    float* sum = sums.data();
    for (int i = 0; i <= radius && i < h; ++i) {
        const float* in = row(source, i);
        for (int x = 0; x < w; ++x) sum[x] += in[x];
    }
    for (int i = 0; i < h; ++i) {
        float* out = row(alpha, i);
        for (int x = 0; x < w; ++x) out[x] = sum[x] * scale;
        const int entering = i + radius + 1;
        const int leaving = i - radius;
        if (entering < h) {
            const float* in = row(source, entering);
            for (int x = 0; x < w; ++x) sum[x] += in[x];
        }
        if (leaving >= 0) {
            const float* in = row(source, leaving);
            for (int x = 0; x < w; ++x) sum[x] -= in[x];
        }
    }
}

QPixmap renderShadow(QSizeF boxSize, qreal cornerRadius, qreal sigma, QColor color, qreal dpr, qreal pad) {
    const QSizeF logical(boxSize.width() + 2 * pad, boxSize.height() + 2 * pad);
    const QSize device(static_cast<int>(std::ceil(logical.width() * dpr)),
                       static_cast<int>(std::ceil(logical.height() * dpr)));
    QImage shape(device, QImage::Format_Alpha8);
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
        const uchar* row = shape.constScanLine(y);
        for (int x = 0; x < w; ++x) alpha[static_cast<std::size_t>(y * w + x)] = static_cast<float>(row[x]);
    }
    std::vector<float> source;
    std::vector<float> sums;
    for (const int width : boxWidthsFor(sigma * dpr)) {
        if (width / 2 == 0) continue;
        blurRows(alpha, source, w, h, width);
        blurColumns(alpha, source, sums, w, h, width);
    }

    QImage result(device, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(dpr);
    const qreal opacity = static_cast<qreal>(color.alphaF()) / 255.0;
    const auto pixelFor = [&](float value) {
        const qreal a = std::clamp(static_cast<qreal>(value) * opacity, 0.0, 1.0);
        return qRgba(qRound(color.red() * a), qRound(color.green() * a), qRound(color.blue() * a),
                     qRound(255 * a));
    };
    // Long runs of pixels share one value (clear outside, flat inside): each run converts once.
    float last = alpha.empty() ? 0.0f : alpha.front();
    QRgb lastPixel = pixelFor(last);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        const float* values = alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            if (values[x] != last) {
                last = values[x];
                lastPixel = pixelFor(last);
            }
            row[x] = lastPixel;
        }
    }
    return QPixmap::fromImage(std::move(result));
}

}  // namespace

void paintBoxShadow(QPainter& painter, const QRectF& box, qreal cornerRadius, const BoxShadow& shadow,
                    qreal zoom) {
    if (box.isEmpty() || shadow.color.alpha() == 0) return;
    const qreal sigma = sigmaFor(shadow.blurRadius);
    const qreal pad = std::ceil(3 * sigma) + 1;
    const qreal dpr = (painter.device() ? painter.device()->devicePixelRatioF() : 1.0) * zoom;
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
