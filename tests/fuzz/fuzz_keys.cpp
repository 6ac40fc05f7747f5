// Drives the engine with arbitrary key sequences and checks its invariants after every key.
//
// An input whose first byte is 0 maps each following byte onto a key label (mostly the 22 real
// ones, so that deep states are reached quickly; the rest near-miss labels). Any other input is
// split on '\n' and every piece is used as a label verbatim.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/entry_grammar.h"
#include "engine/key_labels.h"

namespace {

using namespace std::string_view_literals;

constexpr const auto& kLabels = key_labels::kAll;

// Labels that look like keys but are none: they must change nothing.
constexpr std::array<std::string_view, 18> kNearMisses = {
    ""sv,         "00"sv, "1\n"sv, " 1"sv, "enter"sv,        "ENTER "sv, "\xC2"sv, "\xB7"sv,
    "."sv,        "-"sv,  "*"sv,   "/"sv,  "\u2212\u2212"sv, "CLEARX"sv, "c"sv,    "\u00B1\u00B1"sv,
    "\xE2\x88"sv, "9\0"sv};

constexpr std::size_t kRealShare = 220;  // bytes below this pick a real label

struct Snapshot {
    std::vector<std::uint64_t> stackBits;  // bit patterns, so NaN compares equal to itself
    std::string entry;
    bool entering;
    bool justComputed;

    explicit Snapshot(const CalculatorEngine& engine)
        : entry(engine.entry()), entering(engine.entering()), justComputed(engine.justComputed()) {
        for (double v : engine.stack()) stackBits.push_back(std::bit_cast<std::uint64_t>(v));
    }
    bool operator==(const Snapshot&) const = default;
};

bool isKnownLabel(std::string_view label) {
    for (std::string_view known : kLabels) {
        if (label == known) return true;
    }
    return false;
}

[[noreturn]] void fail(const char* what, std::string_view label) {
    std::fprintf(stderr, "broken invariant: %s (after label of %zu bytes)\n", what, label.size());
    std::abort();
}

void pressAndCheck(CalculatorEngine& engine, std::string_view label) {
    const bool known = isKnownLabel(label);
    const Snapshot before(engine);
    engine.onKey(label);

    if (!known && !(Snapshot(engine) == before)) fail("an unknown label changed the state", label);
    if (engine.stack().size() > CalculatorEngine::kStackCapacity) fail("stack over capacity", label);
    if (engine.entering() && !isEntryText(engine.entry())) fail("entry text out of grammar", label);
    if (engine.entering() && engine.justComputed() && engine.entry() != "0") {
        fail("entry not \"0\" right after a computation", label);
    }
    const std::vector<std::string> lines = engine.lines();
    if (lines.size() != CalculatorEngine::kLineCount) fail("not eight display lines", label);
    if (lines.back() != engine.display()) fail("bottom line differs from the display", label);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CalculatorEngine engine;
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (!input.empty() && input[0] == '\0') {
        for (std::size_t i = 1; i < input.size(); ++i) {
            const auto byte = static_cast<std::uint8_t>(input[i]);
            pressAndCheck(engine, byte < kRealShare ? kLabels[byte % kLabels.size()]
                                                    : kNearMisses[(byte - kRealShare) % kNearMisses.size()]);
        }
        return 0;
    }

    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        pressAndCheck(engine, input.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
