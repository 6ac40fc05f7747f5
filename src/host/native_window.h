#pragma once

// What the host asks of the window system beyond Qt: the one seam between the host and a
// platform, and the one place that tells window systems apart. Linux implements all of it in
// native_window_x11.cpp (X11 itself, and Wayland where Qt runs there); Windows only what it does
// its own way (native_window_windows.cpp) and takes the rest from native_window_fallback.cpp,
// where Qt alone serves; any other platform takes all of the fallback (cmake/platform.cmake picks
// the files). Where an operation answers that the window system left it alone, the host's common
// code does what Qt can.

#include <QObject>
#include <QPainterPath>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace native_window {

// Follows whether a compositing manager blends windows: `compositing` is set to whether one runs
// now, and `changed` hears each change for as long as the returned watcher lives. Null where the
// window system always composites (`compositing` is left alone).
std::unique_ptr<QObject> watchCompositor(std::function<void(bool)> changed, bool& compositing);

// Limits the window's input to `outline` (in its logical pixels) and, with `cut`, cuts the window
// to it. False, having done nothing, where Qt's mask of the widget does both.
bool fitToOutline(QWidget& window, const QPainterPath& outline, bool cut);
// Shows the whole window again; false, having done nothing, as above.
bool uncut(QWidget& window);

// Whether the program may place its own window. A Wayland client cannot: there only the
// compositor's move can follow.
bool placesOwnWindow();

// Whether closing the window must end the program instead of taking the window down first. Qt 6.4's
// Wayland client frees a closed window while its frame-callback thread may still be handling that
// window's callback (a crash now and then); ending the program takes the window with the connection.
bool closeEndsProgram();

// Hands a drag to the window manager with the pointer at `pointer` (global, logical pixels) as its
// starting point; whether it took it. Nothing where the window system has no move of its own.
std::optional<bool> startMove(QWidget& window, QPoint pointer);

// Opens the window system's own menu for the window (move, minimize, close...) at `pointer`
// (global, logical pixels), where it offers one to the program; elsewhere nothing.
void showWindowMenu(QWidget& window, QPoint pointer);

// Keeps the system from maximizing the window beyond what Qt's flags say. Call once the window
// shows, and again after each resize and move.
void refuseMaximize(QWidget& window);

// Closes the window, as its own Close button would, when another client destroys its native
// window behind the program's back (xdotool windowclose, a desktop's "kill window"), where the
// window system reports that. Call once the window is shown.
void closeWhenDestroyedElsewhere(QWidget& window);

}  // namespace native_window
