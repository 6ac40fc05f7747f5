#pragma once

// Has a window's first frame ready by the time the window manager maps it.
//
// Qt paints a top-level window once it has been mapped and exposed. With a window manager the map
// takes a round trip through it: the window is requested, reparented and only then mapped, which
// takes a few milliseconds. The first paint of a window full of text takes longer: fonts load,
// glyphs are rasterised, the painted pieces widgets cache are made. Done before the window is
// requested, that work leaves the paint after show() short enough to end while the window manager
// maps the window, and the expose only copies the frame out.

class QWidget;

// Renders the window once, offscreen, at the size and pixel ratio it will show at. Call when the
// window has its size and native window, right before `window.show()`.
void paintAhead(QWidget& window);

// Paints the window's backing store at once instead of on its first expose. Call right after
// `window.show()`.
void paintFirstFrameNow(QWidget& window);
