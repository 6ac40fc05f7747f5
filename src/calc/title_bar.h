#pragma once

// The title bar's row across the body's top: the title, then the minimize and close buttons at
// the right, set in from the body's edges.

#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class QHBoxLayout;
class QSpacerItem;
class TitleText;
class WindowButton;

class TitleBar : public QWidget {
public:
    TitleBar(WindowButton* minimize, WindowButton* close);

    void setZoom(qreal zoom);

private:
    void _addGap(int width);

    TitleText* _title;
    std::array<WindowButton*, 2> _buttons;
    QHBoxLayout* _layout;
    std::vector<std::pair<QSpacerItem*, int>> _gaps;  // with their widths at zoom 1
};
