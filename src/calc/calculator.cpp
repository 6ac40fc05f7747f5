#include "calc/calculator.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "calc/calculator_accessible.h"
#include "calc/display.h"
#include "calc/drag_area.h"
#include "calc/keypad.h"
#include "calc/metrics.h"
#include "calc/title_bar.h"
#include "calc/window_button.h"
#include "calc/zoom.h"
#include "channel/window_channel.h"

using namespace metrics::body;

RPNCalculator::RPNCalculator(BinaryMessenger& messenger, QWidget* parent)
    : QWidget(parent),
      _window(messenger, window_channel::kName),
      _titleBar(_branding()),
      _dragArea(new DragArea(
          _titleBar, [this] { _startWindowDrag(); }, [this] { _showWindowMenu(); })),
      _display(new DisplayPanel),
      _keypad(_keyboard()) {
    installCalculatorAccessible();
    for (QWidget* part : std::initializer_list<QWidget*>{_dragArea, _display, _keypad}) part->setParent(this);
    _naturalMinimumWidth =
        std::max({_dragArea->minimumSizeHint().width(), _display->minimumSizeHint().width(),
                  _keypad->minimumSizeHint().width()});
    _rebuild();
}

Keypad* RPNCalculator::_keyboard() {
    return new Keypad([this](const CalculatorKey& key) { _onKey(key); });
}

void RPNCalculator::_onKey(const CalculatorKey& key) {
    _engine.onKey(key.key);
    _rebuild();
}

// Everything shown is derived afresh from the engine, also when the key changed nothing.
void RPNCalculator::_rebuild() {
    _display->setLines(_lines());
}

int RPNCalculator::_naturalHeight() const {
    return metrics::title::kHeight + _display->naturalHeight() + Keypad::naturalHeight() + kGapBelowKeypad;
}

QSize RPNCalculator::sizeHint() const {
    return {kMaxWidth, _naturalHeight()};
}

QSize RPNCalculator::minimumSizeHint() const {
    return {qCeil(_naturalMinimumWidth * kMinZoom), qCeil(_naturalHeight() * kMinZoom)};
}

QRect RPNCalculator::_bodyRect() const {
    const int bodyWidth = qMin(width(), zoomed(kMaxWidth, zoom()));
    return {(width() - bodyWidth) / 2, 0, bodyWidth, qMin(height(), zoomed(_naturalHeight(), zoom()))};
}

QPainterPath RPNCalculator::bodyOutline() const {
    QPainterPath outline;
    const qreal radius = kRadius * zoom();
    outline.addRoundedRect(QRectF(_bodyRect()), radius, radius);
    return outline;
}

// As large as the window lets the whole column be, never larger than its design: as short as the
// window and as narrow as its title bar allows. Follows the size at once, so that the outline is
// right for whoever reads it first after a resize.
qreal RPNCalculator::zoom() const {
    // A window allowed below its natural minimum (on a screen shorter than that) zooms as far as
    // that allowance.
    const qreal floor =
        minimumHeight() > 0 ? std::min(kMinZoom, qreal(minimumHeight()) / _naturalHeight()) : kMinZoom;
    return fittingZoom(QSizeF(size()), QSizeF(_naturalMinimumWidth, _naturalHeight()), floor);
}

void RPNCalculator::_fitZoom() {
    const qreal zoom = this->zoom();
    if (zoom == _zoom) return;
    _zoom = zoom;
    _titleBar->setZoom(zoom);
    _display->setZoom(zoom);
    _keypad->setZoom(zoom);
    update();
}

// Top to bottom: the title bar, the display panel, the keypad and a gap below it. Each part keeps
// its natural height, zoomed; every edge is rounded on its own so that the parts meet exactly.
void RPNCalculator::_placeColumn() {
    _fitZoom();
    const QRect body = _bodyRect();
    int top = 0;
    for (const auto& [part, height] : {std::pair<QWidget*, int>{_dragArea, metrics::title::kHeight},
                                       {_display, _display->naturalHeight()},
                                       {_keypad, Keypad::naturalHeight()}}) {
        part->setGeometry(body.x(), body.y() + zoomed(top, _zoom), body.width(),
                          zoomed(top + height, _zoom) - zoomed(top, _zoom));
        top += height;
    }
}

