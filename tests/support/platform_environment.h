#pragma once

// Before anything reads the environment: what the platform needs for the tests to run as they do
// on Linux (offscreen, with the system's fonts).
void preparePlatformEnvironment();
