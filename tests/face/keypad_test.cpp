// The key table and the keypad built from it: slot widths by flex, one shared callback, and
// presses that survive a change of callback.

#include "calc/keypad.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "face_test_support.h"

namespace {

// The table is usable at compile time.
static_assert(kKeyRows.size() == 6);
static_assert(kKeyRows[0][0].label == "DROP" && kKeyRows[0][0].flex == 2);
static_assert(kKeyRows[0][4].label == "\xE2\x97\x84");  // U+25C4
static_assert(kKeyRows[3][3].label == "\xE2\x88\x92");  // U+2212, not the hyphen-minus
static_assert(kKeyRows[4][0].label == "\xC2\xB7");      // U+00B7
static_assert(kKeyRows[5][0].label == "ENTER" && kKeyRows[5].size() == 1);
// The flex sums are the divisors for a row's width: 2 + 1 + 1 + 1 + 1 = 6 units in the top row, 4
// in the next.
static_assert(totalFlex(kKeyRows[0]) == 6 && totalFlex(kKeyRows[1]) == 4);
// Length counts characters, not bytes: the division sign takes two bytes in UTF-8 yet counts as 1.
static_assert(labelLength("\u00F7") == 1 && labelLength("CLEAR") == 5);

// Flattens the table row by row, left to right, the same order in which the tests below expect
// keypad.keys() to run.
std::vector<std::string> tableLabels() {
    std::vector<std::string> labels;
    for (const KeyRow row : kKeyRows) {
        for (const CalculatorKey& key : row) labels.emplace_back(key.label);
    }
    return labels;
}

TEST(KeyTable, HoldsTheTwentyTwoKeysRowByRow) {
    const std::vector<std::string> expected{"DROP",   "SWAP",   "CLEAR", "C",      "\u25C4", "7",    "8", "9",
                                            "\u00F7", "4",      "5",     "6",      "\u00D7", "1",    "2", "3",
                                            "\u2212", "\u00B7", "0",     "\u00B1", "+",      "ENTER"};
    EXPECT_EQ(tableLabels(), expected);
    for (const KeyRow row : kKeyRows) {
        for (const CalculatorKey& key : row) EXPECT_EQ(key.flex, key.label == "DROP" ? 2 : 1);
    }
}

TEST(KeypadSlots, EveryKeyGetsExactlyItsShare) {
    // 336 divides evenly by both 6 and 4; 341 leaves 5 and 1 pixels over. At 5 the top row has
    // less than a pixel per flex unit, and at 0 there is nothing to share.
    for (int width : {336, 341, 350, 355, 359, 100, 5, 0}) {
        SCOPED_TRACE(width);
        const auto top = Keypad::slotsFor(kKeyRows[0], width);
        ASSERT_EQ(top.size(), 5u);
        // Exact doubling holds because the unit is rounded down before it is multiplied. At 341
        // the unit is 56, so DROP gets 112 and the others 56 each; the remaining 5 pixels go to
        // the four gaps.
        for (std::size_t i = 1; i < top.size(); ++i) EXPECT_EQ(top[0].width, 2 * top[i].width);
        for (std::size_t row = 1; row <= 4; ++row) {
            for (const auto& slot : Keypad::slotsFor(kKeyRows[row], width)) EXPECT_EQ(slot.width, width / 4);
        }
        // A lone key has no gap to take up leftover pixels, so its slot must be the full width.
        const auto enter = Keypad::slotsFor(kKeyRows[5], width);
        EXPECT_EQ(enter[0].left, 0);
        EXPECT_EQ(enter[0].width, width);

        // Every row spans the whole width, so the outer keys of all rows line up; the pixels left
        // over only widen the gaps between slots, spread evenly.
        for (const KeyRow row : kKeyRows) {
            const auto spans = Keypad::slotsFor(row, width);
            if (spans.size() > 1) {
                EXPECT_EQ(spans.front().left, 0);
                EXPECT_EQ(spans.back().left + spans.back().width, width);
            }
            for (std::size_t i = 1; i < spans.size(); ++i) {
                const int gap = spans[i].left - (spans[i - 1].left + spans[i - 1].width);
                EXPECT_GE(gap, 0);
                // At most 5 pixels are left over for the top row's four gaps and 3 for the three
                // gaps of a four-key row, so an even spread never needs more than 2.
                EXPECT_LE(gap, 2);
            }
        }
    }
}

TEST(Keypad, PlacesEveryKeyInItsSlot) {
    Keypad keypad(nullptr);
    keypad.resize(370, keypad.sizeHint().height());
    keypad.show();  // a hidden widget gets its resize event only when shown
    EXPECT_EQ(keypad.sizeHint().height(), 6 * KeyWidget::kSlotHeight);
    // Must stop the test on a mismatch, since the loop below indexes keys() once per table entry.
    ASSERT_EQ(keypad.keys().size(), 22u);
    std::size_t index = 0;
    int top = 0;
    for (const KeyRow row : kKeyRows) {
        // Slots are relative to the space between the side margins, hence the margin is subtracted
        // here and added back to each left edge.
        for (const auto& slot : Keypad::slotsFor(row, 370 - 2 * Keypad::kMarginX)) {
            const KeyWidget* key = keypad.keys()[index++];
            EXPECT_EQ(key->geometry(),
                      QRect(Keypad::kMarginX + slot.left, top, slot.width, KeyWidget::kSlotHeight))
                << key->calculatorKey().label;
        }
        top += KeyWidget::kSlotHeight;
    }
}

TEST(Keypad, EveryKeyReportsThroughTheSharedCallback) {
    std::vector<std::string> calls;
    Keypad keypad([&calls](const CalculatorKey& key) { calls.emplace_back(key.label); });
    keypad.resize(360, keypad.sizeHint().height());
    for (KeyWidget* key : keypad.keys()) {
        press(key, key->bodyRect().center());
        release(key, key->bodyRect().center());
    }
    // Comparing the whole list also catches a key that reports twice or out of turn.
    EXPECT_EQ(calls, tableLabels());
}

TEST(Keypad, NewCallbackKeepsAPressInProgress) {
    std::vector<std::string> first;
    std::vector<std::string> second;
    Keypad keypad([&first](const CalculatorKey& key) { first.emplace_back(key.label); });
    keypad.resize(360, keypad.sizeHint().height());
    // Five keys in the top row and four in the next put "4" at index 9 and "5" at 10.
    KeyWidget* five = keypad.keys()[10];
    ASSERT_EQ(five->calculatorKey().label, "5");

    press(five, five->bodyRect().center());
    // The swap falls between press and release. The key pointer is used again afterwards, so
    // setOnKey must keep the existing key widgets.
    keypad.setOnKey([&second](const CalculatorKey& key) { second.emplace_back(key.label); });
    EXPECT_TRUE(five->isPressed());
    release(five, five->bodyRect().center());
    // An empty first list shows that the press alone reports nothing and that the release goes to
    // the callback set by then.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{"5"});
}

}  // namespace