bool RPNCalculator::event(QEvent* event) {
    // The column's natural height changed: place it again and let the window know.
    if (event->type() == QEvent::LayoutRequest) {
        _placeColumn();
        updateGeometry();
    }
    if (event->type() == QEvent::Show && windowHandle()) windowHandle()->installEventFilter(&_leftButtonOnly);
    return QWidget::event(event);
}

void RPNCalculator::resizeEvent(QResizeEvent*) {
    _placeColumn();
}

// A repaint of the whole body (the first frame, a resize) paints it directly. A part of it, under
// a key's frame or the display's line, is copied from an image of the body painted once per size,
// pixel ratio and zoom: the page is clear beneath it, so the copy lands on the very same pixels.
void RPNCalculator::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const qreal dpr = devicePixelRatioF();
    const QSize device(qCeil(width() * dpr), qCeil(height() * dpr));
    const bool cached =
        _bodyImage.size() == device && _bodyImage.devicePixelRatio() == dpr && _bodyImageZoom == _zoom;
    if (!cached) {
        if ((QRegion(_bodyRect()) - event->region()).isEmpty()) {
            _paintBody(painter);
            return;
        }
        _bodyImage = QImage(device, QImage::Format_ARGB32_Premultiplied);
        _bodyImage.setDevicePixelRatio(dpr);
        _bodyImage.fill(Qt::transparent);
        QPainter imagePainter(&_bodyImage);
        _paintBody(imagePainter);
        _bodyImageZoom = _zoom;
    }
    // Only the part repainted is drawn: under a clip of several rectangles Qt's raster engine
    // walks every row of the image drawn, and from 96 rows it hands them to other threads and
    // waits for them, which costs a key's frame more than the copy itself.
    const QRect source = QTransform::fromScale(dpr, dpr).mapRect(QRectF(event->rect())).toAlignedRect() &
                         QRect(QPoint(0, 0), device);
    painter.drawImage(QPointF(source.topLeft()) / dpr, _bodyImage, source);
}

void RPNCalculator::_paintBody(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(_bodyRect());
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, kTopColor);
    fill.setColorAt(1, kBottomColor);
    const qreal border = kBorder * zoom();
    const qreal radius = kRadius * zoom();
    painter.setPen(QPen(Qt::black, border));
    painter.setBrush(fill);
    // The border lies inside the outline.
    const qreal inset = border / 2;
    painter.drawRoundedRect(body.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
}

TitleBar* RPNCalculator::_branding() {
    return new TitleBar(
        _windowButton(WindowButton::minimizeGlyph(), QStringLiteral("Minimize"),
                      [this] { _minimizeWindow(); }),
        _windowButton(WindowButton::closeGlyph(), QStringLiteral("Close"), [this] { _closeWindow(); }));
}

WindowButton* RPNCalculator::_windowButton(const QPainterPath& icon, const QString& name,
                                           std::function<void()> action) {
    auto* button = new WindowButton(icon);
    button->setAccessibleName(name);
    connect(button, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    return button;
}

void RPNCalculator::_minimizeWindow() {
    _window.invokeMethod(window_channel::kMinimize);
}

void RPNCalculator::_closeWindow() {
    _window.invokeMethod(window_channel::kClose);
}

void RPNCalculator::_startWindowDrag() {
    _window.invokeMethod(window_channel::kStartDrag);
}

bool RPNCalculator::_onTitleBar(QPointF inWindow) const {
    return _dragArea->rect().contains(_dragArea->mapFrom(window(), inWindow.toPoint()));
}

void RPNCalculator::_showWindowMenu() {
    _window.invokeMethod(window_channel::kShowWindowMenu).catchError([](const method_codec::MethodError&) {});
}
