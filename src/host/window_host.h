#pragma once

// The native side of the window: owns the frameless, translucent top-level window that shows the
// program's screen, and answers the window channel "quorvel/window":
//   "startDrag"  moves the window with the pointer until the button is released, keeping the
//                pressed point under the pointer; it may come with the press itself, and a press
//                released before the pointer travels the drag distance then stays a click
//   "showWindowMenu"  opens the window system's menu for the window at the pointer, where it has
//                one for the program to open
//   "minimize"   minimizes the window
//   "close"      closes the window, which ends the program (under Wayland it ends the program,
//                which takes the window with it: see native_window::closeEndsProgram)
// Any other method gets an error reply naming it.

#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include "channel/method_channel.h"
#include "host/compositor.h"
#include "host/drag_anchor.h"
#include "host/monitor_fit.h"
#include "host/window_shape.h"

class WindowHost : public QObject {
public:
    // The outline of what the screen paints, in its own coordinates; outside it the window is
    // see-through, and the window is cut to it while nothing composites translucent windows.
    using Outline = WindowShape::Outline;

    // What the program tells the host of the screen the window shows.
    struct Screen {
        std::unique_ptr<QWidget> widget;
        QString title;  // the window's title, as the desktop lists it
        // The band along the screen's top by which it is dragged (its title bar at natural size),
        // which the host keeps on the monitors' available area.
        int titleBarHeight = 0;
        Outline outline;
    };

    WindowHost(BinaryMessenger& messenger, Screen screen);
    ~WindowHost() override;

    QWidget& window() { return *_window; }

    // Opens the window at the screen's natural size (no taller than the available height, the width
    // in proportion, narrowed to the available width, never below the screen's minimum size), on
    // the primary monitor's available area: centred where it fits, else at the area's top edge.
    // From then on it keeps fitting its monitor's available area, its title bar on it. Its first
    // frame is painted before the window manager maps it (host/first_frame.h).
    void show();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    method_codec::Reply _onMethodCall(const method_codec::MethodCall& call);
    void _startDrag();
    void _handOverDrag(const DragAnchor::Press& press);
    void _stopFollowingPointer();
    void _reshape();

    std::unique_ptr<QWidget> _window;
    MethodChannel _channel;
    CompositorWatch _compositor;
    WindowShape _shape;
    DragAnchor _dragAnchor;
    MonitorFit _monitorFit;
    // Set while the window follows the pointer itself, where the system cannot move it: from the
    // press that began the drag.
    std::optional<DragAnchor::Press> _following;
    // Set from a drag asked for with the press until the pointer travels the drag distance, where
    // the window can be placed by the program (X11, Windows): a click stays a click.
    std::optional<DragAnchor::Press> _awaitingDistance;
};
