#pragma once

// How a key looks: a small dark body with a rounded black border, a glossy band along its top
// edge, a soft shadow and a centred light caption, all scaled together about the body's centre.
// Keeps the key at rest (full scale) as an image, painted once per size, pixel ratio, zoom and look;
// the frames of its animation are that image scaled.

#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <string_view>

class QPainter;

class KeyPainter {
public:
    explicit KeyPainter(std::string_view label);

    // Caption size for a label: 14 below four characters, 11 from four.
    static int captionPixelSize(std::string_view label);

    // Takes the application's text style for everything the caption does not set itself.
    void setBaseFont(const QFont& font);
    // Factor by which the caption is shrunk to fit `body` (1 when it fits, 0 when nothing does).
    qreal captionFit(const QRectF& body) const;

    // Paints the key whose body is `body` on a widget of `size` at pixel ratio `dpr`, shown at
    // `pressScale` of its size at rest, pressed or not. The painter draws `zoom` times smaller than the key's
    // design: `body` is in design units, `size` in the widget's.
    void paint(QPainter& painter, QSize size, qreal dpr, qreal zoom, const QRectF& body, qreal pressScale,
               bool pressed);

private:
    struct RestImage {
        QPixmap image;
        qreal zoom = 1.0;
    };
    const QPixmap& _imageAtRest(QSize size, qreal dpr, qreal zoom, const QRectF& body, bool pressed);
    void _paintKey(QPainter& painter, const QRectF& body, qreal pressScale, bool pressed, qreal zoom) const;
    // The caption, centred on `body` and shrunk to fit it, under the painter's transform.
    void _paintCaption(QPainter& painter, const QRectF& body) const;

    QString _caption;
    int _captionPixelSize;
    QFont _captionFont;
    qreal _captionWidth = 0;
    qreal _captionBaseline = 0;

    std::array<RestImage, 2> _atRest;  // released, pressed
};
