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
    _accentWidth = QFontMetricsF(_accentFont).horizontalAdvance(kAccentText);
    // Italic letters lean past their advance: the text is as wide as its ink reaches.
    const QRectF accentInk = QFontMetricsF(_accentFont).boundingRect(kAccentText);
    const QRectF greyInk = QFontMetricsF(_greyFont).boundingRect(kGreyText).translated(_accentWidth, 0);
    _inkWidth = std::max({_accentWidth + QFontMetricsF(_greyFont).horizontalAdvance(kGreyText),
                          accentInk.right(), greyInk.right()});
    setZoom(1.0);
}

void TitleText::setZoom(qreal zoom) {
    _zoom = zoom;
    setFixedSize(qCeil(_inkWidth * zoom), zoomed(metrics::title::kTextSize, zoom));
    update();
}

void TitleText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    applyZoom(painter, _zoom);
    const qreal baseline = baselineInLine(_accentFont, metrics::title::kTextSize);
    painter.setFont(_accentFont);
    painter.setPen(metrics::kAccent);
    painter.drawText(QPointF(0, baseline), kAccentText);
    painter.setFont(_greyFont);
    painter.setPen(metrics::kLightGrey);
    painter.drawText(QPointF(_accentWidth, baseline), kGreyText);
}
