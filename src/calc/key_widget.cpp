#include "calc/key_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "calc/box_shadow.h"
#include "calc/text_line.h"

namespace {

constexpr qreal kCornerRadius = 5;
constexpr qreal kBorderWidth = 1;
constexpr qreal kHighlightInset = 3;  // from the inside of the side borders
constexpr qreal kHighlightGap = 1;    // below the inside of the top border
constexpr qreal kHighlightHeight = 6;
constexpr qreal kHighlightRadius = 3;
constexpr qreal kCaptionMargin = 2;  // kept clear on each side of a caption inside the border
const QColor kBorderColor(0x10, 0x10, 0x12);
const QColor kCaptionColor(0xED, 0xED, 0xED);

BoxShadow releasedShadow() {
    return {QColor::fromRgbF(0, 0, 0, 0.45f), QPointF(0, 2), 3};
}
BoxShadow pressedShadow() {
    return {QColor::fromRgbF(0, 0, 0, 0.15f), QPointF(0, 0.5), 1};
}

// The body and highlight sit at fixed heights in every key, so their gradients are built once.
const QBrush& bodyBrush() {
    static const QBrush brush = [] {
        QLinearGradient gradient(0, KeyWidget::kTopBand, 0, KeyWidget::kTopBand + KeyWidget::kBodyHeight);
        gradient.setColorAt(0, QColor(0x3B, 0x3B, 0x3E));
        gradient.setColorAt(1, QColor(0x23, 0x23, 0x25));
        return QBrush(gradient);
    }();
    return brush;
}

const QBrush& highlightBrush() {
    static const QBrush brush = [] {
        const qreal top = KeyWidget::kTopBand + kBorderWidth + kHighlightGap;
        QLinearGradient gradient(0, top, 0, top + kHighlightHeight);
        gradient.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.18f));
        gradient.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
        return QBrush(gradient);
    }();
    return brush;
}

// What each key does, in words, for assistive technology.
QString accessibleNameFor(std::string_view label) {
    using namespace key_labels;
    static constexpr std::array<std::pair<std::string_view, const char*>, 12> kNames{{
        {kDivide, "Divide"},
        {kTimes, "Multiply"},
        {kMinus, "Minus"},
        {kPlus, "Plus"},
        {kDot, "Decimal point"},
        {kSign, "Change sign"},
        {kBackspace, "Backspace"},
        {kEnter, "Enter"},
        {kDrop, "Drop"},
        {kSwap, "Swap"},
        {kClearAll, "Clear all"},
        {kClearEntry, "Clear entry"},
    }};
    for (const auto& [known, name] : kNames) {
        if (known == label) return QString::fromLatin1(name);
    }
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));  // digits
}

// A key reads as a button named by its action; pressing it through assistive technology taps it.
class KeyAccessible : public QAccessibleWidget {
public:
    explicit KeyAccessible(KeyWidget* key) : QAccessibleWidget(key, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = static_cast<const KeyWidget*>(widget())->isPressed();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            static_cast<KeyWidget*>(widget())->activate();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Touches are followed as touches; mouse events made from them would act a second time.
bool madeFromTouch(const QMouseEvent* event) {
    return event->deviceType() == QInputDevice::DeviceType::TouchScreen;
}

QAccessibleInterface* keyAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(KeyWidget::staticMetaObject.className())) {
        if (auto* key = qobject_cast<KeyWidget*>(object)) return new KeyAccessible(key);
    }
    return nullptr;
}

}  // namespace

