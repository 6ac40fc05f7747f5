#pragma once

// Fontconfig reads and parses its whole configuration (dozens of XML files) the first time a font
// is looked up, which Qt does while the screen is built. None of it needs the display, so it can
// run on a second thread while QApplication loads the platform plugin and connects to the display.
// Where Qt does not use fontconfig this does nothing.

#include <thread>

class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp() { wait(); }
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once fontconfig is ready, so that Qt never loads a second configuration beside it.
    void wait() {
        if (_thread.joinable()) _thread.join();
    }

private:
    std::thread _thread;
};
