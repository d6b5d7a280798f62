/*
 * Runs a Socket.IO session over a websocket as a state machine: Opening until the Engine.IO open
 * packet, Handshaking until the namespace connect is answered, then Connected. Text frames enter
 * at handleEnginePacket(), which strips the first character and passes messages on to
 * handleSocketIoPacket() and, for events, handleEvent(). Transport errors and time-outs all end in
 * connectionLost(), which may schedule a retry, while close(), a server disconnect and a refused
 * connect end the session without one. State is updated before a signal is emitted, so a slot may
 * call open() or close() right away.
 */
#include "app/services/socket_io/socket_io_client.h"

#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QWebSocket>
#include <algorithm>
#include <exception>

#include "app/config/timings.h"
#include "app/services/startup_warmup.h"

namespace tavoro {

Q_LOGGING_CATEGORY(lcSocketIo, "tavoro.socket")

namespace {

// Engine.IO v4 packet types (first character of every websocket text frame).
constexpr QChar kEngineOpen = u'0';
constexpr QChar kEngineClose = u'1';
constexpr QChar kEnginePing = u'2';
constexpr QChar kEnginePong = u'3';
constexpr QChar kEngineMessage = u'4';
constexpr QChar kEngineUpgrade = u'5';
constexpr QChar kEngineNoop = u'6';

// Socket.IO v5 packet types (first character of an Engine.IO message).
enum SocketIoType { Connect = 0, Disconnect = 1, Event = 2, Ack = 3, ConnectError = 4,
                    BinaryEvent = 5, BinaryAck = 6 };

// Keeps log lines bounded: text over 120 characters is cut there and gets an ellipsis.
QString shortened(const QString& text) {
  return text.size() <= 120 ? text : text.left(120) + QStringLiteral("…");
}

// Invalid text gives a discarded value instead of an exception. Callers must test for that, or for
// the type they need, before reading it.
Json parseJson(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, /*allow_exceptions=*/false);
}

}  // namespace

// An https origin with port 8443 and the item note = "a b" gives scheme wss, port 8443 and the
// query "EIO=4&transport=websocket&note=a%20b". Schemes other than https and wss become ws, and
// any path in the origin is replaced.
QUrl SocketIoClient::endpointUrl(const QString& origin,
                                 const QList<QPair<QString, QString>>& query) {
  QUrl url(origin);
  const QString scheme = url.scheme().toLower();
  url.setScheme(scheme == QLatin1String("https") || scheme == QLatin1String("wss")
                    ? QStringLiteral("wss")
                    : QStringLiteral("ws"));
  url.setPath(QStringLiteral("/socket.io/"));
  QByteArray encoded = "EIO=4&transport=websocket";
  for (const auto& [key, value] : query) {
    encoded += '&' + QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
  }
  url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
  return url;
}

SocketIoClient::SocketIoClient(Options options, QObject* parent)
    : QObject(parent), _options(std::move(options)) {
  _pingTimer.setSingleShot(true);
  _connectTimer.setSingleShot(true);
  _reconnectTimer.setSingleShot(true);
  QObject::connect(&_pingTimer, &QTimer::timeout, this, [this] {
    qCWarning(lcSocketIo) << "no ping from the server in time; dropping the connection";
    connectionLost(QStringLiteral("ping timeout"));
  });
  QObject::connect(&_connectTimer, &QTimer::timeout, this, [this] {
    qCWarning(lcSocketIo) << "handshake timed out";
    connectionLost(QStringLiteral("connect timeout"));
  });
  QObject::connect(&_reconnectTimer, &QTimer::timeout, this, &SocketIoClient::startAttempt);
}

// Cuts the socket's signals to this object before the members go away, so the abort cannot call
// back into a client being destroyed.
SocketIoClient::~SocketIoClient() { retireSocket(/*graceful=*/false); }

void SocketIoClient::on(const QString& event, EventHandler handler) {
  _handlers.insert(event, std::move(handler));
}

// While waiting to reconnect, this skips the rest of the delay. _attempts is kept, so if this try
// fails too the back-off continues where it was.
void SocketIoClient::open() {
  if (_state != State::Closed && _state != State::WaitingToReconnect) return;
  _closedByUser = false;
  _reconnectTimer.stop();
  startAttempt();
}

