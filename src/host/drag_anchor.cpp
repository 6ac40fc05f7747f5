/*
 * Remembers, while the left button is held on a watched window, the global point of the press and
 * what the position callback returned at that moment. The filter only observes: it returns false,
 * so events still reach the window.
 */
#include "host/drag_anchor.h"

#include <QMouseEvent>
#include <QWindow>

DragAnchor::DragAnchor(std::function<QPoint()> position) : _position(std::move(position)) {}

void DragAnchor::watch(QWindow& window) {
    window.removeEventFilter(this);  // once per window, however often asked
    window.installEventFilter(this);
}

bool DragAnchor::eventFilter(QObject*, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Other buttons leave a held press untouched.
    if (mouse->button() != Qt::LeftButton) return false;
    if (type == QEvent::MouseButtonPress)
        _held = Press{mouse->globalPosition().toPoint(), _position()};
    else
        _held.reset();
    return false;
}
