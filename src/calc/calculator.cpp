#include "calc/calculator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <optional>

#include "calc/display.h"
#include "calc/keypad.h"
#include "calc/tap_tracker.h"
#include "calc/text_line.h"
#include "channel/window_channel.h"

namespace {

constexpr qreal kBodyRadius = 22;
constexpr qreal kBodyBorder = 1.5;
const QColor kCalculatorBodyTopColor(0x2B, 0x2B, 0x2D);
const QColor kCalculatorBodyBottomColor(0x16, 0x16, 0x18);
const QColor kAccent(0xE0, 0x8A, 0x2B);
const QColor kLightGrey(0xBF, 0xBF, 0xC1);

constexpr int kBarMargin = 12;  // sets the title bar in from the body's left, top and right edges
constexpr int kSmallGap = 8;
constexpr int kNarrowGap = 4;
constexpr int kGapBelowKeypad = 16;  // empty body below the keypad
constexpr int kTitleSize = 14;       // font size and line height of both title parts
constexpr QSize kButtonSize(22, 18);
constexpr qreal kIconSize = 14;
constexpr qreal kIconStroke = 1.4;

// "RPN " in the accent colour directly followed by "CALCULATOR" in grey, on one line as tall
// as the font size.
class TitleText : public QWidget {
public:
    TitleText() {
        _accentFont.setPixelSize(kTitleSize);
        _accentFont.setWeight(QFont::ExtraBold);
        _accentFont.setItalic(true);
        _greyFont.setPixelSize(kTitleSize);
        _greyFont.setWeight(QFont::Medium);
        _greyFont.setItalic(true);
        _accentWidth = QFontMetricsF(_accentFont).horizontalAdvance(kAccentText);
        const qreal textWidth = _accentWidth + QFontMetricsF(_greyFont).horizontalAdvance(kGreyText);
        setFixedSize(qCeil(textWidth), kTitleSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const qreal baseline = baselineInLine(_accentFont, kTitleSize);
        painter.setFont(_accentFont);
        painter.setPen(kAccent);
        painter.drawText(QPointF(0, baseline), kAccentText);
        painter.setFont(_greyFont);
        painter.setPen(kLightGrey);
        painter.drawText(QPointF(_accentWidth, baseline), kGreyText);
    }

private:
    static inline const QString kAccentText = QStringLiteral("RPN ");
    static inline const QString kGreyText = QStringLiteral("CALCULATOR");
    QFont _accentFont;
    QFont _greyFont;
    qreal _accentWidth = 0;
};

// A glyph in a kIconSize square, stroked in light grey.
QPainterPath minimizeGlyph() {
    QPainterPath bar;
    bar.moveTo(3, 7);
    bar.lineTo(11, 7);
    return bar;
}

QPainterPath closeGlyph() {
    QPainterPath cross;
    cross.moveTo(3.5, 3.5);
    cross.lineTo(10.5, 10.5);
    cross.moveTo(10.5, 3.5);
    cross.lineTo(3.5, 10.5);
    return cross;
}

// A title bar button: its whole fixed hit area reacts, the glyph centred in it.
class WindowButton : public QAbstractButton {
public:
    explicit WindowButton(const QPainterPath& icon) : _icon(icon) {
        setFixedSize(kButtonSize);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate((width() - kIconSize) / 2, (height() - kIconSize) / 2);
        painter.strokePath(_icon, QPen(kLightGrey, kIconStroke, Qt::SolidLine, Qt::RoundCap));
    }

private:
    QPainterPath _icon;
};

// Wraps the title bar: a press anywhere on it that moves beyond the drag distance starts one
// window drag. A press on a button ends either as that button's tap or as a drag, never both:
// once the drag starts, the button is released without a click and sees no more movement.
class DragArea : public QWidget {
public:
    DragArea(QWidget* content, std::function<void()> onDragStart) : _onDragStart(std::move(onDragStart)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
        for (QAbstractButton* button : content->findChildren<QAbstractButton*>())
            button->installEventFilter(this);
    }

protected:
    // Presses on the bar's empty parts and texts arrive here; accepting them keeps the moves coming.
    void mousePressEvent(QMouseEvent* event) override {
        _track(*event, nullptr);
        event->setAccepted(event->button() == Qt::LeftButton);
    }
    void mouseMoveEvent(QMouseEvent* event) override { _track(*event, nullptr); }
    void mouseReleaseEvent(QMouseEvent* event) override { _track(*event, nullptr); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
                return _track(*static_cast<QMouseEvent*>(event), static_cast<QAbstractButton*>(watched));
            default:
                return false;
        }
    }

private:
    // Returns true for a button's moves once they belong to a drag.
    bool _track(const QMouseEvent& event, QAbstractButton* button) {
        if (event.type() == QEvent::MouseButtonPress) {
            if (event.button() == Qt::LeftButton) {
                _pressedAt = event.globalPosition();
                _dragging = false;
            }
            return false;
        }
        if (event.type() == QEvent::MouseButtonRelease) {
            if (event.button() == Qt::LeftButton) _pressedAt.reset();
            return false;
        }
        if (!_pressedAt || !(event.buttons() & Qt::LeftButton)) return false;
        const QPointF at = event.globalPosition();
        if (!_dragging && tap::movedPastDragDistance({_pressedAt->x(), _pressedAt->y()}, {at.x(), at.y()},
                                                     QApplication::startDragDistance())) {
            _dragging = true;
            if (button) button->setDown(false);
            _onDragStart();
        }
        return _dragging;
    }

