// The display panel: line sizes and order, the fit rule, a height that ignores the strings,
// and what assistive technology reads.

#include "calc/display.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Fixed in pixels so that the fit tests have a known width: "0" fits easily, while the largest
// double is many times too wide.
constexpr int kWidth = 360;

// `upper` fills all seven small rows and `bottom` the large one, so one call can put an extreme
// string at both font sizes.
std::vector<std::string> eightLines(const std::string& bottom, const std::string& upper = "") {
    std::vector<std::string> lines(7, upper);
    lines.push_back(bottom);
    return lines;
}

// The width left for text once the border and padding are taken off both sides. It is worked out
// from panelRect(), so it stays right after a resize.
qreal innerWidth(const DisplayPanel& display) {
    return display.panelRect().width() - 2 * (DisplayPanel::kBorderWidth + DisplayPanel::kPaddingX);
}

class DisplayPanelTest : public testing::Test {
protected:
    // Every test gets a new panel. Its height comes from the hint before any setLines() call, and
    // tests that set other lines read sizeHint() or the layouts without resizing again.
    DisplayPanelTest() { display.resize(kWidth, display.sizeHint().height()); }
    DisplayPanel display;
};

TEST_F(DisplayPanelTest, StacksEightLinesTopFirstWithTheLastOneLarge) {
    display.setLines({"1", "2", "3", "4", "5", "6", "7", "8"});
    const auto layouts = display.lineLayouts();
    ASSERT_EQ(layouts.size(), 8u);
    const QRectF panel = display.panelRect();
    // `top` carries the expected upper edge from row to row: each box must begin exactly where the
    // one before it ended, with no gap.
    qreal top = panel.top() + DisplayPanel::kBorderWidth + DisplayPanel::kPaddingY;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& line = layouts[i];
        const int size = i == 7 ? 38 : 20;
        EXPECT_EQ(line.text, QString::number(i + 1));
        EXPECT_EQ(line.fontPixelSize, size);
        EXPECT_DOUBLE_EQ(line.box.top(), top);
        // Row height is 1.15 times the font size: 23 for the 20-pixel rows and 43.7 for the
        // 38-pixel one.
        EXPECT_DOUBLE_EQ(line.box.height(), 1.15 * size);
        EXPECT_DOUBLE_EQ(line.box.width(), innerWidth(display));
        // Flush right, centred vertically, as high as the font size.
        EXPECT_DOUBLE_EQ(line.textRect.right(), line.box.right());
        EXPECT_DOUBLE_EQ(line.textRect.center().y(), line.box.center().y());
        EXPECT_DOUBLE_EQ(line.textRect.height(), size);
        top = line.box.bottom();
    }
    // Only the border is taken off here, not the padding, so this checks that the last row does
    // not run into the frame rather than its exact distance from it.
    EXPECT_LE(top, panel.bottom() - DisplayPanel::kBorderWidth);
}

TEST_F(DisplayPanelTest, LastStringIsLargeWhateverTheCount) {
    // The counts go below and above the usual eight, so the large font must follow the last
    // position and not a fixed index of 7.
    for (std::size_t count : {1u, 3u, 8u, 12u}) {
        SCOPED_TRACE(count);
        display.setLines(std::vector<std::string>(count, "5"));
        const auto layouts = display.lineLayouts();
        ASSERT_EQ(layouts.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(layouts[i].fontPixelSize, i + 1 == count ? 38 : 20);
        }
    }
}

TEST_F(DisplayPanelTest, EmptyListShowsTheEmptyFrame) {
    display.setLines({});
    EXPECT_TRUE(display.lineLayouts().empty());
    const int frame = 2 * (DisplayPanel::kBorderWidth + DisplayPanel::kPaddingY);
    EXPECT_EQ(display.sizeHint().height(), frame + 2 * DisplayPanel::kOuterMargin);
    // grab() renders the widget, so painting is exercised with no lines to draw.
    EXPECT_FALSE(display.grab().isNull());
}

