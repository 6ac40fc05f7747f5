#include "calc/key_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/device_pixels.h"
#include "calc/metrics.h"
#include "calc/screen_reader.h"
#include "calc/zoom.h"

using namespace metrics::key;

namespace {

// Touches are followed as touches; mouse events made from them would act a second time.
bool madeFromTouch(const QMouseEvent* event) {
    return event->deviceType() == QInputDevice::DeviceType::TouchScreen;
}

tap::Point pointOf(QPointF position) {
    return {position.x(), position.y()};
}

// A key reads as a button named by its action; pressing it through assistive technology taps it.
class KeyAccessible : public QAccessibleWidget {
public:
    explicit KeyAccessible(KeyWidget* key) : QAccessibleWidget(key, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QString::fromLatin1(key()->calculatorKey().accessibleName);
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = key()->isPressed();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            key()->activate();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    KeyWidget* key() const { return static_cast<KeyWidget*>(widget()); }
};

QAccessibleInterface* keyAccessibleFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(KeyWidget::staticMetaObject.className())) return nullptr;
    auto* key = qobject_cast<KeyWidget*>(object);
    return key ? new KeyAccessible(key) : nullptr;
}

}  // namespace

KeyWidget::KeyWidget(const CalculatorKey& key, OnKey onKey, QWidget* parent)
    : QWidget(parent), _key(key), _onKey(std::move(onKey)), _painter(key.label()) {
    // Qt keeps one copy of a factory, and forgets it with the application.
    QAccessible::installFactory(keyAccessibleFactory);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    _pressAnimation.setDuration(kPressDurationMs);
    _pressAnimation.setEasingCurve(QEasingCurve::Linear);
    // The drawing moves by 4 % of the key's size in all: a frame every kPressFrameMs, and the
    // last, show it as smoothly, for half the paints and flushes of a frame on each of Qt's 16-ms
    // ticks, whatever clock drives the animation (the program's FrameClock ticks at that pace).
    connect(&_pressAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _pressScale = value.toReal();
        const int now = _pressAnimation.currentTime();
        if (now < kPressDurationMs && now - _lastFrameMs < kPressFrameMs) return;
        _lastFrameMs = now;
        update();
    });
    _painter.setBaseFont(font());
}

void KeyWidget::setZoom(qreal zoom) {
    if (zoom == _zoom) return;
    _zoom = zoom;
    updateGeometry();
    update();
}

QRectF KeyWidget::_designBody() const {
    // Snapped to whole device pixels as painted, the zoom included.
    const qreal right = std::max(width() / _zoom - kSideGap, qreal(kSideGap));
    return snappedToDevicePixels(kSideGap, kTopBand, right, kTopBand + kBodyHeight,
                                 devicePixelRatioF() * _zoom);
}

QRectF KeyWidget::bodyRect() const {
    return zoomed(_designBody(), _zoom);
}

QSize KeyWidget::sizeHint() const {
    return zoomed(QSizeF(kNominalWidth, kSlotHeight), _zoom);
}
QSize KeyWidget::minimumSizeHint() const {
    return zoomed(QSizeF(2 * kSideGap, kSlotHeight), _zoom);
}

void KeyWidget::activate() {
    if (_onKey) _onKey(_key);
}

bool KeyWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return _touchEvent(static_cast<QTouchEvent*>(event));
        case QEvent::TouchCancel:
            _apply(_tracker.cancelTouch());
            event->accept();
            return true;
        case QEvent::WindowDeactivate:
            _apply(_tracker.cancel());
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool KeyWidget::_touchEvent(QTouchEvent* event) {
    bool handled = false;
    for (const QEventPoint& point : event->points()) {
        if (_tracker.follows(tap::Pointer::Touch, point.id())) {
            handled = true;
            if (point.state() == QEventPoint::Released) {
                // A tap may run any code, even code that deletes this key: no member of the key
                // is touched after it.
                _apply(_tracker.release(tap::Pointer::Touch, point.id(), pointOf(point.position())));
                break;
            }
            _apply(_tracker.move(tap::Pointer::Touch, point.id(), pointOf(point.position())));
        } else if (point.state() == QEventPoint::Pressed) {
            // A stray point routed here from elsewhere misses the body and is left alone.
            handled =
                _press(tap::Pointer::Touch, point.id(), point.position()) == tap::Outcome::Pressed || handled;
        }
    }
    if (event->type() == QEvent::TouchBegin) {
        event->setAccepted(handled);  // unaccepted, the touch may reach the widgets below
        return handled;
    }
    event->accept();
    return true;
}

void KeyWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || madeFromTouch(event) ||
        !bodyRect().contains(event->position())) {
        event->ignore();
        return;
    }
    _press(tap::Pointer::Mouse, -1, event->position());
    event->accept();
}

void KeyWidget::mouseMoveEvent(QMouseEvent* event) {
    _apply(_tracker.move(tap::Pointer::Mouse, -1, pointOf(event->position())));
    event->accept();
}

void KeyWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || madeFromTouch(event) ||
        !_tracker.follows(tap::Pointer::Mouse, -1)) {
        event->ignore();
        return;
    }
    event->accept();
    _apply(_tracker.release(tap::Pointer::Mouse, -1, pointOf(event->position())));
}

void KeyWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        _painter.setBaseFont(font());
        update();
    }
    if (event->type() == QEvent::EnabledChange && !isEnabled()) _apply(_tracker.cancel());
    QWidget::changeEvent(event);
}

void KeyWidget::hideEvent(QHideEvent* event) {
    _apply(_tracker.cancel());
    QWidget::hideEvent(event);
}

tap::Outcome KeyWidget::_press(tap::Pointer pointer, int id, QPointF position) {
    const tap::Outcome outcome = _tracker.press(pointer, id, pointOf(position), bodyRect().contains(position),
                                                QApplication::startDragDistance());
    _apply(outcome);
    return outcome;
}

void KeyWidget::_apply(tap::Outcome outcome) {
    switch (outcome) {
        case tap::Outcome::None:
            return;
        case tap::Outcome::Pressed:
            _animateTo(kPressedScale);
            return;
        case tap::Outcome::Cancelled:
            _animateTo(1.0);
            return;
        case tap::Outcome::Tapped:
            _animateTo(1.0);  // the released look first, then the key's action
            activate();
            return;
    }
}

void KeyWidget::_animateTo(qreal pressScale) {
    // Every change runs a full-length animation from the press scale shown at this moment.
    _pressAnimation.stop();
    {
        const QSignalBlocker blocker(&_pressAnimation);
        _pressAnimation.setStartValue(_pressScale);
        _pressAnimation.setEndValue(pressScale);
    }
    _pressAnimation.start();
    _lastFrameMs = 0;
    update();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.pressed = true;
        QAccessibleStateChangeEvent pressedChanged(this, changed);
        QAccessible::updateAccessibility(&pressedChanged);
        screen_reader::reportPressed(*this, isPressed());
    }
}

void KeyWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    _painter.paint(painter, size(), devicePixelRatioF(), _zoom, _designBody(), _pressScale, isPressed());
}
