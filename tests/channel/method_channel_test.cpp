/*
 * Runs a channel's two ends through one in-memory messenger: invokeMethod sends a call, the
 * handler registered under the same channel name answers it, and the reply comes back to the
 * caller. Nothing is delivered until pumpEvents runs the event loop, so each test sets up its
 * handler and callbacks, pumps, and only then checks. Warnings are captured as well, because a
 * failure that nobody catches shows up only in the log.
 */
#include "channel/method_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pump.h"
#include "warning_capture.h"

using method_codec::MethodCall;
using method_codec::Reply;

namespace {

const QString kChannel = QStringLiteral("test/window");

class MethodChannelTest : public testing::Test {
protected:
    // Answers every call with the given reply and records the calls it saw.
    void answerWith(Reply reply) {
        // The temporary channel is gone after this statement, so the tests rely on the handler
        // staying registered with the messenger under the channel name.
        MethodChannel(messenger, kChannel).setMethodCallHandler([this, reply](const MethodCall& call) {
            received.push_back(call);
            return reply;
        });
    }

    // Declared before the channel that is built on it, so it is constructed first and destroyed
    // last.
    BinaryMessenger messenger;
    MethodChannel channel{messenger, kChannel};
    std::vector<MethodCall> received;
    WarningCapture log;
};

}  // namespace

// A failure is the one reply the caller sees, so it shows when the reply arrives.
TEST_F(MethodChannelTest, HandlerRunsFromTheEventLoopAndItsReplyLater) {
    std::vector<std::string> order;
    MethodChannel(messenger, kChannel).setMethodCallHandler([&](const MethodCall& call) {
        order.push_back("handled " + call.method);
        return Reply::failure({"busy", "try later", {}});
    });

    channel.invokeMethod("minimize").catchError([&](const method_codec::MethodError& error) {
        order.push_back("replied " + error.code);
    });
    // Runs before the handler although it follows invokeMethod, which proves the call is queued
    // rather than handled inline.
    order.push_back("sent");

    pumpEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"sent", "handled minimize", "replied busy"}));
}

TEST_F(MethodChannelTest, SuccessIsNeitherCaughtNorLogged) {
    answerWith(Reply::success());
    bool caught = false;
    channel.invokeMethod("minimize").catchError([&](const method_codec::MethodError&) { caught = true; });
    pumpEvents();
    EXPECT_EQ(received.size(), 1u);
    EXPECT_FALSE(caught);
    EXPECT_TRUE(log.warnings().isEmpty());
}

TEST_F(MethodChannelTest, QuickRequestsAllGoOutInOrder) {
    answerWith(Reply::success());
    channel.invokeMethod("minimize");
    channel.invokeMethod("minimize");
    channel.invokeMethod("close");
    pumpEvents();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].method, "minimize");
    EXPECT_EQ(received[1].method, "minimize");
    EXPECT_EQ(received[2].method, "close");
    for (const MethodCall& call : received)
        EXPECT_TRUE(std::holds_alternative<std::monostate>(call.arguments)) << "arguments must be null";
}

TEST_F(MethodChannelTest, UnansweredOrFailedRequestLogsOneWarningNamingChannelAndMethod) {
    const struct {
        const char* what;
        std::function<void()> setUpHost;
    } cases[] = {
        {"no handler for the channel", [] {}},
        {"error reply",
         [this] {
             answerWith(Reply::failure({"unknown_method", "nope", {}}));
         }},
        {"malformed reply",
         [this] {
             // Answers below the method layer with a raw byte that is neither the success envelope
             // 0 nor the error envelope 1.
             messenger.setMessageHandler(kChannel, [](const auto&) { return method_codec::Bytes{0xFF}; });
         }},
    };
    for (const auto& c : cases) {
        // Removes the previous case's handler; otherwise the first case's empty setup would not
        // guarantee an unanswered call.
        messenger.setMessageHandler(kChannel, nullptr);
        c.setUpHost();
        // A fresh capture for each case, so the count of one excludes warnings from earlier cases.
        WarningCapture capture;
        channel.invokeMethod("startDrag");
        pumpEvents();
        ASSERT_EQ(capture.warnings().size(), 1) << c.what;
        EXPECT_TRUE(capture.warnings()[0].contains(kChannel)) << c.what;
        EXPECT_TRUE(capture.warnings()[0].contains(QStringLiteral("startDrag"))) << c.what;
    }
}

TEST_F(MethodChannelTest, CaughtFailureIsNotLogged) {
    // No handler is registered here, so the failure comes from the channel itself. The catch is
    // attached after sending but before pumping, which is early enough.
    PendingResult pending = channel.invokeMethod("close");
    std::string caught;
    pending.catchError([&](const method_codec::MethodError& error) { caught = error.code; });
    pumpEvents();
    EXPECT_EQ(caught, "missing_handler");
    EXPECT_TRUE(log.warnings().isEmpty());
}

TEST_F(MethodChannelTest, MalformedCallGetsAnErrorReplyWithoutReachingTheHandler) {
    answerWith(Reply::success());
    std::optional<method_codec::Bytes> reply;
    // A string type byte followed by two of its four size bytes, so decoding fails before there is
    // a method name.
    messenger.send(kChannel, {1, 9, 0},
                   [&](std::optional<method_codec::Bytes> bytes) { reply = std::move(bytes); });
    pumpEvents();
    EXPECT_TRUE(received.empty());
    ASSERT_TRUE(reply);
    const auto decoded = method_codec::decodeReply(*reply);
    ASSERT_TRUE(decoded);
    ASSERT_TRUE(decoded.item->error);
    EXPECT_EQ(decoded.item->error->code, "malformed_call");
}
