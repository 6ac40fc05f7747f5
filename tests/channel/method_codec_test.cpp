/*
 * Pins down the wire format of method calls and replies from both sides: exact bytes for one call,
 * round trips for valid values, and rejection of damaged input. A value is a type byte, a
 * four-byte little-endian size and the payload; a call is a name and its arguments, and a reply
 * starts with an envelope byte, 0 for success or 1 for an error. Malformed inputs are built by
 * hand from the helpers below, since the encoder would not produce them.
 */
#include "channel/method_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace method_codec;

namespace {

// Takes ints so that character literals and hex values mix freely in one list; each is cut to its
// low eight bits.
Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A string value with the given raw payload, which need not be valid UTF-8.
Bytes rawString(const Bytes& payload) {
    const auto n = payload.size();
    // Only the two low size bytes are filled in, so a payload must stay under 65536 bytes. The
    // one-byte payload 'x' becomes 1, 1, 0, 0, 0, 'x'.
    return concat(bytes({1, int(n & 0xFF), int((n >> 8) & 0xFF), 0, 0}), payload);
}

// Type byte 0 and a size of zero; null still takes the full five bytes.
const Bytes kNull = bytes({0, 0, 0, 0, 0});

// The first n bytes of an encoding.
Bytes firstBytes(const Bytes& encoded, std::size_t n) {
    // n must not exceed the size of the encoding, or the end iterator would lie outside it.
    return Bytes(encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(n));
}

}  // namespace

TEST(MethodCodec, MethodCallIsTaggedNameThenNullArguments) {
    const Bytes expected = concat(bytes({1, 5, 0, 0, 0, 'c', 'l', 'o', 's', 'e'}), kNull);
    EXPECT_EQ(encodeMethodCall({"close", {}}), expected);
}

TEST(MethodCodec, MethodCallsRoundTrip) {
    // Covers an empty name, two-byte and four-byte UTF-8 sequences, and a size that needs a third
    // byte: 70000 is 0x11170, stored as 70 11 01 00. The empty string argument must also stay
    // distinct from null.
    const std::vector<MethodCall> calls = {
        {"startDrag", {}},
        {"", {}},
        {"min\xC3\xADmize \xF0\x9F\x98\x80", std::string("args")},
        {std::string(70000, 'x'), std::string()},
    };
    for (const MethodCall& call : calls) {
        const auto decoded = decodeMethodCall(encodeMethodCall(call));
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(decoded.item->method, call.method);
        EXPECT_EQ(decoded.item->arguments, call.arguments);
    }
}

TEST(MethodCodec, RepliesRoundTrip) {
    const std::vector<Reply> replies = {
        Reply::success(),
        Reply::success(std::string("done")),
        Reply::failure({"unknown_method", "no method \"x\"", std::string("details")}),
        Reply::failure({"code", "", {}}),
    };
    for (const Reply& reply : replies) {
        const auto decoded = decodeReply(encodeReply(reply));
        ASSERT_TRUE(decoded) << decoded.error;
        EXPECT_EQ(decoded.item->value, reply.value);
        // Asserted rather than expected, because the block below dereferences the decoded error
        // whenever the original has one.
        ASSERT_EQ(decoded.item->error.has_value(), reply.error.has_value());
        if (reply.error) {
            EXPECT_EQ(decoded.item->error->code, reply.error->code);
            EXPECT_EQ(decoded.item->error->message, reply.error->message);
            EXPECT_EQ(decoded.item->error->details, reply.error->details);
        }
    }
}

