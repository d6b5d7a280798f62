// The demo's live channel: a Socket.IO v5 server (Engine.IO v4, websocket transport only, the
// default namespace) on the HTTP server's own port under "/socket.io/", where the app's socket
// connects. A connection belongs to the signed-in user whose token it brings (the namespace
// connect's "token", else the upgrade's bearer header); one without a known token is refused with
// a connect error. Events go to every joined connection of a user. Server events only: what a
// client emits is ignored.
//
// The handshake as the app's client speaks it: "0{sid, upgrades, pingInterval, pingTimeout,
// maxPayload}" on open, "40{…}" answered "40{sid}", events as "42[name, payload]", a ping ("2")
// every 25 s that the client answers ("3") before the next, or the connection is closed.
#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "record_store.h"

class QWebSocket;
class QTimer;

namespace demo {

class DemoServer;

class LiveChannel : public QObject {
 public:
  LiveChannel(DemoServer& server, RecordStore& store);
  ~LiveChannel() override;

  // The event to every joined connection of the user; how many it reached.
  int emitTo(const std::string& userId, const std::string& event, const Json& payload);
  // The same after `delay`: events that a call causes come after its answer.
  void emitLater(std::chrono::milliseconds delay, std::string userId, std::string event, Json payload);

  static constexpr int kPingIntervalMs = 25000;
  static constexpr int kPingTimeoutMs = 20000;

 private:
  struct Connection {
    QWebSocket* socket = nullptr;
    QTimer* ping = nullptr;
    std::string sid;
    std::string bearer;  // the upgrade's token, when it had one
    std::string userId;  // once joined
    bool joined = false;
    bool awaitingPong = false;
  };

  void _accept();
  void _receive(Connection* connection, const QString& text);
  void _join(Connection* connection, const QString& payload);
  void _ping(Connection* connection);
  void _drop(Connection* connection);

  DemoServer& _server;
  RecordStore& _store;
  std::vector<std::unique_ptr<Connection>> _connections;
};

}  // namespace demo
