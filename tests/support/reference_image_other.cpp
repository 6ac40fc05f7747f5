/*
 * Answers yes, unconditionally, to whether the reference images apply.
 */
#include "reference_image.h"

bool reference_image::referencesApply() {
    return true;
}
