// Drives the real engine through standard input and output, one line in, one line out.
//   engine_driver keys   each line: key labels separated by single spaces, applied to a fresh engine
//   engine_driver fmt    each line: 16 hex digits, a double's bit pattern; prints its display text
// Lines end in "\n" alone, in and out, on every platform. A malformed line (a control character
// such as CR or NUL, an empty label, bytes that are not well-formed UTF-8, in fmt mode anything but
// 16 hex digits) gets a message on standard error quoting the start of the line, and exit status 1;
// so does a read or write error. A well-formed label that is no key is applied: the engine ignores it.

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "binary_stdio.h"
#include "engine/engine.h"
#include "utf8/utf8.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHexByte(std::string& out, unsigned char c) {
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0xF];
}

std::string hexBits(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::string out;
    for (int shift = 56; shift >= 0; shift -= 8)
        appendHexByte(out, static_cast<unsigned char>(bits >> shift));
    return out;
}

// The start of a line for a message: at most its first 80 bytes, in quotes, with every byte that is
// not printable ASCII escaped, so that the message itself is plain text.
std::string quoted(std::string_view line) {
    constexpr std::size_t kShown = 80;
    std::string out = "\"";
    for (const char ch : line.substr(0, kShown)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7F) {
            out += ch;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            appendHexByte(out, c);
        }
    }
    out += '"';
    if (line.size() > kShown) out += "... (" + std::to_string(line.size()) + " bytes)";
    return out;
}

// Why `line` is not a line of labels, or an empty string when it is one.
std::string keysLineProblem(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto c = static_cast<unsigned char>(line[i]);
        const auto at = [i] { return " at byte " + std::to_string(i + 1); };
        if (c == ' ' && (i == 0 || i + 1 == line.size() || line[i + 1] == ' ')) {
            return "empty label (a leading, trailing or doubled space)" + at();
        }
        if (c == '\r' && i + 1 == line.size()) return "line ends in CR (lines end in LF alone)";
        if (c == '\0') return "NUL byte" + at();
        if (c < 0x20 || c == 0x7F) {
            std::string what = "control character 0x";
            appendHexByte(what, c);
            return what + at();
        }
        const char* why = nullptr;
        const std::size_t length = utf8::sequenceLength(line.substr(i), &why);
        if (length == 0) return "not UTF-8" + at() + ": " + why;
        i += length;
    }
    return {};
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
    out += "\tentry=";
    out += engine.entering() ? engine.entry() : "-";
    out += "\tcomputed=";
    out += engine.justComputed() ? "1" : "0";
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

// Standard input split at "\n", read in blocks; a read error is told apart from the end.
class InputLines {
public:
    // The next line without its "\n"; false at the end of the input or on a read error.
    bool next(std::string& line) {
        std::size_t scanned = _start;
        for (;;) {
            const std::size_t newline = _buffer.find('\n', scanned);
            if (newline != std::string::npos) {
                line.assign(_buffer, _start, newline - _start);
                _start = newline + 1;
                return true;
            }
            if (_ended) {
                if (_start == _buffer.size()) return false;
                line.assign(_buffer, _start);  // a last line with no "\n"
                _start = _buffer.size();
                return true;
            }
            _buffer.erase(0, _start);
            _start = 0;
            scanned = _buffer.size();
            char block[1 << 16];
            const std::size_t count = std::fread(block, 1, sizeof block, stdin);
            _buffer.append(block, count);
            if (count < sizeof block) {
                if (std::ferror(stdin)) {
                    _error = errno;
                    return false;
                }
                _ended = true;
            }
        }
    }
    // The error that ended the input, or 0.
    int error() const { return _error; }

private:
    std::string _buffer;
    std::size_t _start = 0;
    bool _ended = false;
    int _error = 0;
};

int fail(const std::string& message) {
    const std::string text = "engine_driver: " + message + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    return 1;
}

std::string errorText(int error) {
    return std::generic_category().message(error);
}

}  // namespace

int main(int argc, char** argv) {
    useBinaryStdio();
    const std::string_view mode = argc == 2 ? argv[1] : "";
    if (mode != "keys" && mode != "fmt") {
        std::fputs("usage: engine_driver keys|fmt < input\n", stderr);
        return 2;
    }
    InputLines input;
    std::string line;
    for (std::size_t number = 1; input.next(line); ++number) {
        const std::string where = "line " + std::to_string(number) + ": ";
        std::string out;
        if (mode == "keys") {
            const std::string problem = keysLineProblem(line);
            if (!problem.empty()) return fail(where + problem + ": " + quoted(line));
            out = applyKeys(line);
        } else if (!formatBits(line, out)) {
            return fail(where + "expected 16 hex digits: " + quoted(line));
        }
        out += '\n';
        if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) {
            return fail("cannot write the output: " + errorText(errno));
        }
    }
    if (input.error() != 0) return fail("cannot read the input: " + errorText(input.error()));
    if (std::fflush(stdout) != 0) return fail("cannot write the output: " + errorText(errno));
    return 0;
}
