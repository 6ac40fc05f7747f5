#pragma once

// Named method channels between the program and the native window host. The channel is the
// contract between the two: the program knows only a channel's name, its method names and their
// encoding, never who answers, so the host can be replaced without the program changing.
//
// A request is encoded and handed over at once and never blocks. The handler registered for the
// channel runs in a later turn of the event loop, and its reply is delivered in a later turn still.
// A request that nothing answers, or that is answered with an error, leaves a failed pending
// result; unless someone catches it, the failure is logged once through qWarning.

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "channel/method_codec.h"

// Moves encoded messages between the two sides, one handler per channel name.
class BinaryMessenger : public QObject {
public:
    using Bytes = method_codec::Bytes;
    // Answers one message with the encoded reply.
    using MessageHandler = std::function<Bytes(const Bytes& message)>;
    // Receives the reply, or nothing when no handler is registered for the channel.
    using ReplyCallback = std::function<void(std::optional<Bytes> reply)>;

    using QObject::QObject;

    // Registers the handler for a channel, replacing any earlier one; an empty handler removes it.
    void setMessageHandler(const QString& channel, MessageHandler handler);
    // Queues the message for the channel's handler; returns before the handler runs.
    void send(const QString& channel, Bytes message, ReplyCallback onReply);

private:
    void _deliver(const QString& channel, const Bytes& message, ReplyCallback onReply);

    QHash<QString, MessageHandler> _handlers;
};

// The not-yet-known outcome of one method call. Dropping it is fine: a failure that nobody
// catches is logged once.
class PendingResult {
public:
    // Takes over a failure instead of the log; to see it, call before the event loop turns.
    void catchError(std::function<void(const method_codec::MethodError&)> handler);

private:
    friend class MethodChannel;
    struct State;
    explicit PendingResult(std::shared_ptr<State> state);

    std::shared_ptr<State> _state;
};

// Method calls on one named channel, in both directions: invoke methods, or answer them.
class MethodChannel {
public:
    using MethodCallHandler = std::function<method_codec::Reply(const method_codec::MethodCall& call)>;

    MethodChannel(BinaryMessenger& messenger, QString name);

    // Sends the method with null arguments.
    PendingResult invokeMethod(const std::string& method);
    // Answers calls on this channel; malformed calls get an error reply without reaching the handler.
    void setMethodCallHandler(MethodCallHandler handler);

private:
    BinaryMessenger& _messenger;
    QString _name;
};
