// Every key's effect on the stack, the entry and the just-computed flag.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "test_support.h"

namespace {

// sameValue accepts NaN of either sign or payload, so a case expecting kNaN does not depend on
// which NaN bits the operation produced.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// `keys` is a space-separated sequence for press(), and `stack` lists the expected values from the
// bottom up, so the last one is the top. For example, "F 9 SWAP" ends in 9, 8.
struct KeyCase {
    const char* keys;
    std::vector<double> stack;
    std::optional<std::string> entry;  // nullopt: no entry open
};

// Same value, telling -0 from 0; any NaN matches NaN.
bool sameValue(double expected, double actual) {
    // NaN is tested first because NaNs can differ in their bits. Everything else is compared by
    // bits, since == would treat -0.0 and 0.0 as equal. An unexpected NaN still fails, as its bits
    // match no ordinary value.
    return std::isnan(expected) ? std::isnan(actual) : bits(expected) == bits(actual);
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// Without it a failing case would be printed as raw bytes instead of its keys.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << '"' << c.keys << '"';
}

class KeyTable : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTable, LeavesStackAndEntry) {
    const KeyCase& c = GetParam();
    CalculatorEngine engine;
    press(engine, c.keys);
    // The sizes must match before the loop, which indexes the engine's stack by the expected size;
    // ASSERT ends the test here rather than reading past the end.
    ASSERT_EQ(engine.stack().size(), c.stack.size()) << c.keys;
    for (std::size_t i = 0; i < c.stack.size(); ++i) {
        EXPECT_TRUE(sameValue(c.stack[i], engine.stack()[i]))
            << c.keys << ": value " << i << " is " << engine.stack()[i] << ", expected " << c.stack[i];
    }
    // Whether an entry is open is checked in every case, but its text only when one is expected.
    // With nullopt, whatever entry() returns is left unchecked.
    EXPECT_EQ(engine.entering(), c.entry.has_value()) << c.keys;
    if (c.entry) {
        EXPECT_EQ(engine.entry(), *c.entry) << c.keys;
    }
}

