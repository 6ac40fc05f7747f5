#pragma once

// A title bar button: its whole fixed hit area reacts, the glyph centred in it.

#include <QAbstractButton>
#include <QPainterPath>

class WindowButton : public QAbstractButton {
public:
    // The glyphs, each in a square as large as the icon, stroked in light grey.
    static QPainterPath minimizeGlyph();  // a horizontal bar
    static QPainterPath closeGlyph();     // a cross

    explicit WindowButton(const QPainterPath& glyph);

    void setZoom(qreal zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainterPath _glyph;
    qreal _zoom = 1.0;
};
