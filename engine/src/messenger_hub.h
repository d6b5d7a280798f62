#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include "tavoro/engine/messenger.h"

namespace tavoro::engine {

// Two messenger endpoints over one hub: what one side sends reaches the handler the other side
// registered under the channel name. Delivery and answers are queued on the event loop; nothing
// is delivered after the hub is gone.
class MessengerHub : public QObject {
 public:
  enum Side { App = 0, Platform = 1 };

  class Endpoint : public BinaryMessenger {
   public:
    Endpoint(MessengerHub& hub, Side side) : _hub(hub), _side(side) {}
    void send(const QString& channel, const QByteArray& message, Reply onReply) override;
    void setMessageHandler(const QString& channel, Handler handler) override;

   private:
    MessengerHub& _hub;
    Side _side;
  };

  MessengerHub();
  Endpoint& endpoint(Side side) { return side == App ? _app : _platform; }

 private:
  void deliver(Side to, const QString& channel, const QByteArray& message,
               BinaryMessenger::Reply onReply);

  Endpoint _app{*this, App};
  Endpoint _platform{*this, Platform};
  QHash<QString, BinaryMessenger::Handler> _handlers[2];
};

}  // namespace tavoro::engine
