#include "reference_image.h"

// Windows draws text with its own fonts.
bool reference_image::referencesApply() {
    return false;
}
