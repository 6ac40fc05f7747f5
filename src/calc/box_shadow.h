#pragma once

// Soft drop shadows of rounded rectangles, blurred once per size and pixel density and then
// reused, so painting a shadow costs one pixmap blit.

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

struct BoxShadow {
    QColor color;      // colour and opacity of the shadow's core
    QPointF offset;    // from the box to its shadow, in logical pixels
    qreal blurRadius;  // how far the edge fades, in logical pixels
};

// Paints the shadow of `box` (corners of `cornerRadius`) under the painter's current transform.
// Where that transform scales by `zoom`, the shadow is blurred at the zoomed resolution, so that it
// lands on the device pixel for pixel.
void paintBoxShadow(QPainter& painter, const QRectF& box, qreal cornerRadius, const BoxShadow& shadow,
                    qreal zoom = 1.0);
