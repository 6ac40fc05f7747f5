#pragma once

// What the system may do to the window beyond what Qt's flags express. The title bar offers
// minimize and close: the window is never maximized, whichever way the system is asked to.

class QWidget;

// Call once the window shows, and again after each resize.
void refuseMaximize(QWidget& window);
