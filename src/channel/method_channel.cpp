/*
 * Carries encoded method calls to the handler registered under a channel's name and brings the
 * replies back. invokeMethod() gives send() a callback along with the message; _deliver() runs the
 * handler from the event loop and queues that callback in turn. The callback shares a State with
 * the PendingResult the caller receives, which is how a catcher set after the call still gets the
 * failure. The value of a successful reply is not passed on.
 */
#include "channel/method_channel.h"

#include <QDebug>
#include <QMetaObject>

using method_codec::MethodError;

void BinaryMessenger::setMessageHandler(const QString& channel, MessageHandler handler) {
    if (handler)
        _handlers.insert(channel, std::move(handler));
    else
        _handlers.remove(channel);
}

void BinaryMessenger::send(const QString& channel, Bytes message, ReplyCallback onReply) {
    // The messenger is the context object: if it is destroyed first, Qt drops the queued call, so
    // the lambda does not run with a dangling pointer and onReply is not called.
    QMetaObject::invokeMethod(
        this,
        [this, channel, message = std::move(message), onReply = std::move(onReply)]() mutable {
            _deliver(channel, message, std::move(onReply));
        },
        Qt::QueuedConnection);
}

void BinaryMessenger::_deliver(const QString& channel, const Bytes& message, ReplyCallback onReply) {
    // Stays empty when the channel has no handler, which the callback can tell from a reply of
    // zero bytes.
    std::optional<Bytes> reply;
    // A copy, so a handler may replace or remove itself while it runs.
    if (const MessageHandler handler = _handlers.value(channel)) reply = handler(message);
    QMetaObject::invokeMethod(
        this,
        [reply = std::move(reply), onReply = std::move(onReply)]() mutable { onReply(std::move(reply)); },
        Qt::QueuedConnection);
}

struct PendingResult::State {
    QString channel;
    std::string method;
    std::function<void(const MethodError&)> catcher;

    // The catcher is looked up at the moment of failure: one set afterwards is not called for it.
    void fail(const MethodError& error) const {
        if (catcher)
            catcher(error);
        else
            qWarning().noquote() << QStringLiteral(
                                        "Unhandled error from method \"%1\" on channel \"%2\": %3: %4")
                                        .arg(QString::fromStdString(method), channel,
                                             QString::fromStdString(error.code),
                                             QString::fromStdString(error.message));
    }
};

PendingResult::PendingResult(std::shared_ptr<State> state) : _state(std::move(state)) {}

void PendingResult::catchError(std::function<void(const MethodError&)> handler) {
    _state->catcher = std::move(handler);
}

MethodChannel::MethodChannel(BinaryMessenger& messenger, QString name)
    : _messenger(messenger), _name(std::move(name)) {}

PendingResult MethodChannel::invokeMethod(const std::string& method) {
    auto state = std::make_shared<PendingResult::State>();
    state->channel = _name;
    state->method = method;
    auto onReply = [state](std::optional<BinaryMessenger::Bytes> reply) {
        if (!reply) {
            state->fail(MethodError{"missing_handler", "no handler for the channel", {}});
            return;
        }
        auto decoded = method_codec::decodeReply(*reply);
        if (!decoded)
            state->fail(MethodError{"malformed_reply", decoded.error, {}});
        else if (decoded.item->error)
            state->fail(*decoded.item->error);
    };
    _messenger.send(_name, method_codec::encodeMethodCall({method, {}}), std::move(onReply));
    // The callback holds its own reference to the state, so it can still report a failure after
    // the caller drops the result.
    return PendingResult(std::move(state));
}

void MethodChannel::setMethodCallHandler(MethodCallHandler handler) {
    // An empty handler has to be passed on as empty: wrapped in the lambda below it would count as
    // registered, and calling it would throw.
    if (!handler) {
        _messenger.setMessageHandler(_name, nullptr);
        return;
    }
    _messenger.setMessageHandler(
        _name, [handler = std::move(handler)](const BinaryMessenger::Bytes& message) {
            auto call = method_codec::decodeMethodCall(message);
            const auto reply =
                call ? handler(*call.item) : method_codec::Reply::failure({"malformed_call", call.error, {}});
            return method_codec::encodeReply(reply);
        });
}
