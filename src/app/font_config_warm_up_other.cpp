#include "app/font_config_warm_up.h"

// Qt finds its fonts without fontconfig here: nothing to warm up.
FontConfigWarmUp::FontConfigWarmUp() = default;

// Qt's default font is a family it can load as it is.
void FontConfigWarmUp::nameDefaultFamily() {}