TEST_F(DisplayPanelTest, HeightDependsOnTheLineCountOnly) {
    display.setLines(eightLines(""));
    const int empty = display.sizeHint().height();
    const qreal panelHeight = display.panelRect().height();
    // With a border of 3 and a padding of 6, the sum is 18 + 161 + 43.7 = 222.7, rounded up to 223
    // before the outer margins are added.
    EXPECT_EQ(empty,
              static_cast<int>(std::ceil(2 * (3 + 6) + 7 * 23 + 43.7)) + 2 * DisplayPanel::kOuterMargin);
    const std::string huge = CalculatorEngine::fmt(DBL_MAX);
    // A short, an extremely long and a mixed set of lines must all give the height measured with
    // empty strings, so the window does not jump while typing.
    for (const auto& lines : {eightLines("0"), eightLines(huge, huge), eightLines("NaN", "-1,234.5")}) {
        display.setLines(lines);
        EXPECT_EQ(display.sizeHint().height(), empty);
        EXPECT_DOUBLE_EQ(display.panelRect().height(), panelHeight);
    }
}

TEST_F(DisplayPanelTest, WideLineShrinksToExactlyTheInnerWidth) {
    const std::string huge = CalculatorEngine::fmt(DBL_MAX);
    // The largest double has 309 integer digits and 102 grouping commas, 411 characters in all.
    // ASSERT stops the test if the text is not the long one that the checks below rely on.
    ASSERT_EQ(QString::fromStdString(huge).size(), 411);
    display.setLines(eightLines(huge, huge));
    for (const auto& line : display.lineLayouts()) {
        SCOPED_TRACE(line.fontPixelSize);
        EXPECT_LT(line.scale, 0.2);
        // The tolerance allows for floating-point rounding in the scaled width. Filling the whole
        // box also means that the left edges coincide, as text is flush right.
        EXPECT_NEAR(line.textRect.width(), line.box.width(), 1e-9);
        EXPECT_DOUBLE_EQ(line.textRect.left(), line.box.left());
        // Shrunk in both directions alike, still centred in its box.
        EXPECT_NEAR(line.textRect.height(), line.fontPixelSize * line.scale, 1e-9);
        EXPECT_DOUBLE_EQ(line.textRect.center().y(), line.box.center().y());
    }
}

TEST_F(DisplayPanelTest, ShortLineKeepsItsNaturalSize) {
    display.setLines(eightLines("0", "1"));
    for (const auto& line : display.lineLayouts()) {
        // The comparison is exact on purpose: a line that fits must not be scaled at all, neither
        // down nor up to fill the row.
        EXPECT_EQ(line.scale, 1.0);
        EXPECT_LT(line.textRect.width(), line.box.width() / 4);
        EXPECT_DOUBLE_EQ(line.textRect.height(), line.fontPixelSize);
    }
}

// Both strings have four digits and one comma, so equal widths mean that 1 and 8 take the same
// space. Since lines are flush right, equal left edges follow, and columns of numbers stay
// aligned.
TEST_F(DisplayPanelTest, DigitsOfTheSameShapeLineUp) {
    display.setLines({"1,111", "8,888", "0"});
    const auto layouts = display.lineLayouts();
    EXPECT_DOUBLE_EQ(layouts[0].textRect.width(), layouts[1].textRect.width());
    EXPECT_DOUBLE_EQ(layouts[0].textRect.left(), layouts[1].textRect.left());
}

TEST_F(DisplayPanelTest, WidthFollowsTheParentAndHeightStaysFixed) {
    display.setLines(eightLines("12"));
    EXPECT_EQ(display.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // Only the width changes; the panel and the text boxes must follow it without another
    // setLines() call.
    display.resize(200, display.height());
    EXPECT_DOUBLE_EQ(display.panelRect().width(), 200 - 2 * DisplayPanel::kOuterMargin);
    EXPECT_DOUBLE_EQ(display.lineLayouts().back().box.width(), innerWidth(display));
}

// Change announcements need a running accessibility bridge, which the offscreen platform lacks;
// what they announce is the accessible name checked here.
TEST_F(DisplayPanelTest, ReadsAsStaticTextNamedByTheBottomLine) {
    display.setLines({"", "", "", "", "", "1", "2", "12.5"});
    // Qt keeps this interface in its own cache, so the test does not delete it. The same pointer
    // is used again after the lines change, which shows that the name is read afresh.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&display);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("12.5"));
    // The value joins all eight lines with newlines, empty ones included, hence the five leading
    // newlines before "1".
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("\n\n\n\n\n1\n2\n12.5"));
    display.setLines({});
    // With no lines there is no bottom line to read, so the name must be empty instead of keeping
    // "12.5".
    EXPECT_EQ(accessible->text(QAccessible::Name), QString());
}

}  // namespace