void SocketIoClient::close() {
  _closedByUser = true;
  _reconnectTimer.stop();
  _pingTimer.stop();
  _connectTimer.stop();
  const bool wasConnected = _state == State::Connected;
  // "41" is an Engine.IO message (4) holding a Socket.IO disconnect (1). It must be sent before
  // retireSocket(), which clears _socket.
  if (wasConnected) send(QStringLiteral("41"));
  retireSocket(/*graceful=*/true);
  _state = State::Closed;
  if (wasConnected) emit disconnected(QStringLiteral("io client disconnect"));
}

void SocketIoClient::startAttempt() {
  retireSocket(/*graceful=*/false);
  _state = State::Opening;
  // A QWebSocket reads the TLS defaults when it is made. While start-up is still setting TLS up
  // on a worker, the attempt goes on once that is done rather than waiting for it on this thread.
  if (QFuture<void> tls = tlsSetUp(); !tls.isFinished()) {
    // After open(), close() and open() during the TLS set-up, two continuations are waiting with
    // numbers 1 and 2. The first finds _deferredAttempt at 2 and does nothing; the second goes on.
    const quint64 attempt = ++_deferredAttempt;
    tls.then(this, [this, attempt] {
      if (_state == State::Opening && !_socket && attempt == _deferredAttempt) startAttempt();
    });
    return;
  }
  auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  _socket = socket;
  // The socket's connections use this object as receiver, which lets retireSocket() drop them all
  // with one disconnect() call.
  QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                   &SocketIoClient::handleEnginePacket);
  QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, [](const QByteArray& b) {
    qCWarning(lcSocketIo) << "dropped a binary frame of" << b.size() << "bytes";
  });
  QObject::connect(socket, &QWebSocket::disconnected, this,
                   [this] { connectionLost(QStringLiteral("transport close")); });
  QObject::connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
                   [this, socket](QAbstractSocket::SocketError) {
                     qCWarning(lcSocketIo) << "websocket error:" << socket->errorString();
                     connectionLost(QStringLiteral("transport error"));
                   });

  QNetworkRequest request(_options.url);
  for (const auto& [name, value] : _options.headers) request.setRawHeader(name, value);
  // This limit covers the websocket opening, the open packet and the namespace connect, since a
  // successful attempt stops the timer only at the Connect packet. Time spent waiting for the TLS
  // set-up is not counted.
  _connectTimer.start(timings().socketConnectTimeout);
  socket->open(request);
}

// Detaches the current websocket. A graceful retirement lets the close handshake (and anything
// still queued, such as the namespace disconnect) go out before the socket deletes itself.
void SocketIoClient::retireSocket(bool graceful) {
  QWebSocket* socket = _socket;
  _socket = nullptr;
  if (!socket) return;
  // Comes before abort() or close(), whose disconnected signal would otherwise reach
  // connectionLost() and be treated as a new loss.
  QObject::disconnect(socket, nullptr, this, nullptr);
  if (graceful && socket->state() == QAbstractSocket::ConnectedState) {
    // Without a parent the socket outlives this client, so the closing handshake can finish even
    // if the client is deleted meanwhile.
    socket->setParent(nullptr);
    QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    // A fallback for a peer that never completes the close: the socket is deleted after one second
    // at the latest, provided the event loop runs.
    QTimer::singleShot(1000, socket, &QObject::deleteLater);
    socket->close();
  } else {
    socket->abort();
    socket->deleteLater();
  }
}

// The common end of a failed attempt or a dropped session. The state check makes repeated reports
// of one loss harmless, and disconnected() is emitted only if the session had been connected.
void SocketIoClient::connectionLost(const QString& reason) {
  if (_state == State::Closed || _state == State::WaitingToReconnect) return;
  const bool wasConnected = _state == State::Connected;
  _pingTimer.stop();
  _connectTimer.stop();
  retireSocket(/*graceful=*/false);
  _state = State::Closed;
  // A slot may delete this client, so nothing of it is touched after the signal until the pointer
  // is checked. A slot may also call open() or close(); the last condition then sees a changed
  // state or _closedByUser and schedules nothing.
  QPointer self{this};
  if (wasConnected) emit disconnected(reason);
  if (!self) return;
  if (!_closedByUser && _options.reconnection && _state == State::Closed) scheduleReconnect();
}

