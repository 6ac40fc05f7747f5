// Drives the engine with arbitrary key sequences and checks its invariants after every key.
//
// An input whose first byte is 0 maps each following byte onto a key label (mostly the 22 real
// ones, so that deep states are reached quickly; the rest near-miss labels). Any other input is
// split on '\n' and every piece is used as a label verbatim.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/engine.h"
#include "engine/engine_invariants.h"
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

[[noreturn]] void fail(const char* what, std::string_view label) {
    std::fprintf(stderr, "broken invariant: %s (after label of %zu bytes)\n", what, label.size());
    std::abort();
}

void pressAndCheck(CalculatorEngine& engine, std::string_view label) {
    const EngineState before(engine);
    engine.onKey(label);
    if (const char* broken = brokenInvariant(before, label, engine)) fail(broken, label);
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
