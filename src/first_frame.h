#pragma once

// Paints a window's first frame as soon as it is shown, instead of on its first expose.
//
// Qt paints a top-level window once it has been mapped and exposed. With a window manager the map
// takes a round trip through it: the window is requested, reparented and only then mapped. Painting
// at once, while that happens, has the frame ready in the backing store when the window appears,
// and the expose only copies it to the screen.

class QWidget;

// Call right after `window.show()`.
void paintFirstFrameNow(QWidget& window);
