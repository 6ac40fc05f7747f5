/*
 * Tells a tap from a window drag by watching the left button. Mouse events on the area itself and
 * those filtered from the buttons inside it both end in _track(), which keeps the press point and
 * whether a drag has begun. The drag callback runs once per press.
 */
#include "calc/drag_area.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>

#include <utility>

#include "calc/tap_tracker.h"

DragArea::DragArea(QWidget* content, std::function<void()> onDragStart)
    : _onDragStart(std::move(onDragStart)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    // Searched once, at every depth: a button added to the content later is not watched.
    for (QAbstractButton* button : content->findChildren<QAbstractButton*>())
        button->installEventFilter(this);
}

void DragArea::mousePressEvent(QMouseEvent* event) {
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
            _dragging = false;
        }
        return false;
    }
    if (event.type() == QEvent::MouseButtonRelease) {
        if (event.button() == Qt::LeftButton) _pressedAt.reset();
        return false;
    }
    // With the left button up, a leftover press point starts nothing.
    if (!_pressedAt || !(event.buttons() & Qt::LeftButton)) return false;
    const QPointF at = event.globalPosition();
    if (!_dragging && tap::movedPastDragDistance({_pressedAt->x(), _pressedAt->y()}, {at.x(), at.y()},
                                                 QApplication::startDragDistance())) {
        _dragging = true;
        // The release still reaches the button, which does not click because it is already up.
        // Later moves are withheld, as one inside the button would press it again.
        if (button) button->setDown(false);
        _onDragStart();
    }
    return _dragging;
}
