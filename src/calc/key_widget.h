#pragma once

// One key button: a small dark key with a glossy top edge that shrinks while held down and
// reports each completed tap, by mouse (primary button) or touch, through `onKey`.

#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QVariantAnimation>
#include <QWidget>

class QPainter;

#include <functional>

#include "calc/key.h"

class QTouchEvent;

class KeyWidget : public QWidget {
    Q_OBJECT

public:
    using OnKey = std::function<void(const CalculatorKey&)>;

    // Geometry of a key within its slot: a gap at each side, a band above the body and a gap
    // below it (the space between rows), leaving room for the body's shadow.
    static constexpr int kSideGap = 5;
    static constexpr int kTopBand = 4;
    static constexpr int kBodyHeight = 34;
    static constexpr int kBottomGap = 8;
    static constexpr int kSlotHeight = kTopBand + kBodyHeight + kBottomGap;
    static constexpr qreal kPressedScale = 0.96;
    static constexpr int kScaleDurationMs = 60;

    KeyWidget(const CalculatorKey& key, OnKey onKey, QWidget* parent = nullptr);

    const CalculatorKey& calculatorKey() const { return _key; }
    void setOnKey(OnKey onKey) { _onKey = std::move(onKey); }

    bool isPressed() const { return _pressed; }
    qreal shownScale() const { return _shownScale; }
    bool isScaleAnimating() const { return _scaleAnimation.state() == QAbstractAnimation::Running; }

    // The key body at full scale: the part that reacts to presses.
    QRectF bodyRect() const;
    // Caption size for a label: 14 below four characters, 11 from four.
    static int captionPixelSize(const CalculatorKey& key);
    // Factor by which the caption is shrunk to fit the body (1 when it fits).
    qreal captionScale() const;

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
    enum class PressSource { Mouse, Touch };

    bool _touchEvent(QTouchEvent* event);
    void _beginPress(PressSource source, QPointF position, int touchId);
    void _cancelPress();
    void _completeTap();
    void _setPressed(bool pressed);
    bool _movedTooFar(QPointF position) const;
    void _updateCaptionFont();
    void _paintKey(QPainter& painter) const;

    CalculatorKey _key;
    OnKey _onKey;
    bool _pressed = false;

    // The press in progress: where it began, and the touch point it follows, if any.
    PressSource _pressSource = PressSource::Mouse;
    QPointF _pressOrigin;
    int _touchId = -1;

    qreal _shownScale = 1.0;
    QVariantAnimation _scaleAnimation;

    // The key at rest (full scale), painted once per size, pixel ratio and look.
    QPixmap _restImage;
    bool _restPressed = false;
    QString _caption;
    QFont _captionFont;
    qreal _captionWidth = 0;
    qreal _captionBaseline = 0;
};
