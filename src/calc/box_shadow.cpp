#include "calc/box_shadow.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "calc/box_shadow_reference.h"

namespace {

// How much of the shadow is blurred: only the corners and one row and column of the straight
// sides, copied along the rest (Pieced, what painting uses), or every pixel (Whole, the reference).
enum class ShadowBlur { Pieced, Whole };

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

// The blur works on whole numbers: each box blur adds up `width` neighbours and leaves the division
// by `width` to the end, so every sum is exact (the largest, 255 times the product of all widths
// squared, stays far below 2^63) and equal neighbourhoods always blur to equal values.
using Sum = std::int64_t;

// One box blur of width `width` (odd) along each row; outside the image counts as clear.
void blurRows(std::vector<Sum>& alpha, std::vector<Sum>& source, int w, int h, int width) {
    const int radius = width / 2;
    std::swap(alpha, source);
    alpha.resize(source.size());
    for (int y = 0; y < h; ++y) {
        const Sum* in = source.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        Sum* out = alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        Sum sum = 0;
        for (int i = 0; i <= radius && i < w; ++i) sum += in[i];
        for (int i = 0; i < w; ++i) {
            out[i] = sum;
            const int entering = i + radius + 1;
            const int leaving = i - radius;
            if (entering < w) sum += in[entering];
            if (leaving >= 0) sum -= in[leaving];
        }
    }
}

// The same along each column. The columns are walked together, one row at a time, so that the
// work runs along memory and vectorises.
void blurColumns(std::vector<Sum>& alpha, std::vector<Sum>& source, std::vector<Sum>& sums, int w, int h,
                 int width) {
    const int radius = width / 2;
    const auto row = [w](std::vector<Sum>& image, int y) {
        return image.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    };
    std::swap(alpha, source);
    alpha.resize(source.size());
    sums.assign(static_cast<std::size_t>(w), 0);
    Sum* sum = sums.data();
    for (int i = 0; i <= radius && i < h; ++i) {
        const Sum* in = row(source, i);
        for (int x = 0; x < w; ++x) sum[x] += in[x];
    }
    for (int i = 0; i < h; ++i) {
        Sum* out = row(alpha, i);
        for (int x = 0; x < w; ++x) out[x] = sum[x];
        const int entering = i + radius + 1;
        const int leaving = i - radius;
        if (entering < h) {
            const Sum* in = row(source, entering);
            for (int x = 0; x < w; ++x) sum[x] += in[x];
        }
        if (leaving >= 0) {
            const Sum* in = row(source, leaving);
            for (int x = 0; x < w; ++x) sum[x] -= in[x];
        }
    }
}

// Rows of the rounded rectangle between its corners are all alike (and so are its columns
// between the corners), and the blurred value of a pixel depends only on the shape within the
// blur's reach of it. So the band of alike rows blurs to its first `reach` rows, copies of one
// row, and its last `reach` rows: blurring 2 * reach + 1 of them gives every row of the shadow.
// A band says which rows (or columns) were kept.
struct Band {
    int keepUntil = 0;  // rows (columns) before this are kept as they are
    int removed = 0;    // then this many are left out, the rest follow
    // Index in the kept shape of what row (column) `i` of the whole shape blurs to.
    int keptIndex(int i) const { return i < keepUntil ? i : std::max(keepUntil - 1, i - removed); }
};

Band bandOf(int first, int last, int reach) {
    const int length = last - first + 1;
    const int kept = 2 * reach + 1;
    if (length <= kept) return {last + 1, 0};
    return {first + reach + 1, length - kept};
}

// The longest run of rows equal to the middle one, and of columns equal to the middle one.
std::pair<int, int> alikeRows(const QImage& shape) {
    const int h = shape.height();
    const auto bytes = static_cast<std::size_t>(shape.width());
    const int middle = h / 2;
    const uchar* row = shape.constScanLine(middle);
    int first = middle;
    while (first > 0 && std::memcmp(shape.constScanLine(first - 1), row, bytes) == 0) --first;
    int last = middle;
    while (last + 1 < h && std::memcmp(shape.constScanLine(last + 1), row, bytes) == 0) ++last;
    return {first, last};
}

// Rows from `firstAlike` to `lastAlike` are alike: only the first of them needs looking at.
std::pair<int, int> alikeColumns(const QImage& shape, int firstAlike, int lastAlike) {
    const int w = shape.width();
    const int middle = w / 2;
    int first = 0;
    int last = w - 1;
    for (int y = 0; y < shape.height(); y = y == firstAlike ? lastAlike + 1 : y + 1) {
        const uchar* row = shape.constScanLine(y);
        int left = middle;
        while (left > first && row[left - 1] == row[middle]) --left;
        int right = middle;
        while (right < last && row[right + 1] == row[middle]) ++right;
        first = left;
        last = right;
    }
    return {first, last};
}

QImage renderShadow(QSizeF boxSize, qreal cornerRadius, qreal sigma, QColor color, qreal dpr, qreal pad,
                    ShadowBlur blur) {
    const QSizeF logical(boxSize.width() + 2 * pad, boxSize.height() + 2 * pad);
    const QSize device(static_cast<int>(std::ceil(logical.width() * dpr)),
                       static_cast<int>(std::ceil(logical.height() * dpr)));
    // Scaled by the painter's transform, not by the image's pixel ratio: QPainter takes a ratio
    // below 1 as 1, so a zoomed shadow would be drawn at full size and cut at the image's edges.
    QImage shape(device, QImage::Format_Alpha8);
    shape.fill(Qt::transparent);
    {
        QPainter painter(&shape);
        painter.scale(dpr, dpr);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(QPointF(pad, pad), boxSize), cornerRadius, cornerRadius);
    }

