// The key table and the keypad built from it: slot widths by flex, keys filling their rows in
// table order, and one shared callback.

#include "calc/keypad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "calc/metrics.h"
#include "calc_test_support.h"
#include "calculator_widgets.h"

namespace {

// Captions are sized by their count of characters, not of UTF-8 bytes.
static_assert(labelLength("\u00F7") == 1 && labelLength("CLEAR") == 5);

// The table's keys, row by row.
std::vector<Key> tableKeys() {
    std::vector<Key> keys;
    for (const KeyRow row : kKeyRows) {
        for (const CalculatorKey& key : row) keys.push_back(key.key);
    }
    return keys;
}

// Every key the engine knows is on the keypad exactly once; DROP alone takes two slots.
TEST(KeyTable, EveryKeyOnceOnlyDropDoubleWidth) {
    const std::vector<Key> keys = tableKeys();
    for (const KeyRow row : kKeyRows) {
        for (const CalculatorKey& key : row) EXPECT_EQ(key.flex, key.key == Key::Drop ? 2 : 1) << key.label();
    }
    EXPECT_EQ(keys.size(), key_labels::kAll.size());
    for (std::size_t i = 0; i < key_labels::kAll.size(); ++i)
        EXPECT_EQ(std::count(keys.begin(), keys.end(), static_cast<Key>(i)), 1) << key_labels::kAll[i];
}

TEST(KeypadSlots, EveryKeyGetsExactlyItsShare) {
    for (int width : {336, 341, 350, 355, 359, 100, 5, 0}) {
        SCOPED_TRACE(width);
        const auto top = Keypad::slotsFor(kKeyRows[0], width);
        ASSERT_EQ(top.size(), 5u);
        for (std::size_t i = 1; i < top.size(); ++i) EXPECT_EQ(top[0].width, 2 * top[i].width);
        for (std::size_t row = 1; row <= 4; ++row) {
            for (const auto& slot : Keypad::slotsFor(kKeyRows[row], width)) EXPECT_EQ(slot.width, width / 4);
        }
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
                EXPECT_LE(gap, 2);
            }
        }
    }
}

// What the user sees of the layout: six rows of keys one slot high, top to bottom, each row's keys
// left to right in table order without overlapping, the first starting at the side margin and
// the last ending at the other, and a flex-2 key exactly as wide as two flex-1 keys.
TEST(Keypad, KeysFillTheirRowsInTableOrder) {
    Keypad keypad(nullptr);
    keypad.show();  // a hidden widget gets its resize event only when shown
    EXPECT_EQ(keypad.sizeHint().height(), 6 * metrics::key::kSlotHeight);
    const QList<KeyWidget*> keys = keysOf(keypad);
    ASSERT_EQ(keys.size(), 22);
    for (const int width : {370, 356, 341, 301}) {
        SCOPED_TRACE(width);
        keypad.resize(width, keypad.sizeHint().height());
        qsizetype index = 0;
        for (std::size_t row = 0; row < kKeyRows.size(); ++row) {
            const KeyWidget* previous = nullptr;
            for (const CalculatorKey& entry : kKeyRows[row]) {
                const KeyWidget* key = keys[index++];
                SCOPED_TRACE(std::string(entry.label()));
                EXPECT_EQ(key->calculatorKey().label(), entry.label());
                EXPECT_EQ(key->geometry().top(), static_cast<int>(row) * metrics::key::kSlotHeight);
                EXPECT_EQ(key->height(), metrics::key::kSlotHeight);
                if (previous) {
                    EXPECT_GE(key->geometry().left(), previous->geometry().right() + 1);
                } else {
                    EXPECT_EQ(key->geometry().left(), metrics::keypad::kMarginX);
                }
                if (entry.flex == 2) {
                    EXPECT_EQ(key->width(), 2 * keys[index]->width());
                }
                previous = key;
            }
            EXPECT_EQ(previous->geometry().right() + 1, width - metrics::keypad::kMarginX);
        }
    }
}

// Each key's share of its row as the user sees it, against ENTER, which spans the row: DROP a
// third, the rest of the top row a sixth each, the digits and operators a quarter. Whole pixels
// cost each key less than a pixel per unit of its width weight.
TEST(Keypad, EveryKeyTakesItsShareOfTheRow) {
    Keypad keypad(nullptr);
    keypad.show();
    for (const int width : {370, 356, 341, 301}) {
        SCOPED_TRACE(width);
        keypad.resize(width, keypad.sizeHint().height());
        const double row = findKey(keypad, key_labels::kEnter)->width();
        const QList<KeyWidget*> keys = keysOf(keypad);
        for (const KeyWidget* key : keys) {
            const std::string_view label = key->calculatorKey().label();
            const bool topRow = key->geometry().top() == keys.front()->geometry().top();
            const double share = label == key_labels::kEnter  ? 1.0
                                 : label == key_labels::kDrop ? 1.0 / 3
                                 : topRow                     ? 1.0 / 6
                                                              : 1.0 / 4;
            EXPECT_LE(key->width(), row * share) << label;
            EXPECT_GT(key->width(), row * share - key->calculatorKey().flex) << label;
        }
    }
}

TEST(Keypad, EveryKeyReportsThroughTheSharedCallback) {
    std::vector<Key> calls;
    Keypad keypad([&calls](const CalculatorKey& key) { calls.push_back(key.key); });
    keypad.resize(360, keypad.sizeHint().height());
    for (KeyWidget* key : keysOf(keypad)) {
        press(key, key->bodyRect().center());
        release(key, key->bodyRect().center());
    }
    EXPECT_EQ(calls, tableKeys());
}

}  // namespace
