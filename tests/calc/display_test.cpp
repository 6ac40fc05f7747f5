// The display panel: line sizes and order, the fit rule, a height that ignores the strings,
// and what assistive technology reads.

#include "calc/display.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>
#include <QtMath>
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <utility>
#include <vector>

#include "calc/metrics.h"
#include "engine/engine.h"
#include "test_platform.h"

namespace {

constexpr int kWidth = 360;

std::vector<std::string> eightLines(const std::string& bottom, const std::string& upper = "") {
    std::vector<std::string> lines(7, upper);
    lines.push_back(bottom);
    return lines;
}

qreal innerWidth(const DisplayPanel& display) {
    return display.panelRect().width() - 2 * (metrics::display::kBorderWidth + metrics::display::kPaddingX);
}

class DisplayPanelTest : public testing::Test {
protected:
    DisplayPanelTest() { display.resize(kWidth, display.sizeHint().height()); }
    DisplayPanel display;
};

TEST_F(DisplayPanelTest, StacksEightLinesTopFirstWithTheLastOneLarge) {
    display.setLines({"1", "2", "3", "4", "5", "6", "7", "8"});
    const auto layouts = display.lineLayouts();
    ASSERT_EQ(layouts.size(), 8u);
    const QRectF panel = display.panelRect();
    qreal top = panel.top() + metrics::display::kBorderWidth + metrics::display::kPaddingY;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& line = layouts[i];
        const int size = i == 7 ? 38 : 20;
        EXPECT_EQ(line.text, QString::number(i + 1));
        EXPECT_EQ(line.fontPixelSize, size);
        EXPECT_DOUBLE_EQ(line.box.top(), top);
        EXPECT_DOUBLE_EQ(line.box.width(), innerWidth(display));
        // Flush right, centred vertically, as high as the font size.
        EXPECT_DOUBLE_EQ(line.textRect.right(), line.box.right());
        EXPECT_DOUBLE_EQ(line.textRect.center().y(), line.box.center().y());
        EXPECT_DOUBLE_EQ(line.textRect.height(), size);
        top = line.box.bottom();
    }
    EXPECT_LE(top, panel.bottom() - metrics::display::kBorderWidth);
}

