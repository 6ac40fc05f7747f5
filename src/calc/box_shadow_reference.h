#pragma once

// The slow reference for boxShadowImage(), kept apart from what the widgets include: every pixel
// blurred, no row or column copied. The shadow as painted matches it bit for bit.

#include "calc/box_shadow.h"

QImage wholeBoxShadowImage(QSizeF boxSize, qreal cornerRadius, const BoxShadow& shadow, qreal dpr);
