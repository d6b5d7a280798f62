/*
 * Routes messages between two in-process endpoints, with one handler table per side. A send looks
 * up the receiving side's handler when the queued call runs, not when it is posted. The table has
 * no lock, so handlers must be set on the hub's thread.
 */
#include "messenger_hub.h"

#include <QMetaObject>

#include <atomic>

namespace tavoro::engine {

BinaryMessenger::~BinaryMessenger() = default;

MessengerHub::MessengerHub() = default;

void MessengerHub::Endpoint::send(const QString& channel, const QByteArray& message,
                                  Reply onReply) {
  _hub.deliver(_side == App ? Platform : App, channel, message, std::move(onReply));
}

void MessengerHub::Endpoint::setMessageHandler(const QString& channel, Handler handler) {
  if (handler)
    _hub._handlers[_side].insert(channel, std::move(handler));
  else
    _hub._handlers[_side].remove(channel);
}

void MessengerHub::deliver(Side to, const QString& channel, const QByteArray& message,
                           BinaryMessenger::Reply onReply) {
  QPointer<MessengerHub> hub(this);
  // The answer goes back through the event loop too, and only once.
  auto answered = std::make_shared<std::atomic_bool>(false);
  BinaryMessenger::Reply reply = [hub, answered, onReply](const QByteArray& answer) {
    // A handler may keep the reply beyond the hub's life; the null QPointer then drops the answer.
    if (answered->exchange(true) || !onReply || !hub) return;
    QMetaObject::invokeMethod(
        hub.data(), [onReply, answer] { onReply(answer); }, Qt::QueuedConnection);
  };
  QMetaObject::invokeMethod(
      this,
      [hub, to, channel, message, reply] {
        if (!hub) return;
        // The copy keeps the handler alive even if it unregisters itself while running.
        const auto handler = hub->_handlers[to].value(channel);
        if (!handler) {
          reply({});
          return;
        }
        handler(message, reply);
      },
      Qt::QueuedConnection);
}

}  // namespace tavoro::engine