// Rows of the rendering that hold text ink between the panel's border and its side padding, as
// runs of rows: each run's first row and its height, in device pixels, top first.
std::vector<std::pair<int, int>> inkRuns(DisplayPanel& display) {
    const QImage image = display.grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    constexpr qreal kSide = metrics::display::kBorderWidth + metrics::display::kPaddingX;
    constexpr qreal kBorder = metrics::display::kBorderWidth;
    const QRectF inside = display.panelRect().adjusted(kSide, kBorder, -kSide, -kBorder);
    std::vector<std::pair<int, int>> runs;
    bool inRun = false;
    for (int y = qCeil(inside.top() * dpr); y < qFloor(inside.bottom() * dpr); ++y) {
        bool ink = false;
        for (int x = qCeil(inside.left() * dpr); x < qFloor(inside.right() * dpr) && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 128;  // dark text on the light fill
        if (ink && !inRun) runs.emplace_back(y, 0);
        if (ink) ++runs.back().second;
        inRun = ink;
    }
    return runs;
}

// As drawn: eight lines of text, the small ones 23 pixels apart (their line boxes, 1.15 times
// the font size, follow one another), the bottom one nearly twice as tall (38 against 20).
TEST_F(DisplayPanelTest, DrawnLinesFollowOneLineBoxApart) {
    display.setLines(std::vector<std::string>(8, "8"));
    display.resize(kWidth, display.sizeHint().height());
    const qreal dpr = display.devicePixelRatioF();
    const auto runs = inkRuns(display);
    ASSERT_EQ(runs.size(), 8u) << ::testing::PrintToString(runs);
    for (std::size_t i = 1; i < 7; ++i) {
        EXPECT_EQ(runs[i].first - runs[i - 1].first, qRound(23 * dpr)) << i;
        EXPECT_EQ(runs[i].second, runs[0].second) << i;
    }
    // Hinting moves ink by a pixel. The fonts Wine hands Qt for Windows draw the digit's ink at one
    // height at both sizes, so the ratio is checked where the fonts are those of the references.
    if (referenceImagesApply()) {
        EXPECT_NEAR(double(runs[7].second) / runs[0].second, 38.0 / 20, 0.3);
    }
}

TEST_F(DisplayPanelTest, LastStringIsLargeWhateverTheCount) {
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
    const int frame = 2 * (metrics::display::kBorderWidth + metrics::display::kPaddingY);
    EXPECT_EQ(display.sizeHint().height(), frame + 2 * metrics::display::kOuterMargin);
    EXPECT_FALSE(display.grab().isNull());
}

TEST_F(DisplayPanelTest, HeightDependsOnTheLineCountOnly) {
    display.setLines(eightLines(""));
    const int empty = display.sizeHint().height();
    const qreal panelHeight = display.panelRect().height();
    const std::string huge = CalculatorEngine::fmt(DBL_MAX);
    for (const auto& lines : {eightLines("0"), eightLines(huge, huge), eightLines("NaN", "-1,234.5")}) {
        display.setLines(lines);
        EXPECT_EQ(display.sizeHint().height(), empty);
        EXPECT_DOUBLE_EQ(display.panelRect().height(), panelHeight);
    }
}

// The panel hugs its lines: below the last line as much room as above the first (the height is
// rounded up to whole pixels), and the same margin around the panel above and below.
TEST_F(DisplayPanelTest, PanelFitsItsLinesWhateverTheirCount) {
    for (std::size_t count : {1u, 2u, 8u, 12u}) {
        SCOPED_TRACE(count);
        display.setLines(std::vector<std::string>(count, "7"));
        display.resize(kWidth, display.sizeHint().height());
        const QRectF panel = display.panelRect();
        const auto layouts = display.lineLayouts();
        const qreal above = layouts.front().box.top() - panel.top();
        const qreal below = panel.bottom() - layouts.back().box.bottom();
        EXPECT_GE(below, above);
        EXPECT_LT(below, above + 1);
        EXPECT_EQ(panel.top(), display.height() - panel.bottom());
    }
}

TEST_F(DisplayPanelTest, WideLineShrinksToExactlyTheInnerWidth) {
    const std::string huge = CalculatorEngine::fmt(DBL_MAX);
    ASSERT_EQ(QString::fromStdString(huge).size(), 411);
    display.setLines(eightLines(huge, huge));
    for (const auto& line : display.lineLayouts()) {
        SCOPED_TRACE(line.fontPixelSize);
        EXPECT_LT(line.fit, 0.2);
        EXPECT_NEAR(line.textRect.width(), line.box.width(), 1e-9);
        EXPECT_DOUBLE_EQ(line.textRect.left(), line.box.left());
        // Shrunk in both directions alike, still centred in its box.
        EXPECT_NEAR(line.textRect.height(), line.fontPixelSize * line.fit, 1e-9);
        EXPECT_DOUBLE_EQ(line.textRect.center().y(), line.box.center().y());
    }
}

TEST_F(DisplayPanelTest, ShortLineKeepsItsNaturalSize) {
    display.setLines(eightLines("0", "1"));
    for (const auto& line : display.lineLayouts()) {
        EXPECT_EQ(line.fit, 1.0);
        EXPECT_LT(line.textRect.width(), line.box.width() / 4);
        EXPECT_DOUBLE_EQ(line.textRect.height(), line.fontPixelSize);
    }
}

// Stacked numbers line up digit by digit only if every digit is as wide as every other, in both
// line sizes. Qt before 6.6 cannot ask a font for its tabular figures: there the test needs a
// font whose plain digits are already tabular, and is skipped otherwise.
TEST_F(DisplayPanelTest, EveryDigitIsAsWideAsEveryOther) {
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
    QFont plain = display.font();
    plain.setPixelSize(metrics::display::kSmallFontSize);
    const QFontMetricsF metrics(plain);
    if (metrics.horizontalAdvance(QLatin1Char('1')) != metrics.horizontalAdvance(QLatin1Char('8')))
        GTEST_SKIP() << "this Qt cannot select tabular figures and the font's digits are proportional";
#endif
    for (std::size_t large = 0; large <= 1; ++large) {
        SCOPED_TRACE(large ? "large line" : "small line");
        qreal width = -1;
        for (char digit = '0'; digit <= '9'; ++digit) {
            std::vector<std::string> lines{std::string(6, digit)};
            if (!large) lines.emplace_back("0");  // the digits on the small line above
            display.setLines(lines);
            const qreal shown = display.lineLayouts().front().textRect.width();
            if (width < 0) width = shown;
            EXPECT_DOUBLE_EQ(shown, width) << digit;
        }
    }
}

// The panel takes the width it is given and keeps its own height in a taller layout.
TEST_F(DisplayPanelTest, WidthFollowsTheParentAndHeightStaysFixed) {
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new DisplayPanel;
    layout->addWidget(panel);
    panel->setLines(eightLines("12"));
    parent.resize(200, 900);
    parent.show();
    EXPECT_EQ(panel->width(), 200);
    EXPECT_EQ(panel->height(), panel->sizeHint().height());
    EXPECT_DOUBLE_EQ(panel->panelRect().width(), 200 - 2 * metrics::display::kOuterMargin);
    EXPECT_DOUBLE_EQ(panel->lineLayouts().back().box.width(), innerWidth(*panel));
}

// What its change announcements carry, for each bridge: the announcements themselves are checked
// where Qt's accessibility is live (display_accessibility_test.cpp). Qt's UI Automation bridge
// offers a value only for roles other than static text.
TEST(DisplayAccessibility, ReadsAsReadOnlyTextNamedAndValuedByTheBottomLine) {
    using Bridge = DisplayPanel::ScreenReaderBridge;
    for (const Bridge bridge : {Bridge::AtSpi, Bridge::UiAutomation}) {
        DisplayPanel display(nullptr, bridge);
        display.setLines({"", "", "", "", "", "1", "2", "12.5"});
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&display);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::EditableText);
        EXPECT_TRUE(accessible->state().readOnly);
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("12.5"));
        EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("12.5"));
        EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("\n\n\n\n\n1\n2\n12.5"));
        display.setLines({});
        EXPECT_EQ(accessible->text(QAccessible::Name), QString());
        EXPECT_EQ(accessible->text(QAccessible::Value), QString());
    }
}

