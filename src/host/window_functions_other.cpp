#include "host/window_functions.h"

// Nothing beyond Qt's flags here.
void refuseMaximize(QWidget&) {}
