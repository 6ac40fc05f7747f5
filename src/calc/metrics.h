#pragma once

// The look's numbers: every size, gap, colour and shadow of the calculator at zoom 1, in logical
// pixels. A restyle is an edit of this file alone.

#include <QColor>
#include <QPointF>
#include <QSize>

#include <algorithm>

#include "calc/box_shadow.h"

namespace metrics {

// No character of a real face is wider than this many times its font size (its em): a text
// measure beyond it comes from a font engine standing in for no font at all.
inline constexpr double kWidestCharacterInEm = 2;

inline constexpr QColor kAccent(0xE0, 0x8A, 0x2B);
inline constexpr QColor kLightGrey(0xBF, 0xBF, 0xC1);

// The rounded dark body that holds everything, top to bottom: the title bar, the display panel,
// the keypad and a gap.
namespace body {
inline constexpr int kMaxWidth = 380;
inline constexpr qreal kRadius = 22;
inline constexpr qreal kBorder = 1.5;  // black, inside the outline
inline constexpr QColor kTopColor(0x2B, 0x2B, 0x2D);
inline constexpr QColor kBottomColor(0x16, 0x16, 0x18);
inline constexpr int kGapBelowKeypad = 16;
}  // namespace body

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

// The display panel: a bordered green-grey panel set in from the body, its lines right-aligned.
namespace display {
inline constexpr int kOuterMargin = 12;  // around the panel, room for its shadow
inline constexpr int kBorderWidth = 3;
inline constexpr int kPaddingX = 10;  // between the border and the lines
inline constexpr int kPaddingY = 6;
inline constexpr int kNominalTextWidth = 312;  // the lines' width in the body's natural width
inline constexpr qreal kCornerRadius = 6;
inline constexpr int kSmallFontSize = 20;      // every line but the last
inline constexpr int kLargeFontSize = 38;      // the last line
inline constexpr qreal kLineBoxFactor = 1.15;  // a line's box is this times its font size high
inline constexpr qreal kLetterSpacing = 1.5;
inline constexpr QColor kFillColor(0xA9, 0xB8, 0x9A);
inline constexpr QColor kBorderColor(0x3A, 0x3F, 0x36);
inline constexpr QColor kTextColor(0x20, 0x26, 0x1B);
inline const BoxShadow kShadow{QColor::fromRgbF(0, 0, 0, 0.5f), QPointF(0, 2), 4};
}  // namespace display

// One key in its slot: a gap at each side, a band above the body and a gap below it (the space
// between rows), leaving room for the body's shadow.
namespace key {
inline constexpr int kSideGap = 5;
inline constexpr int kTopBand = 4;
inline constexpr int kBodyHeight = 34;
inline constexpr int kGapBelowBody = 8;
inline constexpr int kSlotHeight = kTopBand + kBodyHeight + kGapBelowBody;
inline constexpr int kNominalWidth = 64;
inline constexpr qreal kPressedScale = 0.96;  // the whole key's size while held, of its size at rest
inline constexpr int kPressDurationMs = 60;   // of the change between rest and held
inline constexpr int kPressFrameMs = 30;      // at most one frame of that change this often, and its last
inline constexpr qreal kCornerRadius = 5;
inline constexpr qreal kBorderWidth = 1;
inline constexpr qreal kHighlightInset = 3;  // from the inside of the side borders
inline constexpr qreal kHighlightGap = 1;    // below the inside of the top border
inline constexpr qreal kHighlightHeight = 6;
inline constexpr qreal kHighlightRadius = 3;
inline constexpr qreal kCaptionMargin = 2;   // kept clear on each side of a caption inside the border
inline constexpr int kCaptionSize = 14;      // captions of fewer than kLongCaption characters
inline constexpr int kLongCaptionSize = 11;  // the others
inline constexpr int kLongCaption = 4;
inline constexpr QColor kBorderColor(0x10, 0x10, 0x12);
inline constexpr QColor kCaptionColor(0xED, 0xED, 0xED);
inline constexpr QColor kBodyTopColor(0x3B, 0x3B, 0x3E);
inline constexpr QColor kBodyBottomColor(0x23, 0x23, 0x25);
inline const QColor kHighlightTopColor = QColor::fromRgbF(1, 1, 1, 0.18f);
inline const QColor kHighlightBottomColor = QColor::fromRgbF(1, 1, 1, 0);
inline const BoxShadow kReleasedShadow{QColor::fromRgbF(0, 0, 0, 0.45f), QPointF(0, 2), 3};
inline const BoxShadow kPressedShadow{QColor::fromRgbF(0, 0, 0, 0.15f), QPointF(0, 0.5), 1};
}  // namespace key

// The keypad: six rows of keys.
namespace keypad {
// Side margin of every row: with a key's side gap it lines the key bodies up with the display
// panel's edges (7 + 5 = 12).
inline constexpr int kMarginX = display::kOuterMargin - key::kSideGap;
inline constexpr int kNominalRowWidth = 336;  // 84 per key in the four-key rows
}  // namespace keypad

}  // namespace metrics
