#pragma once

// The wire format of method channels, in plain C++ so it can be tested and fuzzed without Qt.
//
// Every value is tagged: one type byte, a 32-bit little-endian size, then that many bytes.
//   type 0: null (size 0)        type 1: a UTF-8 string
// A method call is the method name as a string value followed by the arguments value.
// A reply is an envelope: byte 0 and the result value (success), or byte 1 and three values:
// the error code (string), the message (string or null) and the details (any value).
// Nothing may follow the last value. Decoders reject truncated, malformed or trailing input.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace method_codec {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The values the channel carries: null or a string.
using Value = std::variant<std::monostate, std::string>;

struct MethodCall {
    std::string method;
    Value arguments;
};

struct MethodError {
    std::string code;
    std::string message;
    Value details;
};

// A decoded reply: a success value, or an error.
struct Reply {
    Value value;
    std::optional<MethodError> error;

    static Reply success(Value value = {}) { return {std::move(value), std::nullopt}; }
    static Reply failure(MethodError error) { return {Value{}, std::move(error)}; }
};

// The outcome of decoding: the decoded item, or why the input was rejected.
template <typename T>
struct Decoded {
    std::optional<T> item;
    std::string error;

    explicit operator bool() const { return item.has_value(); }
};

Bytes encodeMethodCall(const MethodCall& call);
Decoded<MethodCall> decodeMethodCall(ByteView bytes);

Bytes encodeReply(const Reply& reply);
Decoded<Reply> decodeReply(ByteView bytes);

}  // namespace method_codec
