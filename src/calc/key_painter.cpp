#include "calc/key_painter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QtMath>

#include "calc/box_shadow.h"
#include "calc/key.h"
#include "calc/metrics.h"
#include "calc/text_line.h"
#include "calc/zoom.h"

using namespace metrics::key;

namespace {

QBrush bodyBrush(const QRectF& body) {
    QLinearGradient gradient(0, body.top(), 0, body.bottom());
    gradient.setColorAt(0, kBodyTopColor);
    gradient.setColorAt(1, kBodyBottomColor);
    return QBrush(gradient);
}

QBrush highlightBrush(const QRectF& highlight) {
    QLinearGradient gradient(0, highlight.top(), 0, highlight.bottom());
    gradient.setColorAt(0, kHighlightTopColor);
    gradient.setColorAt(1, kHighlightBottomColor);
    return QBrush(gradient);
}

// The key without its caption (shadow, border, body and highlight), under the painter's transform,
// which scales by `zoom`.
void paintBlankKey(QPainter& painter, const QRectF& body, bool pressed, qreal zoom) {
    paintBoxShadow(painter, body, kCornerRadius, pressed ? kPressedShadow : kReleasedShadow, zoom);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kBorderColor);
    painter.drawRoundedRect(body, kCornerRadius, kCornerRadius);
    painter.setBrush(bodyBrush(body));
    const qreal innerRadius = kCornerRadius - kBorderWidth;
    painter.drawRoundedRect(body.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth),
                            innerRadius, innerRadius);

    const qreal highlightSide = kBorderWidth + kHighlightInset;
    const QRectF highlight(body.left() + highlightSide, body.top() + kBorderWidth + kHighlightGap,
                           body.width() - 2 * highlightSide, kHighlightHeight);
    if (highlight.width() > 0) {
        painter.setBrush(highlightBrush(highlight));
        painter.drawRoundedRect(highlight, kHighlightRadius, kHighlightRadius);
    }
}

// The blank key at rest on a clear image of `device` pixels, painted once for all keys of the
// same size, zoom and look: only the captions differ from key to key. `body` is in design units.
QPixmap blankKeyAtRest(QSize device, qreal dpr, qreal zoom, const QRectF& body, bool pressed) {
    const QString key = QStringLiteral("rpn-key-blank/%1x%2/%3/%4,%5,%6x%7/%8/%9")
                            .arg(device.width())
                            .arg(device.height())
                            .arg(dpr)
                            .arg(body.x())
                            .arg(body.y())
                            .arg(body.width())
                            .arg(body.height())
                            .arg(pressed)
                            .arg(zoom);
    QPixmap image;
    if (QPixmapCache::find(key, &image)) return image;
    image = QPixmap(device);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // Painted at the zoomed size itself, not shrunk afterwards, so that it stays sharp.
    applyZoom(painter, zoom);
    paintBlankKey(painter, body, pressed, zoom);
    painter.end();
    QPixmapCache::insert(key, image);
    return image;
}

}  // namespace

KeyPainter::KeyPainter(std::string_view label)
    : _caption(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()))),
      _captionPixelSize(captionPixelSize(label)) {}

int KeyPainter::captionPixelSize(std::string_view label) {
    return labelLength(label) < kLongCaption ? kCaptionSize : kLongCaptionSize;
}

void KeyPainter::setBaseFont(const QFont& font) {
    _captionFont = font;
    _captionFont.setPixelSize(_captionPixelSize);
    _captionFont.setWeight(QFont::DemiBold);
    _captionWidth = saneTextWidth(QFontMetricsF(_captionFont).horizontalAdvance(_caption), _caption.size(),
                                  _captionPixelSize);
    _captionBaseline = baselineInLine(_captionFont, _captionPixelSize);
    _atRest[0] = {};
    _atRest[1] = {};
}

qreal KeyPainter::captionFit(const QRectF& body) const {
    const qreal available = body.width() - 2 * (kBorderWidth + kCaptionMargin);
    if (_captionWidth <= available) return 1.0;
    return available > 0 ? available / _captionWidth : 0.0;
}

void KeyPainter::paint(QPainter& painter, QSize size, qreal dpr, qreal zoom, const QRectF& body,
                       qreal pressScale, bool pressed) {
    // Held down, the key is painted afresh at its held size.
    if (pressed && pressScale == kPressedScale) {
        applyZoom(painter, zoom);
        _paintKey(painter, body, pressScale, pressed, zoom);
        return;
    }
    const QPixmap& image = _imageAtRest(size, dpr, zoom, body, pressed);
    if (pressScale == 1.0) {
        painter.drawPixmap(0, 0, image);
        return;
    }
    // On its way between rest and held, for the few frames of its animation, the key is its image
    // at rest in the same look, scaled about the body's centre: a copy where painting it afresh
    // would rasterise every outline again.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = zoomed(body, zoom).center();
    painter.translate(centre);
    painter.scale(pressScale, pressScale);
    painter.translate(-centre);
    painter.drawPixmap(0, 0, image);
}

// Painted once per size, pixel ratio, zoom and look (pressed or not), then copied.
const QPixmap& KeyPainter::_imageAtRest(QSize size, qreal dpr, qreal zoom, const QRectF& body, bool pressed) {
    RestImage& rest = _atRest[pressed ? 1 : 0];
    const QSize device(qCeil(size.width() * dpr), qCeil(size.height() * dpr));
    if (!rest.image.isNull() && rest.image.size() == device && rest.image.devicePixelRatio() == dpr &&
        rest.zoom == zoom)
        return rest.image;
    QPixmap image(device);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter imagePainter(&image);
    if (!body.isEmpty()) {
        // A copy of the shared blank key, with the caption on top.
        imagePainter.setCompositionMode(QPainter::CompositionMode_Source);
        imagePainter.drawPixmap(0, 0, blankKeyAtRest(device, dpr, zoom, body, pressed));
        imagePainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        imagePainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                    QPainter::SmoothPixmapTransform);
        applyZoom(imagePainter, zoom);
        _paintCaption(imagePainter, body);
    }
    imagePainter.end();
    rest = {image, zoom};
    return rest.image;
}

void KeyPainter::_paintKey(QPainter& painter, const QRectF& body, qreal pressScale, bool pressed,
                           qreal zoom) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    if (body.isEmpty()) return;

    // The whole key (shadow, body, highlight and caption) shrinks to its press scale about the
    // body's centre.
    const QPointF centre = body.center();
    painter.translate(centre);
    painter.scale(pressScale, pressScale);
    painter.translate(-centre);

    paintBlankKey(painter, body, pressed, zoom);
    _paintCaption(painter, body);
}

void KeyPainter::_paintCaption(QPainter& painter, const QRectF& body) const {
    const qreal fit = captionFit(body);
    if (fit <= 0) return;
    const QPointF centre = body.center();
    const QSizeF caption(_captionWidth * fit, _captionPixelSize * fit);
    painter.translate(centre - QPointF(caption.width() / 2, caption.height() / 2));
    painter.scale(fit, fit);
    painter.setPen(kCaptionColor);
    painter.setFont(_captionFont);
    painter.drawText(QPointF(0, _captionBaseline), _caption);
}
