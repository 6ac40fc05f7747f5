#pragma once

// Well-formed UTF-8, as the Unicode standard defines it: no overlong forms, no surrogates
// (U+D800 to U+DFFF), nothing above U+10FFFF. No Qt, so that the wire format and the engine's
// driver share it.

#include <cstddef>
#include <string_view>

namespace utf8 {

// The length of the well-formed sequence at the start of `text` (which is not empty), or 0 when
// none starts there, with the reason in `why` if given.
constexpr std::size_t sequenceLength(std::string_view text, const char** why = nullptr) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return std::size_t{0};
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return fail("a continuation byte with no lead byte");
    if (lead < 0xC2) return fail("an overlong encoding");
    if (lead > 0xF4)
        return fail(lead < 0xF8 ? "a code point above U+10FFFF" : "a byte that never occurs in UTF-8");
    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Some lead bytes allow only part of the continuation range as their second byte.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    const char* outside = nullptr;
    if (lead == 0xE0 || lead == 0xF0) {
        low = lead == 0xE0 ? 0xA0 : 0x90;
        outside = "an overlong encoding";
    } else if (lead == 0xED) {
        high = 0x9F;
        outside = "a surrogate code point";
    } else if (lead == 0xF4) {
        high = 0x8F;
        outside = "a code point above U+10FFFF";
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k >= text.size() || (byte(k) & 0xC0) != 0x80) return fail("a truncated sequence");
    }
    if (byte(1) < low || byte(1) > high) return fail(outside);
    return length;
}

// Whether the whole of `text` is well-formed.
constexpr bool isWellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace utf8
