/*
 * Encodes method calls and replies as bytes and decodes them with checks. Each value is a type
 * byte, a four-byte size with the lowest byte first, and that many bytes of payload. A call is two
 * values, the method name and the arguments. A reply opens with an envelope byte, followed by one
 * value on success, or by code, message and details on error. Decoding goes through a Reader,
 * whose first failure ends the reads and becomes the error of the result.
 */
#include "channel/method_codec.h"

#include <limits>
#include <stdexcept>

#include "utf8/utf8.h"

namespace method_codec {
namespace {

enum class Type : std::uint8_t { Null = 0, String = 1 };
enum class EnvelopeTag : std::uint8_t { Success = 0, Error = 1 };

constexpr std::size_t kSizeBytes = 4;

bool isValidUtf8(ByteView bytes) {
    return utf8::isWellFormed({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// The string "ab" becomes 01 02 00 00 00 61 62, and null becomes five zero bytes.
void writeValue(Bytes& out, const Value& value) {
    const std::string* text = std::get_if<std::string>(&value);
    const std::size_t size = text ? text->size() : 0;
    // The size field holds 32 bits: a longer text would be written with a truncated size. The
    // check comes before the first push_back, so nothing of this value is written when it throws.
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("method channel value longer than 4 GiB");
    out.push_back(static_cast<std::uint8_t>(text ? Type::String : Type::Null));
    for (std::size_t shift = 0; shift < 8 * kSizeBytes; shift += 8)
        out.push_back(static_cast<std::uint8_t>(size >> shift));
    if (text) out.insert(out.end(), text->begin(), text->end());
}

// Reads values off the front of the input; every read checks the bytes left first.
class Reader {
public:
    explicit Reader(ByteView bytes) : _bytes(bytes) {}

    bool atEnd() const { return _pos == _bytes.size(); }

    std::optional<std::uint8_t> byte() {
        if (atEnd()) return std::nullopt;
        return _bytes[_pos++];
    }

    // Returns false and sets error() when the input does not hold a well-formed value.
    bool value(Value& out) {
        const auto type = byte();
        if (!type) return fail("truncated: missing type byte");
        if (_bytes.size() - _pos < kSizeBytes) return fail("truncated: incomplete size");
        std::uint32_t size = 0;
        // The bytes 02 01 00 00 give 2 + (1 << 8) = 258.
        for (std::size_t k = 0; k < kSizeBytes; ++k)
            size |= static_cast<std::uint32_t>(_bytes[_pos + k]) << (8 * k);
        _pos += kSizeBytes;
        // Compares with the bytes left instead of adding size to _pos, a sum that could overflow
        // where size_t has 32 bits. _pos does not pass the end, so the subtraction cannot wrap.
        if (_bytes.size() - _pos < size) return fail("truncated: value shorter than its size");
        const ByteView payload = _bytes.subspan(_pos, size);
        _pos += size;
        // The enum has a fixed underlying type, so the cast is defined for every byte, and an
        // unknown one falls past the switch to the failure below.
        switch (static_cast<Type>(*type)) {
            case Type::Null:
                if (size != 0) return fail("malformed: null value with a payload");
                out = std::monostate{};
                return true;
            case Type::String:
                if (!isValidUtf8(payload)) return fail("malformed: string is not valid UTF-8");
                // Copies the payload, so the result does not depend on the input bytes.
                out = std::string(reinterpret_cast<const char*>(payload.data()), payload.size());
                return true;
        }
        return fail("malformed: unknown type byte " + std::to_string(*type));
    }

    // `what` names the field in the message for a value of the wrong type; if value() itself
    // fails, its own message stands.
    bool string(std::string& out, const char* what) {
        Value v;
        if (!value(v)) return false;
        if (auto* text = std::get_if<std::string>(&v)) {
            out = std::move(*text);
            return true;
        }
        return fail(std::string("malformed: ") + what + " is not a string");
    }

    bool end() { return atEnd() || fail("malformed: trailing bytes"); }

    bool fail(std::string message) {
        // The first failure is the one kept, as it is nearest to the cause.
        if (_error.empty()) _error = std::move(message);
        return false;
    }

    const std::string& error() const { return _error; }

private:
    // A view, not a copy: the input must outlive the reader.
    ByteView _bytes;
    std::size_t _pos = 0;
    std::string _error;
};

template <typename T>
Decoded<T> rejected(const Reader& reader) {
    return {std::nullopt, reader.error()};
}

}  // namespace

Bytes encodeMethodCall(const MethodCall& call) {
    Bytes out;
    writeValue(out, call.method);
    writeValue(out, call.arguments);
    return out;
}

Decoded<MethodCall> decodeMethodCall(ByteView bytes) {
    Reader reader(bytes);
    MethodCall call;
    // The order is that of the encoder, and || stops at the first failed read, so trailing bytes
    // are looked for only after both values were read.
    if (!reader.string(call.method, "method name") || !reader.value(call.arguments) || !reader.end())
        return rejected<MethodCall>(reader);
    return {std::move(call), {}};
}

Bytes encodeReply(const Reply& reply) {
    Bytes out;
    if (!reply.error) {
        out.push_back(static_cast<std::uint8_t>(EnvelopeTag::Success));
        writeValue(out, reply.value);
        return out;
    }
    out.push_back(static_cast<std::uint8_t>(EnvelopeTag::Error));
    writeValue(out, reply.error->code);
    writeValue(out, reply.error->message);
    writeValue(out, reply.error->details);
    return out;
}

Decoded<Reply> decodeReply(ByteView bytes) {
    Reader reader(bytes);
    const auto tag = reader.byte();
    if (!tag) {
        reader.fail("truncated: empty reply");
        return rejected<Reply>(reader);
    }
    if (*tag == static_cast<std::uint8_t>(EnvelopeTag::Success)) {
        Reply reply;
        if (!reader.value(reply.value) || !reader.end()) return rejected<Reply>(reader);
        return {std::move(reply), {}};
    }
    if (*tag != static_cast<std::uint8_t>(EnvelopeTag::Error)) {
        reader.fail("malformed: unknown envelope byte " + std::to_string(*tag));
        return rejected<Reply>(reader);
    }
    MethodError error;
    // Read as a plain value rather than with string(), so a null message is accepted and leaves
    // error.message untouched; the code, in contrast, must be a string.
    Value message;
    if (!reader.string(error.code, "error code") || !reader.value(message) || !reader.value(error.details) ||
        !reader.end())
        return rejected<Reply>(reader);
    if (auto* text = std::get_if<std::string>(&message)) error.message = std::move(*text);
    return {Reply::failure(std::move(error)), {}};
}

}  // namespace method_codec
