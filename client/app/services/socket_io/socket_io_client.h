// A Socket.IO v5 client (Engine.IO v4, websocket transport only) for the default namespace.
// It receives events; emitting, acknowledgements and binary packets are not needed by the app
// and not supported (binary packets are dropped).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "shared/models/json.h"

class QWebSocket;

namespace tavoro {

// Diagnostics of the socket connection ("tavoro.socket"): dropped frames, time-outs, retries.
Q_DECLARE_LOGGING_CATEGORY(lcSocketIo)

class SocketIoClient : public QObject {
  Q_OBJECT

 public:
  struct Options {
    QUrl url;                                       // ws:// or wss:// endpoint, see endpointUrl
    QList<QPair<QByteArray, QByteArray>> headers;   // extra headers of the upgrade request
    Json auth;                                      // namespace connect payload when an object
    bool reconnection = true;                       // retry with back-off after a dropped connection
  };

  // The event's first argument, or null when the event carried none.
  using EventHandler = std::function<void(const Json& payload)>;

  // The websocket endpoint for an origin ("http[s]://host[:port]"): ws/wss, path "/socket.io/",
  // "EIO=4&transport=websocket" followed by the given query items, keys and values
  // percent-encoded.
  static QUrl endpointUrl(const QString& origin, const QList<QPair<QString, QString>>& query);

  explicit SocketIoClient(Options options, QObject* parent = nullptr);
  ~SocketIoClient() override;

  // One handler per event name; a later call replaces it.
  void on(const QString& event, EventHandler handler);

  // Starts connecting (no-op while connecting or connected).
  void open();
  // Leaves the namespace and closes the websocket; no reconnection follows.
  void close();

  bool isConnected() const { return _state == State::Connected; }

 signals:
  void connected();
  // After a connected session ended: "io client disconnect", "io server disconnect",
  // "transport close", "transport error" or "ping timeout".
  void disconnected(const QString& reason);
  // The server refused the namespace connect; no reconnection follows.
  void connectError(const QString& message);

 private:
  enum class State { Closed, Opening, Handshaking, Connected, WaitingToReconnect };

  void startAttempt();
  void retireSocket(bool graceful);
  void connectionLost(const QString& reason);
  void scheduleReconnect();
  void resetPingTimer();
  void handleEnginePacket(const QString& text);
  void handleOpen(const QString& data);
  void handleSocketIoPacket(const QString& text);
  void handleEvent(const Json& data);
  void send(const QString& text);

  Options _options;
  QHash<QString, EventHandler> _handlers;
  QPointer<QWebSocket> _socket;
  State _state = State::Closed;
  bool _closedByUser = false;
  int _attempts = 0;
  int _pingInterval = 0;
  int _pingTimeout = 0;
  QTimer _pingTimer;
  QTimer _connectTimer;
  QTimer _reconnectTimer;
  // Counts attempts put off until the TLS set-up is done; only the latest one goes on.
  quint64 _deferredAttempt = 0;
};

}  // namespace tavoro
