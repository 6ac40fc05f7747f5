/*
 * Measures the two-part title once at its design size and paints it scaled. The constructor keeps
 * the advance of the first part, where the second begins, and the width the ink reaches. setZoom()
 * sizes the widget from that width, and paintEvent() draws in design units, so the fonts keep one
 * pixel size at every zoom.
 */
#include "calc/title_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QtMath>

#include <algorithm>

#include "calc/metrics.h"
#include "calc/text_line.h"
#include "calc/zoom.h"

namespace {

const QString kAccentText = QStringLiteral("RPN ");
const QString kGreyText = QStringLiteral("CALCULATOR");

}  // namespace

TitleText::TitleText() {
    using metrics::title::kTextSize;
    _accentFont.setPixelSize(kTextSize);
    _accentFont.setWeight(QFont::ExtraBold);
    _accentFont.setItalic(true);
    _greyFont.setPixelSize(kTextSize);
    _greyFont.setWeight(QFont::Medium);
    _greyFont.setItalic(true);
    const QFontMetricsF accent(_accentFont);
    const QFontMetricsF grey(_greyFont);
    const auto sane = [](qreal width, const QString& text) {
        return saneTextWidth(width, text.size(), kTextSize);
    };
    // An unusable ink width becomes 0 and so drops out of the maximum below.
    const auto saneOrNone = [](qreal width, const QString& text) {
        return saneTextWidth(width, text.size(), kTextSize, 0);
    };
    _accentWidth = sane(accent.horizontalAdvance(kAccentText), kAccentText);
    const qreal greyWidth = sane(grey.horizontalAdvance(kGreyText), kGreyText);
    // Italic letters lean past their advance: the text is as wide as its ink reaches, where the
    // font can tell.
    const qreal accentInk = saneOrNone(accent.boundingRect(kAccentText).right(), kAccentText);
    const qreal greyInk = saneOrNone(grey.boundingRect(kGreyText).right(), kGreyText);
    // With advances of 40 and 100 and ink reaching 42 and 103, this is max(140, 42, 143) = 143.
    _inkWidth = std::max({_accentWidth + greyWidth, accentInk, _accentWidth + greyInk});
    setZoom(1.0);
}

void TitleText::setZoom(qreal zoom) {
    _zoom = zoom;
    // The width is rounded up, so that a fraction of a pixel does not cut the last letter.
    setFixedSize(qCeil(_inkWidth * zoom), zoomed(metrics::title::kTextSize, zoom));
    update();
}

void TitleText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    applyZoom(painter, _zoom);
    // Both parts use the accent font's baseline, so they stand on one line.
    const qreal baseline = baselineInLine(_accentFont, metrics::title::kTextSize);
    painter.setFont(_accentFont);
    painter.setPen(metrics::kAccent);
    painter.drawText(QPointF(0, baseline), kAccentText);
    painter.setFont(_greyFont);
    painter.setPen(metrics::kLightGrey);
    painter.drawText(QPointF(_accentWidth, baseline), kGreyText);
}
