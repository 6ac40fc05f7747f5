#include "app/native_start_up.h"

// Qt reaches screen readers without D-Bus here, this C library's heap returns memory on its own
// terms, and Qt finds its fonts without a configuration to load.
namespace native_start_up {

void keepSessionBusFromAutolaunching() {}

void keepAccessibilityBridgeOn() {}

void ignoreBrokenPipes() {}

void tuneHeap() {}

void releaseFreedHeap() {}

bool hasFontConfiguration() {
    return false;
}

bool memoryIsLimited() {
    return false;
}

void shrinkThreadReservations() {}

int endAfterEventLoop(int status) {
    return status;
}

std::string loadFontConfiguration(const char*) {
    return {};
}

}  // namespace native_start_up
