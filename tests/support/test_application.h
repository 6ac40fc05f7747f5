#pragma once

// Defined once by each test program built on qt_test_main: runs as soon as the QApplication
// exists, to set up what the program sets up there for the part under test.
void setUpTestApplication();