KeyWidget::KeyWidget(const CalculatorKey& key, OnKey onKey, QWidget* parent)
    : QWidget(parent),
      _key(key),
      _onKey(std::move(onKey)),
      _caption(QString::fromUtf8(key.label.data(), static_cast<qsizetype>(key.label.size()))) {
    static const bool factoryInstalled = (QAccessible::installFactory(keyAccessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(accessibleNameFor(_key.label));

    _scaleAnimation.setDuration(kScaleDurationMs);
    _scaleAnimation.setEasingCurve(QEasingCurve::Linear);
    connect(&_scaleAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _shownScale = value.toReal();
        update();
    });
    _updateCaptionFont();
}

QRectF KeyWidget::bodyRect() const {
    // Edges on whole device pixels keep the outline sharp at fractional pixel ratios.
    const qreal dpr = devicePixelRatioF();
    const auto snap = [dpr](qreal value) { return std::round(value * dpr) / dpr; };
    const qreal right = std::max(width() - kSideGap, kSideGap);
    return QRectF(QPointF(snap(kSideGap), snap(kTopBand)),
                  QPointF(snap(right), snap(kTopBand + kBodyHeight)));
}

int KeyWidget::captionPixelSize(const CalculatorKey& key) {
    return labelLength(key.label) < 4 ? 14 : 11;
}

qreal KeyWidget::captionScale() const {
    const qreal available = bodyRect().width() - 2 * (kBorderWidth + kCaptionMargin);
    if (_captionWidth <= available) return 1.0;
    return available > 0 ? available / _captionWidth : 0.0;
}

QSize KeyWidget::sizeHint() const {
    return {64, kSlotHeight};
}
QSize KeyWidget::minimumSizeHint() const {
    return {2 * kSideGap, kSlotHeight};
}

void KeyWidget::activate() {
    if (!_onKey) return;
    // Copies, so a callback that replaces this key's callback still runs to its end.
    const OnKey callback = _onKey;
    const CalculatorKey key = _key;
    callback(key);
}

bool KeyWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return _touchEvent(static_cast<QTouchEvent*>(event));
        case QEvent::TouchCancel:
            if (_pressed && _pressSource == PressSource::Touch) _cancelPress();
            event->accept();
            return true;
        case QEvent::WindowDeactivate:
            _cancelPress();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool KeyWidget::_touchEvent(QTouchEvent* event) {
    bool handled = false;
    for (const QEventPoint& point : event->points()) {
        const bool ours = _pressed && _pressSource == PressSource::Touch && point.id() == _touchId;
        if (ours) {
            handled = true;
            if (point.state() == QEventPoint::Released) {
                if (_movedTooFar(point.position())) {
                    _cancelPress();
                } else {
                    _completeTap();  // may run arbitrary code: touch nothing of this press after it
                }
                break;
            }
            if (_movedTooFar(point.position())) _cancelPress();
        } else if (!_pressed && point.state() == QEventPoint::Pressed &&
                   bodyRect().contains(point.position())) {
            // A stray point routed here from elsewhere fails this hit test and is left alone.
            _beginPress(PressSource::Touch, point.position(), point.id());
            handled = true;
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
    if (!_pressed) _beginPress(PressSource::Mouse, event->position(), -1);
    event->accept();
}

void KeyWidget::mouseMoveEvent(QMouseEvent* event) {
    if (_pressed && _pressSource == PressSource::Mouse && _movedTooFar(event->position())) _cancelPress();
    event->accept();
}

void KeyWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || madeFromTouch(event) || !_pressed ||
        _pressSource != PressSource::Mouse) {
        event->ignore();
        return;
    }
    event->accept();
    if (_movedTooFar(event->position())) {
        _cancelPress();
    } else {
        _completeTap();
    }
}

void KeyWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) _updateCaptionFont();
    if (event->type() == QEvent::EnabledChange && !isEnabled()) _cancelPress();
    QWidget::changeEvent(event);
}

void KeyWidget::hideEvent(QHideEvent* event) {
    _cancelPress();
    QWidget::hideEvent(event);
}

void KeyWidget::_beginPress(PressSource source, QPointF position, int touchId) {
    _pressSource = source;
    _pressOrigin = position;
    _touchId = touchId;
    _setPressed(true);
}

