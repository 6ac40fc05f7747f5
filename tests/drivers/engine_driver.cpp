// Drives the real engine through standard input and output, one line in, one line out.
//   engine_driver keys   each line: key labels separated by single spaces, applied to a fresh engine
//   engine_driver fmt    each line: 16 hex digits, a double's bit pattern; prints its display text
// A malformed line gets a message on standard error and exit status 1.

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace {

std::string hexBits(double value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx",
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return buffer;
}

// Rejects bytes that cannot start or continue a UTF-8 sequence, and truncated sequences.
bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        if (length == 0 || i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        }
        i += length;
    }
    return true;
}

std::string applyKeys(std::string_view line) {
    CalculatorEngine engine;
    while (!line.empty()) {
        const std::size_t space = line.find(' ');
        engine.onKey(line.substr(0, space));
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    std::string out = "stack=";
    for (std::size_t i = 0; i < engine.stack().size(); ++i) {
        if (i != 0) out += ',';
        out += hexBits(engine.stack()[i]);
    }
    out += "\tentry=" + (engine.entering() ? engine.entry() : std::string("-"));
    out += std::string("\tcomputed=") + (engine.justComputed() ? "1" : "0");
    out += "\tlines=";
    const auto lines = engine.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0) out += '|';
        out += lines[i];
    }
    return out;
}

bool formatBits(std::string_view line, std::string& out) {
    std::uint64_t bits = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), bits, 16);
    if (line.size() != 16 || ec != std::errc{} || end != line.data() + line.size()) return false;
    out = CalculatorEngine::fmt(std::bit_cast<double>(bits));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 2 ? argv[1] : "";
    if (mode != "keys" && mode != "fmt") {
        std::cerr << "usage: engine_driver keys|fmt < input\n";
        return 2;
    }
    std::string line;
    for (std::size_t number = 1; std::getline(std::cin, line); ++number) {
        std::string out;
        if (mode == "keys") {
            if (!isValidUtf8(line)) {
                std::cerr << "line " << number << ": not valid UTF-8\n";
                return 1;
            }
            out = applyKeys(line);
        } else if (!formatBits(line, out)) {
            std::cerr << "line " << number << ": expected 16 hex digits, got \"" << line << "\"\n";
            return 1;
        }
        std::cout << out << '\n';
    }
    std::cout.flush();
    return 0;
}
