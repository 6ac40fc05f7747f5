#include "font_config_warm_up.h"

#ifdef RPN_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <system_error>

FontConfigWarmUp::FontConfigWarmUp() {
#ifdef RPN_HAVE_FONTCONFIG
    try {
        _thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt loads the configuration itself when it first needs a font.
    }
#endif
}