TEST(MethodCodec, RejectsEveryTruncationOfValidInput) {
    // The encoding is 20 bytes: 5 + 8 for the name and 5 + 2 for the argument. The cuts include
    // 13, where the name is complete but the arguments are absent altogether.
    const Bytes call = encodeMethodCall({"minimize", std::string("ab")});
    for (std::size_t n = 0; n < call.size(); ++n) {
        const auto decoded = decodeMethodCall(firstBytes(call, n));
        EXPECT_FALSE(decoded) << "call cut to " << n << " bytes";
        EXPECT_FALSE(decoded.error.empty());
    }
    for (const Reply& reply :
         {Reply::success(std::string("ok")), Reply::failure({"c", "m", std::string("d")})}) {
        // The full length is left out of the loop below, since the uncut reply is valid.
        const Bytes encoded = encodeReply(reply);
        for (std::size_t n = 0; n < encoded.size(); ++n)
            EXPECT_FALSE(decodeReply(firstBytes(encoded, n))) << "reply cut to " << n;
    }
}

TEST(MethodCodec, RejectsMalformedMethodCalls) {
    const Bytes name = rawString(bytes({'x'}));
    // The UTF-8 cases put the bad bytes in the method name and follow it with valid null
    // arguments, so nothing else is wrong. ED A0 80 would decode to the surrogate U+D800, and F4
    // 90 80 80 to U+110000, one past the last code point.
    const struct {
        const char* what;
        const char* why;  // in the error: each case is rejected for its own fault
        Bytes input;
    } cases[] = {
        {"name is null", "method name is not a string", concat(kNull, kNull)},
        {"trailing byte", "trailing bytes", concat(concat(name, kNull), bytes({0}))},
        {"unknown type byte", "unknown type byte 7", concat(name, bytes({7, 0, 0, 0, 0}))},
        {"null with a payload", "null value with a payload", concat(name, bytes({0, 1, 0, 0, 0, 'z'}))},
        {"size beyond the input", "value shorter than its size",
         concat(name, bytes({1, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}))},
        {"overlong encoding", "not valid UTF-8", concat(rawString(bytes({0xC0, 0x80})), kNull)},
        {"surrogate", "not valid UTF-8", concat(rawString(bytes({0xED, 0xA0, 0x80})), kNull)},
        {"above U+10FFFF", "not valid UTF-8", concat(rawString(bytes({0xF4, 0x90, 0x80, 0x80})), kNull)},
        {"lone continuation byte", "not valid UTF-8", concat(rawString(bytes({0x80})), kNull)},
        {"cut multi-byte sequence", "not valid UTF-8", concat(rawString(bytes({0xE2, 0x82})), kNull)},
        {"invalid lead byte", "not valid UTF-8", concat(rawString(bytes({0xFF})), kNull)},
    };
    for (const auto& c : cases) {
        const auto decoded = decodeMethodCall(c.input);
        EXPECT_FALSE(decoded) << c.what;
        // Checking the reason as well as the failure keeps a case from passing because some other
        // check rejected it first.
        EXPECT_NE(decoded.error.find(c.why), std::string::npos) << c.what << ": " << decoded.error;
    }
}

TEST(MethodCodec, RejectsMalformedReplies) {
    const Bytes code = rawString(bytes({'c'}));
    // After envelope byte 1 come three values: code, message and details. The trailing byte case
    // leaves message and details null and still expects the complaint to be about the extra 9, so
    // a null message is not itself rejected. The garbage case fails on its first byte, 0xDE, which
    // is 222.
    const struct {
        const char* what;
        const char* why;  // in the error: each case is rejected for its own fault
        Bytes input;
    } cases[] = {
        {"unknown envelope byte", "unknown envelope byte 2", concat(bytes({2}), kNull)},
        {"success with trailing byte", "trailing bytes", concat(concat(bytes({0}), kNull), bytes({0}))},
        {"error code is null", "error code is not a string",
         concat(concat(concat(bytes({1}), kNull), kNull), kNull)},
        {"error with trailing byte", "trailing bytes",
         concat(concat(concat(concat(bytes({1}), code), kNull), kNull), bytes({9}))},
        {"garbage", "unknown envelope byte 222", bytes({0xDE, 0xAD, 0xBE, 0xEF})},
    };
    for (const auto& c : cases) {
        const auto decoded = decodeReply(c.input);
        EXPECT_FALSE(decoded) << c.what;
        EXPECT_NE(decoded.error.find(c.why), std::string::npos) << c.what << ": " << decoded.error;
    }
}