    const std::array<int, 3> widths = boxWidthsFor(sigma * dpr);
    int reach = 0;
    for (const int width : widths) reach += width / 2;
    const auto [firstRow, lastRow] = alikeRows(shape);
    const auto [firstColumn, lastColumn] = alikeColumns(shape, firstRow, lastRow);
    const bool pieced = blur == ShadowBlur::Pieced;
    const Band rows = pieced ? bandOf(firstRow, lastRow, reach) : Band{device.height(), 0};
    const Band columns = pieced ? bandOf(firstColumn, lastColumn, reach) : Band{device.width(), 0};

    const int w = device.width() - columns.removed;
    const int h = device.height() - rows.removed;
    std::vector<Sum> alpha(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uchar* row = shape.constScanLine(y < rows.keepUntil ? y : y + rows.removed);
        Sum* out = alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) out[x] = row[x < columns.keepUntil ? x : x + columns.removed];
    }
    std::vector<Sum> source;
    std::vector<Sum> sums;
    Sum divisor = 1;
    for (const int width : widths) {
        if (width / 2 == 0) continue;
        divisor *= Sum{width} * width;
        blurRows(alpha, source, w, h, width);
        blurColumns(alpha, source, sums, w, h, width);
    }

    QImage result(device, QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(dpr);
    const qreal opacity = static_cast<qreal>(color.alphaF()) / 255.0;
    const int red = color.red();
    const int green = color.green();
    const int blue = color.blue();
    const auto pixelFor = [&](Sum value) {
        const qreal a =
            std::clamp(static_cast<qreal>(value) / static_cast<qreal>(divisor) * opacity, 0.0, 1.0);
        return qRgba(qRound(red * a), qRound(green * a), qRound(blue * a), qRound(255 * a));
    };
    // Long runs of pixels share one value (clear outside, flat inside): each run converts once.
    Sum last = alpha.empty() ? 0 : alpha.front();
    QRgb lastPixel = pixelFor(last);
    std::vector<QRgb> kept(static_cast<std::size_t>(w));
    int previousKept = -1;
    for (int y = 0; y < device.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        const int keptRow = rows.keptIndex(y);
        if (keptRow == previousKept) {  // a copy of the band's middle row
            std::memcpy(row, result.constScanLine(y - 1), static_cast<std::size_t>(result.bytesPerLine()));
            continue;
        }
        previousKept = keptRow;
        const Sum* values = alpha.data() + static_cast<std::size_t>(keptRow) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            if (values[x] != last) {
                last = values[x];
                lastPixel = pixelFor(last);
            }
            kept[static_cast<std::size_t>(x)] = lastPixel;
        }
        // The kept columns, with the band's middle column repeated where columns were left out.
        const auto split = kept.begin() + columns.keepUntil;
        row = std::copy(kept.begin(), split, row);
        row = std::fill_n(row, columns.removed, *(split - 1));
        std::copy(split, kept.end(), row);
    }
    return result;
}

}  // namespace

qreal boxShadowMargin(const BoxShadow& shadow) {
    return std::ceil(3 * sigmaFor(shadow.blurRadius)) + 1;
}

QImage boxShadowImage(QSizeF boxSize, qreal cornerRadius, const BoxShadow& shadow, qreal dpr) {
    return renderShadow(boxSize, cornerRadius, sigmaFor(shadow.blurRadius), shadow.color, dpr,
                        boxShadowMargin(shadow), ShadowBlur::Pieced);
}

QImage wholeBoxShadowImage(QSizeF boxSize, qreal cornerRadius, const BoxShadow& shadow, qreal dpr) {
    return renderShadow(boxSize, cornerRadius, sigmaFor(shadow.blurRadius), shadow.color, dpr,
                        boxShadowMargin(shadow), ShadowBlur::Whole);
}

namespace {

// What makes one shadow image differ from another.
struct ShadowKey {
    QSizeF box;
    qreal cornerRadius;
    qreal blurRadius;
    QRgb color;
    qreal dpr;
    bool operator==(const ShadowKey&) const = default;
};

// The shadows painted last, the newest first: a key's animation frames, the other keys and the
// display reuse a handful. Looked up by their numbers alone, with nothing to format on each frame.
// Images, not pixmaps, so that they may outlive the application.
const QImage& cachedShadow(const ShadowKey& key, const BoxShadow& shadow) {
    constexpr std::size_t kKept = 8;
    thread_local std::vector<std::pair<ShadowKey, QImage>> recent;
    const auto found =
        std::find_if(recent.begin(), recent.end(), [&key](const auto& entry) { return entry.first == key; });
    if (found != recent.end()) {
        std::rotate(recent.begin(), found, found + 1);
    } else {
        if (recent.size() == kKept) recent.pop_back();
        recent.emplace(recent.begin(), key, boxShadowImage(key.box, key.cornerRadius, shadow, key.dpr));
    }
    return recent.front().second;
}

}  // namespace

void paintBoxShadow(QPainter& painter, const QRectF& box, qreal cornerRadius, const BoxShadow& shadow,
                    qreal zoom) {
    if (box.isEmpty() || shadow.color.alpha() == 0) return;
    const qreal pad = boxShadowMargin(shadow);
    const qreal dpr = (painter.device() ? painter.device()->devicePixelRatioF() : 1.0) * zoom;
    const QImage& image =
        cachedShadow({box.size(), cornerRadius, shadow.blurRadius, shadow.color.rgba(), dpr}, shadow);
    painter.drawImage(box.topLeft() + shadow.offset - QPointF(pad, pad), image);
}
