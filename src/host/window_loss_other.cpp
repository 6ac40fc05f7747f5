#include "host/window_loss.h"

// Only the window system destroys the window here, and it says so by closing it.
void closeWhenDestroyedElsewhere(QWidget&) {}