void SocketIoClient::scheduleReconnect() {
  const qint64 base = timings().socketReconnectDelay.count();
  const qint64 cap = timings().socketReconnectDelayMax.count();
  // The delay doubles with each failure up to the cap: with a base of 1000 and a cap of 5000 it
  // runs 1000, 2000, 4000, 5000. Limiting the shift to 20 keeps it valid however many attempts
  // fail.
  const qint64 delay = std::min(cap, base << std::min(_attempts, 20));
  ++_attempts;
  _state = State::WaitingToReconnect;
  qCInfo(lcSocketIo) << "reconnecting in" << delay << "ms";
  _reconnectTimer.start(static_cast<int>(delay));
}

// The server sends the pings, so silence longer than interval plus timeout means the link is dead:
// 25000 and 20000 give 45000 ms. Each call restarts the countdown.
void SocketIoClient::resetPingTimer() {
  if (_pingInterval > 0) _pingTimer.start(_pingInterval + _pingTimeout);
}

// Without a socket the text is dropped, not queued for the next connection.
void SocketIoClient::send(const QString& text) {
  if (_socket) _socket->sendTextMessage(text);
}

// The first character selects the packet type and the rest is its data: 42["order",1] is a message
// whose data, 2["order",1], goes to handleSocketIoPacket(). Before the handshake only an open
// packet gets through.
void SocketIoClient::handleEnginePacket(const QString& text) {
  if (text.isEmpty()) {
    qCWarning(lcSocketIo) << "dropped an empty frame";
    return;
  }
  const QChar type = text.front();
  const QString data = text.mid(1);
  if (type == kEngineOpen) {
    handleOpen(data);
    return;
  }
  if (_state != State::Handshaking && _state != State::Connected) {
    qCWarning(lcSocketIo) << "dropped a frame before the handshake:" << shortened(text);
    return;
  }
  if (type == kEnginePing) {
    resetPingTimer();
    // The pong returns the ping's data unchanged, so "2probe" is answered with "3probe".
    send(QString(kEnginePong) + data);
  } else if (type == kEngineMessage) {
    resetPingTimer();
    handleSocketIoPacket(data);
  } else if (type == kEngineClose) {
    connectionLost(QStringLiteral("transport close"));
  } else if (type == kEnginePong || type == kEngineUpgrade || type == kEngineNoop) {
    resetPingTimer();
  } else {
    qCWarning(lcSocketIo) << "dropped a malformed frame:" << shortened(text);
  }
}

void SocketIoClient::handleOpen(const QString& data) {
  if (_state != State::Opening) {
    qCWarning(lcSocketIo) << "dropped an unexpected open packet";
    return;
  }
  const Json open = parseJson(data);
  // A discarded parse result is not an object, so invalid JSON is rejected here too. The state
  // then stays Opening, and the connect timer ends the attempt unless a valid open packet follows.
  if (!open.is_object() || !open.contains("sid") || !open["sid"].is_string() ||
      !open.contains("pingInterval") || !open["pingInterval"].is_number_integer() ||
      !open.contains("pingTimeout") || !open["pingTimeout"].is_number_integer() ||
      open["pingInterval"].get<long long>() <= 0 || open["pingTimeout"].get<long long>() < 0) {
    qCWarning(lcSocketIo) << "dropped a malformed open packet:" << shortened(data);
    return;
  }
  _pingInterval = static_cast<int>(std::min<long long>(open["pingInterval"].get<long long>(), 1 << 30));
  _pingTimeout = static_cast<int>(std::min<long long>(open["pingTimeout"].get<long long>(), 1 << 30));
  _state = State::Handshaking;
  resetPingTimer();
  // An object is appended to the connect packet, as in 40{"token":"a"}; for any other value the
  // bare "40" is sent.
  if (_options.auth.is_object()) {
    send(QStringLiteral("40") + QString::fromStdString(_options.auth.dump()));
  } else {
    send(QStringLiteral("40"));
  }
}

