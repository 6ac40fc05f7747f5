#pragma once

// Another client may destroy the native window behind the program's back (xdotool windowclose, a
// desktop's "kill window"). The window is then gone for good: it is closed as if by its own Close
// button, so that the program ends normally instead of running on unseen.

class QWidget;

// Watches `window`'s native window from now on, where the platform reports its destruction (X11);
// elsewhere does nothing. Call once the window is shown.
void closeWhenDestroyedElsewhere(QWidget& window);
