#pragma once

// The calculator screen: one rounded dark body on a transparent page, holding the title bar, the
// display panel and the keypad. The widget is also the screen's state: it owns the engine, and
// everything it shows is derived afresh from the engine.

#include <QPainterPath>
#include <QRect>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "calc/key.h"
#include "channel/method_channel.h"
#include "engine/engine.h"

class DisplayPanel;
class Keypad;
class QAbstractButton;
class QVBoxLayout;

class RPNCalculator : public QWidget {
public:
    static constexpr int kMaxBodyWidth = 380;

    explicit RPNCalculator(BinaryMessenger& messenger, QWidget* parent = nullptr);

    // As wide as the body may grow, as tall as its column.
    QSize sizeHint() const override;
    // As narrow as the title bar's items side by side, with every key caption at full size;
    // as tall as the column.
    QSize minimumSizeHint() const override;
    // The body's rounded outline: nothing is painted outside it.
    QPainterPath bodyOutline() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CalculatorProbe;  // tests reach the engine and the window requests through it

    QWidget* _branding();
    QAbstractButton* _windowButton(const QPainterPath& icon, const QString& name,
                                   std::function<void()> action);
    PendingResult _minimizeWindow();
    PendingResult _closeWindow();
    void _startWindowDrag();
    std::vector<std::string> _lines() const { return _engine.lines(); }
    // The one way a key reaches the engine; the screen then shows the engine's new lines.
    void _onKey(const CalculatorKey& key);
    Keypad* _keyboard();
    void _rebuild();

    // Centred, at most kMaxBodyWidth wide, always the full height.
    QRect _bodyRect() const;
    void _placeColumn();

    CalculatorEngine _engine;
    MethodChannel _window;
    // Top to bottom: the title bar, [display panel, keypad], a fixed gap; children keep their
    // natural heights and the column is never stretched or squeezed.
    QWidget* _column;
    QVBoxLayout* _columnLayout;
    DisplayPanel* _display;
};
