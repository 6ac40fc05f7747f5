#include <fontconfig/fontconfig.h>
#include <system_error>

#include "font_config_warm_up.h"

FontConfigWarmUp::FontConfigWarmUp() {
    try {
        _thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads the configuration itself when it first needs a font.
    }
}