// Reads type, optional namespace, optional acknowledgement id and JSON, in that order. In
// 2/admin,17["x"] the namespace is "/admin", i moves to 8 after the comma and to 10 after the
// digits, and ["x"] is parsed; the packet is then dropped because its namespace is not "/".
void SocketIoClient::handleSocketIoPacket(const QString& text) {
  if (text.isEmpty() || text.front() < u'0' || text.front() > u'6') {
    qCWarning(lcSocketIo) << "dropped a malformed packet:" << shortened(text);
    return;
  }
  const int type = text.front().unicode() - u'0';
  if (type == BinaryEvent || type == BinaryAck) {
    qCWarning(lcSocketIo) << "dropped a binary packet";
    return;
  }
  qsizetype i = 1;
  QString nsp = QStringLiteral("/");
  if (i < text.size() && text.at(i) == u'/') {
    const qsizetype comma = text.indexOf(u',', i);
    nsp = comma < 0 ? text.mid(i) : text.mid(i, comma - i);
    i = comma < 0 ? text.size() : comma + 1;
  }
  while (i < text.size() && text.at(i).isDigit()) ++i;  // acknowledgement id, not used
  // Stays null when the packet carries no JSON, which the checks for each type below have to allow
  // for.
  Json payload;
  if (i < text.size()) {
    payload = parseJson(text.mid(i));
    if (payload.is_discarded()) {
      qCWarning(lcSocketIo) << "dropped a packet with invalid JSON:" << shortened(text);
      return;
    }
  }
  if (nsp != QLatin1String("/")) {
    qCWarning(lcSocketIo) << "dropped a packet for namespace" << nsp;
    return;
  }

  switch (type) {
    case Connect:
      if (_state != State::Handshaking || !payload.is_object() || !payload.contains("sid")) {
        qCWarning(lcSocketIo) << "dropped an unexpected connect packet:" << shortened(text);
        return;
      }
      _state = State::Connected;
      // The back-off is reset only here, so a server that accepts the websocket but never the
      // namespace still faces growing delays.
      _attempts = 0;
      _connectTimer.stop();
      emit connected();
      return;
    case Disconnect: {
      if (_state != State::Connected) return;
      // The server ended the session on purpose: no reconnection, as after our own close.
      _closedByUser = true;
      _pingTimer.stop();
      retireSocket(/*graceful=*/true);
      _state = State::Closed;
      emit disconnected(QStringLiteral("io server disconnect"));
      return;
    }
    case Event:
      if (_state != State::Connected) {
        qCWarning(lcSocketIo) << "dropped an event before the namespace connect";
        return;
      }
      handleEvent(payload);
      return;
    case Ack:
      return;
    case ConnectError: {
      if (_state != State::Handshaking) return;
      QString message = QStringLiteral("Connection refused");
      if (payload.is_object() && payload.contains("message") && payload["message"].is_string()) {
        message = QString::fromStdString(payload["message"].get<std::string>());
      } else if (payload.is_string()) {
        message = QString::fromStdString(payload.get<std::string>());
      }
      // Blocks the retry, since repeating the same connect payload would meet the same check. As
      // the session never connected, connectError() is emitted and disconnected() is not.
      _closedByUser = true;
      _pingTimer.stop();
      _connectTimer.stop();
      retireSocket(/*graceful=*/true);
      _state = State::Closed;
      emit connectError(message);
      return;
    }
    default:
      return;
  }
}

// The array holds the event name followed by its arguments. From ["order",{"id":5},7] the "order"
// handler gets {"id":5} and the 7 is ignored; an event without a handler is skipped silently.
void SocketIoClient::handleEvent(const Json& data) {
  if (!data.is_array() || data.empty() || !data.front().is_string()) {
    qCWarning(lcSocketIo) << "dropped a malformed event:"
                          << shortened(QString::fromStdString(data.dump()));
    return;
  }
  const QString name = QString::fromStdString(data.front().get<std::string>());
  // A copy: the handler may replace itself while it runs.
  const EventHandler handler = _handlers.value(name);
  if (!handler) return;
  const Json payload = data.size() > 1 ? data.at(1) : Json();
  // A handler's fault must not unwind into the event loop.
  try {
    handler(payload);
  } catch (const std::exception& error) {
    qCWarning(lcSocketIo) << "handler of" << name << "failed:" << error.what();
  }
}

}  // namespace tavoro
