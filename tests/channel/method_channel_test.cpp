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
        MethodChannel(messenger, kChannel).setMethodCallHandler([this, reply](const MethodCall& call) {
            received.push_back(call);
            return reply;
        });
    }

    BinaryMessenger messenger;
    MethodChannel channel{messenger, kChannel};
    std::vector<MethodCall> received;
    WarningCapture log;
};

}  // namespace

TEST_F(MethodChannelTest, HandlerRunsFromTheEventLoopAndItsReplyLater) {
    std::vector<std::string> order;
    std::optional<PendingResult> pending;
    MethodChannel(messenger, kChannel).setMethodCallHandler([&](const MethodCall& call) {
        order.push_back("handled " + call.method);
        EXPECT_FALSE(pending->isFinished()) << "the reply must not arrive with the request";
        return Reply::success();
    });

    pending = channel.invokeMethod("minimize");
    order.push_back("sent");
    EXPECT_FALSE(pending->isFinished());

    pumpEvents();
    EXPECT_EQ(order, (std::vector<std::string>{"sent", "handled minimize"}));
    EXPECT_TRUE(pending->isFinished());
    EXPECT_FALSE(pending->error());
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
             messenger.setMessageHandler(kChannel, [](const auto&) { return method_codec::Bytes{0xFF}; });
         }},
    };
    for (const auto& c : cases) {
        messenger.setMessageHandler(kChannel, nullptr);
        c.setUpHost();
        WarningCapture capture;
        const PendingResult pending = channel.invokeMethod("startDrag");
        pumpEvents();
        ASSERT_EQ(capture.warnings().size(), 1) << c.what;
        EXPECT_TRUE(capture.warnings()[0].contains(kChannel)) << c.what;
        EXPECT_TRUE(capture.warnings()[0].contains(QStringLiteral("startDrag"))) << c.what;
        EXPECT_TRUE(pending.isFinished() && pending.error()) << c.what;
    }
}

TEST_F(MethodChannelTest, CaughtFailureIsNotLogged) {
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
