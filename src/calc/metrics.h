#pragma once

// The look's numbers: every size, gap and colour of the calculator at zoom 1, in logical pixels.
// A restyle is an edit of this file alone.

#include <QColor>
#include <QSize>

#include <algorithm>

namespace metrics {

// No character of a real face is wider than this many times its font size (its em): a text
// measure beyond it comes from a font engine standing in for no font at all.
inline constexpr double kWidestCharacterInEm = 2;

inline constexpr QColor kAccent(0xE0, 0x8A, 0x2B);
inline constexpr QColor kLightGrey(0xBF, 0xBF, 0xC1);

// The title bar's row: the title, then the minimize and close buttons at the right.
namespace title {
inline constexpr int kMargin = 12;           // sets the row in from the body's left, top and right edges
inline constexpr int kTextSize = 14;         // font size and line height of both title parts
inline constexpr int kSmallGap = 8;          // before the title and between it and the buttons
inline constexpr int kNarrowGap = 4;         // between the two buttons
inline constexpr QSize kButtonSize{22, 18};  // a window button's whole hit area
inline constexpr qreal kIconSize = 14;       // the square its glyph is drawn in
inline constexpr qreal kIconStroke = 1.4;
// The row's height.
inline constexpr int kHeight = kMargin + std::max(kButtonSize.height(), kTextSize);
}  // namespace title

}  // namespace metrics
