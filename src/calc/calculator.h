#pragma once

// The calculator screen: one rounded dark body on a transparent page, holding the title bar, the
// display panel and the keypad. The widget is also the screen's state: it owns the engine, and
// everything it shows is derived afresh from the engine.

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "calc/key.h"
#include "calc/left_button_only.h"
#include "channel/method_channel.h"
#include "engine/engine.h"

class DisplayPanel;
class DragArea;
class Keypad;
class QPainter;
class TitleBar;
class WindowButton;

class RPNCalculator : public QWidget {
public:
    explicit RPNCalculator(BinaryMessenger& messenger, QWidget* parent = nullptr);

    // As wide as the body may grow, as tall as its column, both at zoom 1.
    QSize sizeHint() const override;
    // The natural minimum (as narrow as the title bar's items side by side, with every key
    // caption at full size; as tall as the column) at the smallest zoom.
    QSize minimumSizeHint() const override;
    // The body's rounded outline: nothing is painted outside it.
    QPainterPath bodyOutline() const;
    // How much smaller than its design the whole screen is drawn: 1 when the window is as tall
    // as the column and as wide as the title bar needs, else the largest factor that fits the
    // column into the window (never below kMinZoom, or below the window's minimum height where
    // that is set lower). Everything is drawn smaller by this one factor, the column's layout
    // unchanged.
    qreal zoom() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TitleBar* _branding();
    WindowButton* _windowButton(const QPainterPath& icon, const QString& name, std::function<void()> action);
    void _minimizeWindow();
    void _closeWindow();
    void _startWindowDrag();
    std::vector<std::string> _lines() const { return _engine.lines(); }
    // The one way a key reaches the engine; the screen then shows the engine's new lines.
    void _onKey(const CalculatorKey& key);
    Keypad* _keyboard();
    void _rebuild();

    // The column's height at zoom 1.
    int _naturalHeight() const;
    // Centred, at most the body's largest width (zoomed) wide, always the full height.
    QRect _bodyRect() const;
    void _fitZoom();
    void _placeColumn();
    void _paintBody(QPainter& painter) const;

    CalculatorEngine _engine;
    MethodChannel _window;
    // Top to bottom: the title bar, the display panel, the keypad, a fixed gap; children keep
    // their natural heights (zoomed) and the column is never stretched or squeezed.
    TitleBar* _titleBar;
    DragArea* _dragArea;  // holds the title bar; a press moved on it drags the window
    DisplayPanel* _display;
    Keypad* _keypad;
    int _naturalMinimumWidth = 0;
    qreal _zoom = 1.0;  // as last applied to the parts
    // The body as painted at the size, pixel ratio and zoom it was made for: what a repaint of
    // part of it copies.
    QImage _bodyImage;
    qreal _bodyImageZoom = 0;
    LeftButtonOnly _leftButtonOnly;  // on the native window, from the first show
};
