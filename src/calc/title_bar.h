#pragma once

// The title bar across the body's top: the title, then the minimize and close buttons at the
// right, and the area around it that turns a press moved far enough into a window drag.

#include <QAbstractButton>
#include <QPainterPath>
#include <QPointF>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QHBoxLayout;
class QSpacerItem;
class TitleText;

// A title bar button: its whole fixed hit area reacts, the glyph centred in it.
class WindowButton : public QAbstractButton {
public:
    static constexpr QSize kSize{22, 18};

    // The glyphs, each in a square as large as the icon, stroked in light grey.
    static QPainterPath minimizeGlyph();  // a horizontal bar
    static QPainterPath closeGlyph();     // a cross

    explicit WindowButton(const QPainterPath& glyph);

    void setZoom(qreal zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPainterPath _glyph;
    qreal _zoom = 1.0;
};

// The title bar's row: the title, then the minimize and close buttons at the right, set in from
// the body's edges.
class TitleBar : public QWidget {
public:
    static constexpr int kMargin = 12;     // sets the row in from the body's left, top and right edges
    static constexpr int kTitleSize = 14;  // font size and line height of both title parts
    // The row's height at zoom 1.
    static constexpr int kNaturalHeight = kMargin + std::max(WindowButton::kSize.height(), kTitleSize);

    TitleBar(WindowButton* minimize, WindowButton* close);

    void setZoom(qreal zoom);

private:
    void _addGap(int width);

    TitleText* _title;
    std::array<WindowButton*, 2> _buttons;
    QHBoxLayout* _layout;
    std::vector<std::pair<QSpacerItem*, int>> _gaps;  // with their widths at zoom 1
};

// Wraps the title bar. A left press on the bar's own parts (its margins, gaps and title) starts a
// window drag at once, so that the window system's move starts from the pressed point. A press on
// a button ends either as that button's tap or, once it moves beyond the drag distance, as a drag,
// never both: once the drag starts, the button is released without a click and sees no more
// movement. A right press anywhere on the bar asks for the window menu, and nothing else.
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