// · is U+00B7, ± U+00B1, ◄ U+25C4, − U+2212, × U+00D7, ÷ U+00F7.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTable,
    testing::Values(
        KeyCase{"", {}, std::nullopt}, KeyCase{"0 0 5", {}, "5"}, KeyCase{"· · 5", {}, "0.5"},
        KeyCase{"1 · 2 · 3", {}, "1.23"}, KeyCase{"0 · ±", {}, "-0."}, KeyCase{"0 · ± ±", {}, "0."},
        KeyCase{"ENTER ±", {}, "0"}, KeyCase{"5 ± ◄", {}, "0"}, KeyCase{"0 · ± ◄", {}, "-0"},
        KeyCase{"0 · ± ◄ 5", {}, "-05"}, KeyCase{"0 · ± ◄ 5 ENTER", {-5}, "0"},
        KeyCase{"1 2 3 ◄ ◄ ◄", {}, "0"}, KeyCase{"1 · ◄ · 5", {}, "1.5"}, KeyCase{"5 · ± ◄ ◄ ±", {}, "0"},
        KeyCase{"5 ± C ±", {}, "0"}, KeyCase{"5 · C · 1", {}, "0.1"}, KeyCase{"5 ± ENTER 2", {-5}, "2"},
        KeyCase{"5 ± DROP 7", {}, "7"}, KeyCase{"◄", {}, "0"}, KeyCase{"ENTER", {}, "0"},
        KeyCase{"ENTER ENTER", {0}, "0"}, KeyCase{"3 ENTER ENTER", {3, 0}, "0"},
        KeyCase{"2 ENTER 3 −", {-1}, std::nullopt}, KeyCase{"8 ENTER 2 ÷", {4}, std::nullopt},
        KeyCase{"3 ENTER 4 +", {7}, std::nullopt}, KeyCase{"3 ENTER 4 + 2 ×", {14}, std::nullopt},
        KeyCase{"3 ENTER 4 + 5", {7}, "5"}, KeyCase{"3 ENTER 4 + ·", {7}, "0."},
        KeyCase{"3 ENTER 4 + ENTER", {7}, "0"}, KeyCase{"3 ENTER 4 + ◄", {7}, "0"},
        KeyCase{"3 ENTER 4 + ◄ 5", {7}, "5"}, KeyCase{"3 ENTER 4 + C", {0}, std::nullopt},
        KeyCase{"3 ENTER 4 + ±", {-7}, std::nullopt}, KeyCase{"3 ENTER 4 + C ±", {-0.0}, std::nullopt},
        KeyCase{"3 ENTER 4 + 1 2 3 C", {7}, "0"}, KeyCase{"3 ENTER +", {3}, std::nullopt},
        KeyCase{"+", {}, std::nullopt}, KeyCase{"5 +", {5}, std::nullopt},
        KeyCase{"6 ENTER 0 ÷", {kNaN}, std::nullopt}, KeyCase{"0 ENTER 0 ÷", {kNaN}, std::nullopt},
        KeyCase{"5 ENTER 0 · ± ÷", {kNaN}, std::nullopt}, KeyCase{"0 ENTER 0 ÷ 1 +", {kNaN}, std::nullopt},
        KeyCase{"0 ENTER 0 ÷ ±", {kNaN}, std::nullopt}, KeyCase{"F 9 ENTER", {2, 3, 4, 5, 6, 7, 8, 9}, "0"},
        KeyCase{"F ENTER", {2, 3, 4, 5, 6, 7, 8, 0}, "0"},
        KeyCase{"F 9 DROP", {2, 3, 4, 5, 6, 7, 8}, std::nullopt},
        KeyCase{"F 9 +", {2, 3, 4, 5, 6, 7, 17}, std::nullopt},
        KeyCase{"F 9 SWAP", {2, 3, 4, 5, 6, 7, 9, 8}, std::nullopt}, KeyCase{"5 SWAP", {5}, std::nullopt},
        KeyCase{"SWAP", {}, std::nullopt}, KeyCase{"DROP", {}, std::nullopt},
        KeyCase{"ENTER DROP", {}, std::nullopt}, KeyCase{"C", {}, std::nullopt},
        KeyCase{"±", {}, std::nullopt}, KeyCase{"1 ENTER 2 ENTER 5 CLEAR", {}, std::nullopt},
        // Operations follow IEEE 754: infinities and NaN are ordinary values.
        KeyCase{"1 0 ENTER 0 ÷ 5 ×", {kNaN}, std::nullopt}));

TEST(Entry, ConvertsLongEntriesCorrectlyRounded) {
    // The number of zeros is a field of its own so that entries of hundreds of digits stay
    // readable in the table.
    struct Case {
        const char* before;
        int zeros;  // typed between `before` and `after`
        const char* after;
        double value;
    };
    for (const Case& c : {
             // A 1 followed by 309 zeros is 1e309, above the largest double of about 1.8e308, so
             // the entry becomes infinity. In the last case 309 zeros after the point and then a 1
             // give 1e-310, which is still representable as a subnormal.
             Case{"1", 309, "ENTER", kInf},
             Case{"1", 400, "± ENTER", -kInf},
             // Twenty digits: the nearest double, whose last digits differ from those typed.
             Case{"1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0", 0, "ENTER", 12345678901234567890.0},
             // Far below the smallest double: a zero of the entry's sign, not garbage.
             Case{"0 ·", 400, "1 ± ENTER", -0.0},
             // Subnormal entries keep their value.
             Case{"0 ·", 309, "1 ENTER", 1e-310},
         }) {
        CalculatorEngine engine;
        press(engine, c.before);
        // Each zero is a separate key press, just as if typed, so the entry must accept hundreds
        // of digits without cutting them off.
        for (int i = 0; i < c.zeros; ++i) engine.onKey("0");
        press(engine, c.after);
        ASSERT_EQ(engine.stack().size(), 1u) << c.before;
        // Comparing bits makes the -0.0 case meaningful and demands the exact nearest double, with
        // no tolerance.
        EXPECT_EQ(bits(engine.stack()[0]), bits(c.value))
            << c.before << ", " << c.zeros << " zeros, " << c.after;
    }
}

