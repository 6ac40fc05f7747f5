// The eight display lines for engine states.

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using Lines = std::vector<std::string>;

// `lines` runs from top to bottom. Its last string is the open entry, else the top of the stack,
// else "0"; unused rows above are empty strings.
struct LinesCase {
    const char* keys;
    Lines lines;
};

// It must share the namespace of LinesCase for GoogleTest to find it, and it makes failures name
// the key sequence.
void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << '"' << c.keys << '"';
}

class DisplayLines : public testing::TestWithParam<LinesCase> {};

TEST_P(DisplayLines, ShowStackAndBottomLine) {
    CalculatorEngine engine;
    press(engine, GetParam().keys);
    EXPECT_EQ(engine.lines(), GetParam().lines) << GetParam().keys;
}

// Two SWAPs close the entry yet restore the order, so the bottom line shows a stack value. After
// "F" the entry "0" takes the bottom line, leaving seven rows for 2 to 8, and the 1 is not shown.
INSTANTIATE_TEST_SUITE_P(
    States, DisplayLines,
    testing::Values(LinesCase{"", {"", "", "", "", "", "", "", "0"}},
                    LinesCase{"5", {"", "", "", "", "", "", "", "5"}},
                    LinesCase{"1 ENTER 2 SWAP SWAP", {"", "", "", "", "", "", "1", "2"}},
                    LinesCase{"1 ENTER 2 ENTER", {"", "", "", "", "", "1", "2", "0"}},
                    LinesCase{"1 ENTER 2 ENTER 3 ENTER 4 ENTER 5 ENTER 6 ENTER 7 ENTER 8 SWAP SWAP",
                              {"1", "2", "3", "4", "5", "6", "7", "8"}},
                    LinesCase{"F", {"2", "3", "4", "5", "6", "7", "8", "0"}},
                    LinesCase{"1 2 3 4 5 6 7 ENTER DROP", {"", "", "", "", "", "", "", "1,234,567"}},
                    LinesCase{"1 2 3 4 5 6 7 ENTER 1 2 3 4 5 6 7",
                              {"", "", "", "", "", "", "1,234,567", "1234567"}},
                    LinesCase{"0 · 5 ENTER 0 · 5 0 ±", {"", "", "", "", "", "", "0.5", "-0.50"}},
                    LinesCase{"6 ENTER 0 ÷", {"", "", "", "", "", "", "", "NaN"}},
                    // The entry is shown verbatim: no grouping, trailing point and zeros kept.
                    LinesCase{"1 2 3 4 5 6 7 · 0 0", {"", "", "", "", "", "", "", "1234567.00"}}));

// 2 ÷ 3 is shown to eleven significant digits. Then ◄ opens the entry "0" instead of deleting a
// digit of the result, so the bottom line switches from the stack's top to the entry.
TEST(DisplayLines, BottomLineFollowsEntryThenTop) {
    CalculatorEngine engine;
    EXPECT_EQ(engine.display(), "0");
    press(engine, "2 ENTER 3 ÷");
    EXPECT_EQ(engine.display(), "0.66666666667");
    press(engine, "◄");
    EXPECT_EQ(engine.display(), "0");
}

}  // namespace
