#pragma once

// Text set with a line height of 1.0 times its font size, as every text of the calculator is.

#include <QFont>
#include <QFontMetricsF>

// The baseline's distance from the top of such a line: the font's ascent and descent share the
// line's height in their own proportion.
inline qreal baselineInLine(const QFont& font, qreal fontSize) {
    const QFontMetricsF metrics(font);
    const qreal extent = metrics.ascent() + metrics.descent();
    return extent > 0 ? fontSize * metrics.ascent() / extent : fontSize;
}
