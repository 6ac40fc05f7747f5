#pragma once

// Text set with a line height of 1.0 times its font size, as every text of the calculator is.

#include <QFont>
#include <QFontMetricsF>

#include <cmath>

#include "calc/metrics.h"

// A width measured for `characters` characters at `fontSize` px, when it lies within their
// nominal box (finite, not negative, at most metrics::kWidestCharacterInEm em each); else `fallback`.
// Where no font can be loaded Qt measures with a stand-in engine whose ink rectangles lie
// 100,000 px away: such a number must not size the window.
inline qreal saneTextWidth(qreal measured, qsizetype characters, qreal fontSize, qreal fallback) {
    const qreal widest = qreal(characters) * fontSize * metrics::kWidestCharacterInEm;
    return std::isfinite(measured) && measured >= 0 && measured <= widest ? measured : fallback;
}
// As above, falling back to one em per character, as wide as the boxes Qt draws for glyphs it lacks.
inline qreal saneTextWidth(qreal measured, qsizetype characters, qreal fontSize) {
    return saneTextWidth(measured, characters, fontSize, qreal(characters) * fontSize);
}

// The baseline's distance from the top of such a line: the font's ascent and descent share the
// line's height in their own proportion (the line's bottom where they are no use).
inline qreal baselineInLine(const QFont& font, qreal fontSize) {
    const QFontMetricsF metrics(font);
    const qreal ascent = metrics.ascent();
    const qreal extent = ascent + metrics.descent();
    const bool usable = std::isfinite(extent) && extent > 0 && ascent >= 0 && ascent <= extent;
    return usable ? fontSize * ascent / extent : fontSize;
}
