#pragma once

// One key button: a small dark key that shrinks while held down and reports each completed tap,
// by mouse (primary button) or touch, through `onKey`. How it looks is KeyPainter's; how a press
// becomes a tap is tap::Tracker's. Screen readers read it as a button named by its action, whose
// press action taps it, and hear it go down and come up.

#include <QPointF>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

#include "calc/key.h"
#include "calc/key_painter.h"
#include "calc/tap_tracker.h"

class QTouchEvent;

class KeyWidget : public QWidget {
    Q_OBJECT

public:
    using OnKey = std::function<void(const CalculatorKey&)>;

    KeyWidget(const CalculatorKey& key, OnKey onKey, QWidget* parent = nullptr);

    const CalculatorKey& calculatorKey() const { return _key; }

    bool isPressed() const { return _tracker.pressed(); }
    qreal pressScale() const { return _pressScale; }

    // Draws the key `zoom` times its design size (1 at natural size, below 1 on a short screen).
    void setZoom(qreal zoom);

    // The key body at its size at rest, in the widget's coordinates: the part that reacts to presses.
    QRectF bodyRect() const;
    // Caption size for a label: 14 below four characters, 11 from four.
    static int captionPixelSize(const CalculatorKey& key) {
        return KeyPainter::captionPixelSize(key.label());
    }
    // Factor by which the caption is shrunk to fit the body (1 when it fits).
    qreal captionFit() const { return _painter.captionFit(_designBody()); }

    // Acts as a completed tap without a press, for assistive technology.
    void activate();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool _touchEvent(QTouchEvent* event);
    tap::Outcome _press(tap::Pointer pointer, int id, QPointF position);
    // Shows the outcome of a pointer event; a tap then acts, which may run arbitrary code.
    void _apply(tap::Outcome outcome);
    void _animateTo(qreal pressScale);
    // The body in design units, as painted before the zoom.
    QRectF _designBody() const;

    const CalculatorKey _key;
    const OnKey _onKey;
    tap::Tracker _tracker;
    qreal _pressScale = 1.0;
    int _lastFrameMs = 0;  // the animation's time at its last frame painted
    qreal _zoom = 1.0;
    QVariantAnimation _pressAnimation;
    KeyPainter _painter;
};
