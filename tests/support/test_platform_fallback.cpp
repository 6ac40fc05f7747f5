#include "test_platform.h"

// The test command sets the environment itself.
void preparePlatformEnvironment() {}

bool referenceImagesApply() {
    return true;
}
