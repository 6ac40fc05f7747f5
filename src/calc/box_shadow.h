#pragma once

// Soft drop shadows of rounded rectangles, blurred once per size and pixel density and then
// reused, so painting a shadow costs one pixmap blit.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

struct BoxShadow {
    QColor color;      // colour and opacity of the shadow's core
    QPointF offset;    // from the box to its shadow, in logical pixels
    qreal blurRadius;  // how far the edge fades, in logical pixels
};

// The shadow of a box of `boxSize` at pixel ratio `dpr`, as painted: it reaches boxShadowMargin()
// beyond the box on each side, before the shadow's offset. Only the corners and one row and column
// of the straight sides are blurred; the rest are copies.
QImage boxShadowImage(QSizeF boxSize, qreal cornerRadius, const BoxShadow& shadow, qreal dpr);
qreal boxShadowMargin(const BoxShadow& shadow);

// Paints the shadow of `box` (corners of `cornerRadius`) under the painter's current transform.
// Where that transform scales by `zoom`, the shadow is blurred at the zoomed resolution, so that it
// lands on the device pixel for pixel.
void paintBoxShadow(QPainter& painter, const QRectF& box, qreal cornerRadius, const BoxShadow& shadow,
                    qreal zoom = 1.0);
