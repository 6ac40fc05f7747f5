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

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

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
        // Italic letters lean past their advance: the text is as wide as its ink reaches.
        const QRectF accentInk = QFontMetricsF(_accentFont).boundingRect(kAccentText);
        const QRectF greyInk = QFontMetricsF(_greyFont).boundingRect(kGreyText).translated(_accentWidth, 0);
        _inkWidth = std::max({_accentWidth + QFontMetricsF(_greyFont).horizontalAdvance(kGreyText),
                              accentInk.right(), greyInk.right()});
        setZoom(1.0);
    }

    void setZoom(qreal zoom) {
        _zoom = zoom;
        setFixedSize(qCeil(_inkWidth * zoom), qRound(kTitleSize * zoom));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (_zoom != 1.0) painter.scale(_zoom, _zoom);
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
    qreal _inkWidth = 0;
    qreal _zoom = 1.0;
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

    void setZoom(qreal zoom) {
        _zoom = zoom;
        setFixedSize((QSizeF(kButtonSize) * zoom).toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate((width() - kIconSize * _zoom) / 2, (height() - kIconSize * _zoom) / 2);
        if (_zoom != 1.0) painter.scale(_zoom, _zoom);
        painter.strokePath(_icon, QPen(kLightGrey, kIconStroke, Qt::SolidLine, Qt::RoundCap));
    }

private:
    QPainterPath _icon;
    qreal _zoom = 1.0;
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

// The title bar's row: the title, then the minimize and close buttons at the right, set in from
// the body's edges. Named, not in the namespace above, as the screen keeps it.
class TitleBar : public QWidget {
public:
    // The row's height at zoom 1.
    static constexpr int kNaturalHeight = kBarMargin + std::max(kButtonSize.height(), kTitleSize);

    // Both buttons are WindowButtons.
    TitleBar(QAbstractButton* minimize, QAbstractButton* close)
        : _title(new TitleText),
          _buttons{static_cast<WindowButton*>(minimize), static_cast<WindowButton*>(close)},
          _layout(new QHBoxLayout(this)) {
        _title->setObjectName(QStringLiteral("title"));
        _layout->setContentsMargins(kBarMargin, kBarMargin, kBarMargin, 0);
        _layout->setSpacing(0);
        _addGap(kSmallGap);
        _layout->addStretch(1);
        _layout->addWidget(_title, 0, Qt::AlignVCenter);
        _addGap(kSmallGap);
        _layout->addWidget(minimize, 0, Qt::AlignVCenter);
        _addGap(kNarrowGap);
        _layout->addWidget(close, 0, Qt::AlignVCenter);
    }

    void setZoom(qreal zoom) {
        const int margin = qRound(kBarMargin * zoom);
        _layout->setContentsMargins(margin, margin, margin, 0);
        for (auto& [gap, width] : _gaps) gap->changeSize(qRound(width * zoom), 0, QSizePolicy::Fixed);
        _title->setZoom(zoom);
        for (WindowButton* button : _buttons) button->setZoom(zoom);
        _layout->invalidate();
    }

private:
    void _addGap(int width) {
        auto* gap = new QSpacerItem(width, 0, QSizePolicy::Fixed);
        _layout->addSpacerItem(gap);
        _gaps.emplace_back(gap, width);
    }

    TitleText* _title;
    std::array<WindowButton*, 2> _buttons;
    QHBoxLayout* _layout;
    std::vector<std::pair<QSpacerItem*, int>> _gaps;  // with their widths at zoom 1
};

RPNCalculator::RPNCalculator(BinaryMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      _window(messenger, window_channel::kName),
      _titleBarRow(_branding()),
      _titleBar(new DragArea(_titleBarRow, [this] { _startWindowDrag(); })),
      _display(new DisplayPanel),
      _keypad(_keyboard()) {
    for (QWidget* part : std::initializer_list<QWidget*>{_titleBar, _display, _keypad}) part->setParent(this);
    _naturalMinimumWidth =
        std::max({_titleBar->minimumSizeHint().width(), _display->minimumSizeHint().width(),
                  _keypad->minimumSizeHint().width()});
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

int RPNCalculator::_naturalHeight() const {
    return TitleBar::kNaturalHeight + _display->naturalHeight() + Keypad::naturalHeight() + kGapBelowKeypad;
}

QSize RPNCalculator::sizeHint() const {
    return {kMaxBodyWidth, _naturalHeight()};
}

QSize RPNCalculator::minimumSizeHint() const {
    return {qCeil(_naturalMinimumWidth * kMinZoom), qCeil(_naturalHeight() * kMinZoom)};
}

QRect RPNCalculator::_bodyRect() const {
    const int bodyWidth = qMin(width(), qRound(kMaxBodyWidth * zoom()));
    return {(width() - bodyWidth) / 2, 0, bodyWidth, height()};
}

QPainterPath RPNCalculator::bodyOutline() const {
    QPainterPath outline;
    const qreal radius = kBodyRadius * zoom();
    outline.addRoundedRect(QRectF(_bodyRect()), radius, radius);
    return outline;
}

// As large as the window lets the whole column be, never larger than its design: as short as the
// window and as narrow as its title bar allows. Follows the size at once, so that the outline is
// right for whoever reads it first after a resize.
qreal RPNCalculator::zoom() const {
    const qreal fit = std::min(qreal(height()) / _naturalHeight(), qreal(width()) / _naturalMinimumWidth);
    return std::clamp(fit, kMinZoom, 1.0);
}

void RPNCalculator::_fitZoom() {
    const qreal zoom = this->zoom();
    if (zoom == _zoom) return;
    _zoom = zoom;
    _titleBarRow->setZoom(zoom);
    _display->setZoom(zoom);
    _keypad->setZoom(zoom);
    update();
}

// Top to bottom: the title bar, the display panel, the keypad and a gap below it. Each part keeps
// its natural height, zoomed; every edge is rounded on its own so that the parts meet exactly.
void RPNCalculator::_placeColumn() {
    _fitZoom();
    const QRect body = _bodyRect();
    const auto zoomed = [this](int design) { return static_cast<int>(std::lround(design * _zoom)); };
    int top = 0;
    for (const auto& [part, height] : {std::pair<QWidget*, int>{_titleBar, TitleBar::kNaturalHeight},
                                       {_display, _display->naturalHeight()},
                                       {_keypad, Keypad::naturalHeight()}}) {
        part->setGeometry(body.x(), body.y() + zoomed(top), body.width(), zoomed(top + height) - zoomed(top));
        top += height;
    }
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
    const qreal border = kBodyBorder * zoom();
    const qreal radius = kBodyRadius * zoom();
    painter.setPen(QPen(Qt::black, border));
    painter.setBrush(fill);
    // The border lies inside the outline.
    const qreal inset = border / 2;
    painter.drawRoundedRect(body.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
}

TitleBar* RPNCalculator::_branding() {
    return new TitleBar(
        _windowButton(minimizeGlyph(), QStringLiteral("Minimize"), [this] { _minimizeWindow(); }),
        _windowButton(closeGlyph(), QStringLiteral("Close"), [this] { _closeWindow(); }));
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
