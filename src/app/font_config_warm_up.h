#pragma once

// Fontconfig reads and parses its whole configuration (dozens of XML files) the first time a font
// is looked up, which Qt does while the screen is built. None of it needs the display, so it can
// run on a second thread while QApplication loads the platform plugin and connects to the display.
// Where Qt does not use fontconfig this does nothing.

#include <string>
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

    // Without a desktop theme, Qt's default font is the generic "Sans Serif", a name it cannot load:
    // for every font it then asks fontconfig for fallbacks, a sort of every installed font, and
    // takes the first. Naming the family that fontconfig resolves the generic name to, found on the
    // second thread, gives the same fonts without that. Call after QApplication exists.
    void nameDefaultFamily();

private:
    std::thread _thread;
    std::string _sansFamily;  // what fontconfig resolves "Sans Serif" to, if it could
};