void KeyWidget::_cancelPress() {
    _touchId = -1;
    _setPressed(false);
}

void KeyWidget::_completeTap() {
    _touchId = -1;
    _setPressed(false);  // the released look first, then the key's action
    activate();
}

bool KeyWidget::_movedTooFar(QPointF position) const {
    return (position - _pressOrigin).manhattanLength() >= QApplication::startDragDistance();
}

void KeyWidget::_setPressed(bool pressed) {
    if (_pressed == pressed) return;
    _pressed = pressed;
    // Every change runs a full-length animation from the scale shown at this moment.
    _scaleAnimation.stop();
    {
        const QSignalBlocker blocker(&_scaleAnimation);
        _scaleAnimation.setStartValue(_shownScale);
        _scaleAnimation.setEndValue(pressed ? kPressedScale : 1.0);
    }
    _scaleAnimation.start();
    update();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.pressed = true;
        QAccessibleStateChangeEvent stateChanged(this, changed);
        QAccessible::updateAccessibility(&stateChanged);
    }
}

void KeyWidget::_updateCaptionFont() {
    const int pixelSize = captionPixelSize(_key);
    _captionFont = font();  // the application's text style for everything not set here
    _captionFont.setPixelSize(pixelSize);
    _captionFont.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(_captionFont);
    _captionWidth = metrics.horizontalAdvance(_caption);
    _captionBaseline = baselineInLine(_captionFont, pixelSize);
    _restImage = QPixmap();
    update();
}

void KeyWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Most repaints show the key at rest: paint it once per size, pixel ratio and look, then
    // copy it. Only a key in the middle of its scale animation is painted afresh.
    if (_shownScale != 1.0) {
        _paintKey(painter);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    const QSize device(qCeil(width() * dpr), qCeil(height() * dpr));
    if (_restImage.isNull() || _restImage.size() != device || _restImage.devicePixelRatio() != dpr ||
        _restPressed != _pressed) {
        QPixmap image(device);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter imagePainter(&image);
        _paintKey(imagePainter);
        imagePainter.end();
        _restImage = image;
        _restPressed = _pressed;
    }
    painter.drawPixmap(0, 0, _restImage);
}

void KeyWidget::_paintKey(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF body = bodyRect();
    if (body.isEmpty()) return;

    // The whole key (shadow, body, highlight and caption) scales about the body's centre.
    const QPointF centre = body.center();
    painter.translate(centre);
    painter.scale(_shownScale, _shownScale);
    painter.translate(-centre);

    paintBoxShadow(painter, body, kCornerRadius, _pressed ? pressedShadow() : releasedShadow());

    painter.setPen(Qt::NoPen);
    painter.setBrush(kBorderColor);
    painter.drawRoundedRect(body, kCornerRadius, kCornerRadius);
    painter.setBrush(bodyBrush());
    const qreal innerRadius = kCornerRadius - kBorderWidth;
    painter.drawRoundedRect(body.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth),
                            innerRadius, innerRadius);

    const qreal highlightSide = kBorderWidth + kHighlightInset;
    const QRectF highlight(body.left() + highlightSide, body.top() + kBorderWidth + kHighlightGap,
                           body.width() - 2 * highlightSide, kHighlightHeight);
    if (highlight.width() > 0) {
        painter.setBrush(highlightBrush());
        painter.drawRoundedRect(highlight, kHighlightRadius, kHighlightRadius);
    }

    const qreal scale = captionScale();
    if (scale <= 0) return;
    const int pixelSize = captionPixelSize(_key);
    const QSizeF caption(_captionWidth * scale, pixelSize * scale);
    painter.translate(centre - QPointF(caption.width() / 2, caption.height() / 2));
    painter.scale(scale, scale);
    painter.setPen(kCaptionColor);
    painter.setFont(_captionFont);
    painter.drawText(QPointF(0, _captionBaseline), _caption);
}
