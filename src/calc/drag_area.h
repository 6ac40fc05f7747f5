#pragma once

// Wraps the title bar: a press anywhere on it that moves beyond the drag distance starts one
// window drag. A press on a button ends either as that button's tap or as a drag, never both:
// once the drag starts, the button is released without a click and sees no more movement.

#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

class DragArea : public QWidget {
public:
    DragArea(QWidget* content, std::function<void()> onDragStart);

protected:
    // Presses on the bar's empty parts and texts arrive here; accepting them keeps the moves coming.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Returns true for a button's moves once they belong to a drag.
    bool _track(const QMouseEvent& event, QAbstractButton* button);

    std::function<void()> _onDragStart;
    std::optional<QPointF> _pressedAt;
    bool _dragging = false;
};
