// Feeds arbitrary bytes to the method channel decoders. Whatever decodes must survive a trip
// through the encoder unchanged; a method call is canonical, so it must even re-encode to the
// very bytes it came from. Rejections must say why.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "channel/method_codec.h"

namespace {

using namespace method_codec;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "broken codec property: %s\n", what);
    std::abort();
}

bool sameCall(const MethodCall& a, const MethodCall& b) {
    return a.method == b.method && a.arguments == b.arguments;
}

bool sameReply(const Reply& a, const Reply& b) {
    if (a.value != b.value || a.error.has_value() != b.error.has_value()) return false;
    return !a.error || (a.error->code == b.error->code && a.error->message == b.error->message &&
                        a.error->details == b.error->details);
}

void checkMethodCall(ByteView input) {
    const Decoded<MethodCall> decoded = decodeMethodCall(input);
    if (!decoded) {
        if (decoded.error.empty()) fail("method call rejected without a reason");
        return;
    }
    const Bytes encoded = encodeMethodCall(*decoded.item);
    if (!std::equal(encoded.begin(), encoded.end(), input.begin(), input.end()))
        fail("method call re-encodes to other bytes");
    const Decoded<MethodCall> again = decodeMethodCall(encoded);
    if (!again || !sameCall(*again.item, *decoded.item)) fail("method call changes on a round trip");
}

void checkReply(ByteView input) {
    const Decoded<Reply> decoded = decodeReply(input);
    if (!decoded) {
        if (decoded.error.empty()) fail("reply rejected without a reason");
        return;
    }
    // A null error message decodes as empty text and is written back as a string, so only the
    // decoded reply, not the bytes, must come back unchanged.
    const Decoded<Reply> again = decodeReply(encodeReply(*decoded.item));
    if (!again || !sameReply(*again.item, *decoded.item)) fail("reply changes on a round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ByteView input(data, size);
    checkMethodCall(input);
    checkReply(input);
    return 0;
}
