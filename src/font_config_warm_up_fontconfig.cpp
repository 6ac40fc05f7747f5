#include <fontconfig/fontconfig.h>
#include <system_error>

#include "font_config_warm_up.h"
#include "thread_locale.h"

FontConfigWarmUp::FontConfigWarmUp() {
    try {
        _thread = std::thread([] {
            // Fontconfig parses numbers while QApplication's constructor sets the process's locale.
            const ThreadCLocale locale;
            if (locale) FcInit();
        });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads the configuration itself when it first needs a font.
    }
}