    std::function<void()> _onDragStart;
    std::optional<QPointF> _pressedAt;
    bool _dragging = false;
};

}  // namespace

RPNCalculator::RPNCalculator(BinaryMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      _window(messenger, window_channel::kName),
      _column(new QWidget(this)),
      _columnLayout(new QVBoxLayout(_column)),
      _display(new DisplayPanel) {
    _columnLayout->setContentsMargins(0, 0, 0, 0);
    _columnLayout->setSpacing(0);
    _columnLayout->addWidget(new DragArea(_branding(), [this] { _startWindowDrag(); }));
    _columnLayout->addWidget(_display);
    _columnLayout->addWidget(_keyboard());
    _columnLayout->addSpacing(kGapBelowKeypad);
    _rebuild();
}

Keypad* RPNCalculator::_keyboard() {
    return new Keypad([this](const CalculatorKey& key) { _onKey(key); });
}

void RPNCalculator::_onKey(const CalculatorKey& key) {
    _engine.onKey(key.label);
    _rebuild();
}

// Everything shown is derived afresh from the engine, also when the key changed nothing.
void RPNCalculator::_rebuild() {
    _display->setLines(_lines());
}

QSize RPNCalculator::sizeHint() const {
    return {kMaxBodyWidth, _column->sizeHint().height()};
}

QSize RPNCalculator::minimumSizeHint() const {
    return {_column->minimumSizeHint().width(), _column->sizeHint().height()};
}

QRect RPNCalculator::_bodyRect() const {
    const int bodyWidth = qMin(width(), kMaxBodyWidth);
    return {(width() - bodyWidth) / 2, 0, bodyWidth, height()};
}

QPainterPath RPNCalculator::bodyOutline() const {
    QPainterPath outline;
    outline.addRoundedRect(QRectF(_bodyRect()), kBodyRadius, kBodyRadius);
    return outline;
}

void RPNCalculator::_placeColumn() {
    const QRect body = _bodyRect();
    _column->setGeometry(body.x(), body.y(), body.width(), _column->sizeHint().height());
}

bool RPNCalculator::event(QEvent* event) {
    // The column's natural height changed: place it again and let the window know.
    if (event->type() == QEvent::LayoutRequest) {
        _placeColumn();
        updateGeometry();
    }
    return QWidget::event(event);
}

void RPNCalculator::resizeEvent(QResizeEvent*) {
    _placeColumn();
}

void RPNCalculator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(_bodyRect());
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, kCalculatorBodyTopColor);
    fill.setColorAt(1, kCalculatorBodyBottomColor);
    painter.setPen(QPen(Qt::black, kBodyBorder));
    painter.setBrush(fill);
    // The border lies inside the outline.
    const qreal inset = kBodyBorder / 2;
    painter.drawRoundedRect(body.adjusted(inset, inset, -inset, -inset), kBodyRadius - inset,
                            kBodyRadius - inset);
}

QWidget* RPNCalculator::_branding() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(kBarMargin, kBarMargin, kBarMargin, 0);
    layout->setSpacing(0);
    layout->addSpacing(kSmallGap);
    layout->addStretch(1);
    auto* title = new TitleText;
    title->setObjectName(QStringLiteral("title"));
    layout->addWidget(title, 0, Qt::AlignVCenter);
    layout->addSpacing(kSmallGap);
    layout->addWidget(
        _windowButton(minimizeGlyph(), QStringLiteral("Minimize"), [this] { _minimizeWindow(); }), 0,
        Qt::AlignVCenter);
    layout->addSpacing(kNarrowGap);
    layout->addWidget(_windowButton(closeGlyph(), QStringLiteral("Close"), [this] { _closeWindow(); }), 0,
                      Qt::AlignVCenter);
    return row;
}

QAbstractButton* RPNCalculator::_windowButton(const QPainterPath& icon, const QString& name,
                                              std::function<void()> action) {
    auto* button = new WindowButton(icon);
    button->setAccessibleName(name);
    connect(button, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    return button;
}

PendingResult RPNCalculator::_minimizeWindow() {
    return _window.invokeMethod(window_channel::kMinimize);
}

PendingResult RPNCalculator::_closeWindow() {
    return _window.invokeMethod(window_channel::kClose);
}

void RPNCalculator::_startWindowDrag() {
    _window.invokeMethod(window_channel::kStartDrag);
}
