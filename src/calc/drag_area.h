#pragma once

// Wraps the title bar. A left press on the bar's own parts (its margins, gaps and title) starts a
// window drag at once, so that the window system's move starts from the pressed point. A press on
// a button ends either as that button's tap or, once it moves beyond the drag distance, as a drag,
// never both: once the drag starts, the button is released without a click and sees no more
// movement. A right press anywhere on the bar asks for the window menu, and nothing else.

#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;

class DragArea : public QWidget {
public:
    DragArea(QWidget* content, std::function<void()> onDragStart, std::function<void()> onWindowMenu);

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
    std::function<void()> _onWindowMenu;
    std::optional<QPointF> _pressedAt;
    bool _dragging = false;
};
