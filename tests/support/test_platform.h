#pragma once

// What the tests need to know of the platform they run on: the test support's one seam,
// implemented once per platform (test_platform_<name>.cpp, picked by cmake/platform.cmake).

// Before anything reads the environment: what the platform needs for the tests to run as they do
// on Linux (offscreen, with the system's fonts).
void preparePlatformEnvironment();

// Whether this platform draws text as the reference images hold it (Linux's fonts).
bool referenceImagesApply();
