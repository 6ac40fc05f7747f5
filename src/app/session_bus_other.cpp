#include "app/session_bus.h"

// Qt reaches screen readers without D-Bus here: no bus to keep from starting.
void keepSessionBusFromAutolaunching() {}
