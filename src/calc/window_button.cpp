/*
 * Draws a button whose glyph is a path in design units: setZoom() resizes the widget, and
 * paintEvent() centres the glyph and scales it.
 */
#include "calc/window_button.h"

#include <QPainter>

#include "calc/metrics.h"
#include "calc/zoom.h"

QPainterPath WindowButton::minimizeGlyph() {
    QPainterPath bar;
    bar.moveTo(3, 7);
    bar.lineTo(11, 7);
    return bar;
}

QPainterPath WindowButton::closeGlyph() {
    QPainterPath cross;
    cross.moveTo(3.5, 3.5);
    cross.lineTo(10.5, 10.5);
    // Starts a second subpath, so the two strokes are not joined.
    cross.moveTo(10.5, 3.5);
    cross.lineTo(3.5, 10.5);
    return cross;
}

WindowButton::WindowButton(const QPainterPath& glyph) : _glyph(glyph) {
    setFixedSize(metrics::title::kButtonSize);
    setFocusPolicy(Qt::NoFocus);
}

void WindowButton::setZoom(qreal zoom) {
    _zoom = zoom;
    setFixedSize(zoomed(QSizeF(metrics::title::kButtonSize), zoom));
    update();
}

void WindowButton::paintEvent(QPaintEvent*) {
    using namespace metrics::title;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved before scaling, so the offset is in widget pixels: a width of 30 and a scaled icon of
    // 14 give (30 - 14) / 2 = 8.
    painter.translate((width() - kIconSize * _zoom) / 2, (height() - kIconSize * _zoom) / 2);
    applyZoom(painter, _zoom);
    painter.strokePath(_glyph, QPen(metrics::kLightGrey, kIconStroke, Qt::SolidLine, Qt::RoundCap));
}
