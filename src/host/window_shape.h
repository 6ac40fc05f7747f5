#pragma once

// Keeps a top-level window fitted to an outline: taking presses only inside it everywhere, and cut
// to it while nothing composites translucent windows.

#include <QPainterPath>

#include <functional>

class QWidget;

class WindowShape {
public:
    // The outline, in the window's logical pixels, for its current size.
    using Outline = std::function<QPainterPath()>;

    // Fits nothing yet: the first refit() does, once the window has its size.
    WindowShape(QWidget& window, Outline outline, bool compositing);

    // Whether a compositing manager blends windows: without one the corners outside the outline
    // would show black, so the window is cut to it, and shown whole again once one starts.
    void setCompositing(bool compositing);
    // Fits the window to the outline again, after its size or its monitor's scale changed.
    void refit();

private:
    QWidget& _window;
    Outline _outline;
    bool _compositing;
    bool _cut = false;
};