// A screen reader's review reads the text line by line: each line shown, top first, the empty ones
// too, and what it reads is what is shown now.
TEST(DisplayAccessibility, TextHoldsEveryLineTopFirstEmptyOnesKept) {
    DisplayPanel display;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&display);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    for (const std::vector<std::string>& shown :
         {eightLines("3.5", ""), std::vector<std::string>{"", "", "", "", "", "", "12", "3.5"},
          std::vector<std::string>{"-1.5e-7", "", "NaN", "", "", "", "", "0"}}) {
        display.setLines(shown);
        EXPECT_EQ(text->characterCount(), text->text(0, 1000).size());
        std::vector<std::string> read;
        int offset = 0;
        while (read.size() < 9) {
            int start = -1, end = -1;
            QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            if (line.endsWith(QLatin1Char('\n'))) line.chop(1);
            read.push_back(line.toStdString());
            if (end >= text->characterCount()) break;
            offset = end;
        }
        EXPECT_EQ(read, shown);
    }
}

// Each new bottom line is announced once, with the text it shows, as it is shown; a change above
// it alone announces nothing.
TEST(DisplayAccessibility, AnnouncesEachNewBottomLineOnceAsItChanges) {
    DisplayPanel display;
    std::vector<std::pair<std::string, std::vector<std::string>>> announced;
    display.setAnnouncer([&](QWidget& source, const QString& text) {
        EXPECT_EQ(&source, &display);
        // What the panel shows at the moment of the announcement.
        announced.emplace_back(text.toStdString(), std::vector<std::string>{});
        for (const QString& line : display.lines()) announced.back().second.push_back(line.toStdString());
    });
    const std::vector<std::pair<std::vector<std::string>, const char*>> steps = {
        {eightLines("1"), "1"},
        {eightLines("12"), "12"},
        {{"", "", "", "", "", "", "12", "12"}, nullptr},  // only the line above changed
        {{"", "", "", "", "", "", "12", "3"}, "3"},
        {{"", "", "", "", "", "", "12", "3"}, nullptr},  // nothing changed
        {eightLines("15"), "15"},
        {eightLines(""), ""},  // cleared
    };
    for (const auto& [lines, expected] : steps) {
        announced.clear();
        display.setLines(lines);
        if (!expected) {
            EXPECT_TRUE(announced.empty()) << lines.back();
            continue;
        }
        ASSERT_EQ(announced.size(), 1u) << expected;
        EXPECT_EQ(announced[0].first, expected);
        EXPECT_EQ(announced[0].second, lines);
    }
}

// The platform's own announcement, as a screen reader would have it made (Qt's accessibility
// active): it returns and reports nothing where the platform lacks the means, as under Wine, which
// has no UI Automation notification, or where no screen reader listens.
TEST(DisplayAccessibility, PlatformAnnouncementsChangeNothingElseAndReportNothing) {
    QWidget window;
    auto* display = new DisplayPanel(&window);
    window.show();
    const bool wasActive = QAccessible::isActive();
    QAccessible::setActive(true);
    testing::internal::CaptureStderr();
    for (const char* bottom : {"1", "12", "15", ""}) display->setLines(eightLines(bottom));
    const std::string reported = testing::internal::GetCapturedStderr();
    QAccessible::setActive(wasActive);
    EXPECT_EQ(reported, "");
    EXPECT_EQ(display->lines().back(), QString());
}

}  // namespace
