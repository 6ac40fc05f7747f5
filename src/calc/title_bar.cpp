#include "calc/title_bar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "calc/tap_tracker.h"
#include "calc/text_line.h"

namespace {

const QColor kAccent(0xE0, 0x8A, 0x2B);
const QColor kLightGrey(0xBF, 0xBF, 0xC1);

constexpr int kSmallGap = 8;
constexpr int kNarrowGap = 4;
constexpr qreal kIconSize = 14;
constexpr qreal kIconStroke = 1.4;

}  // namespace

// "RPN " in the accent colour directly followed by "CALCULATOR" in grey, on one line as tall
// as the font size.
class TitleText : public QWidget {
public:
    TitleText() {
        _accentFont.setPixelSize(TitleBar::kTitleSize);
        _accentFont.setWeight(QFont::ExtraBold);
        _accentFont.setItalic(true);
        _greyFont.setPixelSize(TitleBar::kTitleSize);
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
        setFixedSize(qCeil(_inkWidth * zoom), qRound(TitleBar::kTitleSize * zoom));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        if (_zoom != 1.0) painter.scale(_zoom, _zoom);
        const qreal baseline = baselineInLine(_accentFont, TitleBar::kTitleSize);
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

QPainterPath WindowButton::minimizeGlyph() {
    QPainterPath bar;
    bar.moveTo(3, 7);
    bar.lineTo(11, 7);
    return bar;
}

QPainterPath WindowButton::closeGlyph() {
    QPainterPath cross;
    cross.moveTo(3.5, 3.5);
    cross.lineTo(10.5, 10.5);
    cross.moveTo(10.5, 3.5);
    cross.lineTo(3.5, 10.5);
    return cross;
}

WindowButton::WindowButton(const QPainterPath& glyph) : _glyph(glyph) {
    setFixedSize(kSize);
    setFocusPolicy(Qt::NoFocus);
}

void WindowButton::setZoom(qreal zoom) {
    _zoom = zoom;
    setFixedSize((QSizeF(kSize) * zoom).toSize());
    update();
}

void WindowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((width() - kIconSize * _zoom) / 2, (height() - kIconSize * _zoom) / 2);
    if (_zoom != 1.0) painter.scale(_zoom, _zoom);
    painter.strokePath(_glyph, QPen(kLightGrey, kIconStroke, Qt::SolidLine, Qt::RoundCap));
}

TitleBar::TitleBar(WindowButton* minimize, WindowButton* close)
    : _title(new TitleText), _buttons{minimize, close}, _layout(new QHBoxLayout(this)) {
    _title->setObjectName(QStringLiteral("title"));
    _layout->setContentsMargins(kMargin, kMargin, kMargin, 0);
    _layout->setSpacing(0);
    _addGap(kSmallGap);
    _layout->addStretch(1);
    _layout->addWidget(_title, 0, Qt::AlignVCenter);
    _addGap(kSmallGap);
    _layout->addWidget(minimize, 0, Qt::AlignVCenter);
    _addGap(kNarrowGap);
    _layout->addWidget(close, 0, Qt::AlignVCenter);
}

void TitleBar::setZoom(qreal zoom) {
    const int margin = qRound(kMargin * zoom);
    _layout->setContentsMargins(margin, margin, margin, 0);
    for (auto& [gap, width] : _gaps) gap->changeSize(qRound(width * zoom), 0, QSizePolicy::Fixed);
    _title->setZoom(zoom);
    for (WindowButton* button : _buttons) button->setZoom(zoom);
    _layout->invalidate();
}

void TitleBar::_addGap(int width) {
    auto* gap = new QSpacerItem(width, 0, QSizePolicy::Fixed);
    _layout->addSpacerItem(gap);
    _gaps.emplace_back(gap, width);
}

DragArea::DragArea(QWidget* content, std::function<void()> onDragStart, std::function<void()> onWindowMenu)
    : _onDragStart(std::move(onDragStart)), _onWindowMenu(std::move(onWindowMenu)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    for (QAbstractButton* button : content->findChildren<QAbstractButton*>())
        button->installEventFilter(this);
}

// Buttons pass on the right presses they ignore, so those arrive here from the whole bar.
void DragArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && !(event->buttons() & Qt::LeftButton)) {
        _onWindowMenu();
        event->accept();
        return;
    }
    _track(*event, nullptr);
    event->setAccepted(event->button() == Qt::LeftButton);
}

void DragArea::mouseMoveEvent(QMouseEvent* event) {
    _track(*event, nullptr);
}

void DragArea::mouseReleaseEvent(QMouseEvent* event) {
    _track(*event, nullptr);
}

bool DragArea::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return _track(*static_cast<QMouseEvent*>(event), static_cast<QAbstractButton*>(watched));
        default:
            return false;
    }
}

bool DragArea::_track(const QMouseEvent& event, QAbstractButton* button) {
    if (event.type() == QEvent::MouseButtonPress) {
        if (event.button() == Qt::LeftButton) {
            _pressedAt = event.globalPosition();
            // Off the buttons nothing waits for a tap: the drag starts from the pressed point.
            _dragging = !button;
            if (_dragging) _onDragStart();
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
