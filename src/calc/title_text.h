#pragma once

// The title: "RPN " in the accent colour directly followed by "CALCULATOR" in grey, on one line
// as tall as the font size.

#include <QFont>
#include <QWidget>

class TitleText : public QWidget {
public:
    TitleText();

    void setZoom(qreal zoom);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont _accentFont;
    QFont _greyFont;
    qreal _accentWidth = 0;
    qreal _inkWidth = 0;
    qreal _zoom = 1.0;
};
