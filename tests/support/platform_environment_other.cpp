#include "platform_environment.h"

// The test command sets the environment itself.
void preparePlatformEnvironment() {}