// Once set, the flag survives C, ±, SWAP, DROP, ◄ and CLEAR, and is reset by ENTER, a digit or the
// point. "3 +" has only one operand, so nothing is computed; in "3 ENTER 4 + +" the second + also
// lacks an operand but leaves the flag from the first.
TEST(JustComputed, IsSetOnlyByCompletedOperations) {
    struct Case {
        const char* keys;
        bool computed;
    };
    for (const Case& c :
         {Case{"3 ENTER 4 +", true}, Case{"3 ENTER 4 + C", true}, Case{"3 ENTER 4 + ±", true},
          Case{"3 ENTER 4 + SWAP", true}, Case{"3 ENTER 4 + DROP", true}, Case{"3 ENTER 4 + ◄", true},
          Case{"3 ENTER 4 + CLEAR", true}, Case{"3 ENTER 4 + ENTER", false}, Case{"3 ENTER 4 + 5", false},
          Case{"3 ENTER 4 + ·", false}, Case{"3 +", false}, Case{"3 ENTER 4 + +", true}}) {
        CalculatorEngine engine;
        press(engine, c.keys);
        EXPECT_EQ(engine.justComputed(), c.computed) << c.keys;
    }
    // After CLEAR the flag is still set, and a digit still starts a fresh entry.
    CalculatorEngine engine;
    // The 5 must open a new entry with nothing left on the stack, although the 7 was computed
    // before CLEAR.
    press(engine, "3 ENTER 4 + CLEAR 5");
    EXPECT_EQ(engine.entry(), "5");
    EXPECT_TRUE(engine.stack().empty());
}

// One engine takes the whole list, so the stack must stay at 1 and the entry at "2" from the first
// label to the last.
TEST(Labels, UnknownOrMalformedLabelsChangeNothing) {
    CalculatorEngine engine;
    press(engine, "1 ENTER 2");
    const auto stack = engine.stack();
    // The list covers two keys run together, stray whitespace, ASCII look-alikes of − and ·, wrong
    // case, a lone first byte of a two-byte UTF-8 character, and a valid label given twice.
    // Matching by prefix, by trimming or without regard to case would fail here.
    for (const char* label :
         {"", "12", "1\n", " 1", "-", ".", "x", "enter", "Enter", "drop", "\xC2", "\xFF\xFE",
          "\xC2\xB7\xC2\xB7", "\xD9\xA3" /* Arabic-Indic three */, "\xEF\xBC\x91" /* fullwidth 1 */}) {
        engine.onKey(label);
        EXPECT_EQ(engine.stack(), stack) << label;
        EXPECT_EQ(engine.entry(), "2") << label;
        EXPECT_TRUE(engine.entering()) << label;
    }
    // The explicit length keeps the NUL inside the label. Built from a plain C string, the view
    // would end at the NUL and become the valid key "1".
    engine.onKey(std::string_view("1\0", 2));
    EXPECT_EQ(engine.entry(), "2");
}

TEST(SignChange, InvertsOnlyTheSignBit) {
    CalculatorEngine engine;
    // The first ENTER only opens the entry "0", the second pushes 0 and opens another "0", and ±
    // leaves that entry without a minus sign.
    press(engine, "ENTER ENTER ±");  // 0, then the entry "0" stays unsigned
    EXPECT_EQ(engine.entry(), "0");
    // DROP closes the entry and leaves the 0 on the stack, so ± now acts on a stored value, where
    // a negative zero is possible.
    press(engine, "DROP ±");  // X is +0 → -0
    // The bits are compared because -0.0 == 0.0 holds, and a ± that did nothing would otherwise
    // pass.
    EXPECT_EQ(bits(engine.stack().back()), bits(-0.0));
    press(engine, "±");
    EXPECT_EQ(bits(engine.stack().back()), bits(0.0));
    // Dividing by zero gives NaN here, and changing its sign must leave it NaN. The zero from the
    // earlier steps is still below it, so only the top is checked.
    press(engine, "1 ENTER 0 ÷ ±");
    EXPECT_TRUE(std::isnan(engine.stack().back()));
}

}  // namespace
