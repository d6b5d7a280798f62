/*
 * Keeps the list of live WebSocket connections and turns Engine.IO text frames into joins, pongs
 * and closes. A new socket is checked and recorded in _accept and gets its frames through
 * _receive; it takes part in emitTo only after _join has matched a token to a session. Each record
 * is owned by _connections while the signal handlers hold a bare pointer to it, so _drop has to
 * cut those handlers before it frees the record.
 */
#include "live_channel.h"

#include <QTimer>
#include <QUrlQuery>
#include <QUuid>
#include <QWebSocket>

#include <cstdio>

#include "demo_server.h"

namespace demo {

namespace {

std::string newSid() { return QUuid::createUuid().toString(QUuid::Id128).left(20).toStdString(); }

std::string bearerOf(const QWebSocket& socket) {
  // The scheme is matched in any letter case: "bearer abc" gives "abc", while another scheme or a
  // bare "Bearer" gives an empty string, which _join takes as no token.
  const QByteArray value = socket.request().rawHeader("Authorization").trimmed();
  if (value.size() > 7 && value.left(7).compare("bearer ", Qt::CaseInsensitive) == 0) {
    return value.mid(7).trimmed().toStdString();
  }
  return {};
}

}  // namespace

LiveChannel::LiveChannel(DemoServer& server, RecordStore& store) : QObject(&server), _server(server), _store(store) {
  connect(&server, &QAbstractHttpServer::newWebSocketConnection, this, &LiveChannel::_accept);
}

LiveChannel::~LiveChannel() {
  for (const std::unique_ptr<Connection>& connection : _connections) {
    // The sockets are children of this object and outlive _connections. Cut off first, a late
    // disconnected signal can't reach _drop when the list is gone.
    QObject::disconnect(connection->socket, nullptr, this, nullptr);
    connection->socket->deleteLater();
  }
}

void LiveChannel::_accept() {
  // Drains the queue, since several sockets may be waiting by the time the signal is handled.
  while (_server.hasPendingWebSocketConnections()) {
    std::unique_ptr<QWebSocket> socket = _server.nextPendingWebSocketConnection();
    if (!socket) continue;
    const QUrl url = socket->requestUrl();
    const QUrlQuery query(url);
    if (!url.path().startsWith(QStringLiteral("/socket.io")) || query.queryItemValue(QStringLiteral("EIO")) != u"4" ||
        query.queryItemValue(QStringLiteral("transport")) != u"websocket") {
      socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("Not a Socket.IO connection"));
      // Deletion waits for the event loop, so the close frame just queued isn't cut short by
      // destroying the socket here.
      socket.release()->deleteLater();
      continue;
    }
    auto connection = std::make_unique<Connection>();
    // The handlers below capture this pointer. It stays valid when the vector grows, because the
    // vector moves the unique_ptr and not the Connection.
    Connection* c = connection.get();
    c->socket = socket.release();
    c->socket->setParent(this);
    c->sid = newSid();
    c->bearer = bearerOf(*c->socket);
    // As a child of the socket, the timer is deleted along with it.
    c->ping = new QTimer(c->socket);
    c->ping->setInterval(kPingIntervalMs);
    connect(c->ping, &QTimer::timeout, this, [this, c] { _ping(c); });
    connect(c->socket, &QWebSocket::textMessageReceived, this, [this, c](const QString& text) { _receive(c, text); });
    connect(c->socket, &QWebSocket::disconnected, this, [this, c] { _drop(c); });
    _connections.push_back(std::move(connection));
    const Json open{{"sid", c->sid}, {"upgrades", Json::array()}, {"pingInterval", kPingIntervalMs},
                    {"pingTimeout", kPingTimeoutMs}, {"maxPayload", 1000000}};
    // The open packet goes out before the timer starts, so the client has its sid and intervals
    // before any ping.
    c->socket->sendTextMessage(QStringLiteral("0") + QString::fromStdString(open.dump()));
    c->ping->start();
  }
}

void LiveChannel::_receive(Connection* c, const QString& text) {
  if (text.isEmpty()) return;
  const QChar engine = text.front();
  if (engine == u'3') {  // pong
    c->awaitingPong = false;
  } else if (engine == u'2') {  // a client's ping
    // The rest of the frame is echoed: "2probe" is answered "3probe".
    c->socket->sendTextMessage(QStringLiteral("3") + text.mid(1));
  } else if (engine == u'1') {  // close
    c->socket->close();
  } else if (engine == u'4') {  // a Socket.IO packet
    const QString packet = text.mid(1);
    // Two digits are read in turn: "40{...}" is Engine.IO message 4 carrying Socket.IO connect 0,
    // and _join gets only "{...}".
    if (packet.startsWith(u'0')) {
      _join(c, packet.mid(1));
    } else if (packet.startsWith(u'1')) {
      // Leaves the namespace but keeps the socket open; a later "40" can join again.
      c->joined = false;
    }
    // Events and acknowledgements from the client are not used by the demo.
  }
}

void LiveChannel::_join(Connection* c, const QString& payload) {
  if (payload.startsWith(u'/')) {  // only the default namespace is served
    // The refusal names the namespace asked for: "/admin,{}" is answered "44/admin," and the
    // message.
    c->socket->sendTextMessage(QStringLiteral("44") + payload.section(u',', 0, 0) +
                               QStringLiteral(",{\"message\":\"Invalid namespace\"}"));
    return;
  }
  std::string token = c->bearer;
  if (!payload.isEmpty()) {
    // With exceptions off, malformed text parses to a discarded value that is no object, so the
    // bearer token stays in use.
    const Json auth = Json::parse(payload.toStdString(), nullptr, false);
    if (auth.is_object() && auth.contains("token") && auth["token"].is_string()) token = auth["token"].get<std::string>();
  }
  const Json* session = token.empty() ? nullptr : _store.find("sessions", "token", token);
  if (!session) {
    c->socket->sendTextMessage(QStringLiteral("44{\"message\":\"Unauthenticated.\"}"));
    return;
  }
  c->userId = textOf((*session)["user_id"]);
  c->joined = true;
  c->socket->sendTextMessage(QStringLiteral("40") + QString::fromStdString(Json{{"sid", newSid()}}.dump()));
}

void LiveChannel::_ping(Connection* c) {
  if (c->awaitingPong) {  // no answer to the last ping
    // With a ping at 25 s and no "3" by the next tick at 50 s, the socket is closed. Closing can
    // lead to _drop, which frees c, so c must not be touched afterwards.
    c->socket->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("ping timeout"));
    return;
  }
  c->awaitingPong = true;
  c->socket->sendTextMessage(QStringLiteral("2"));
}

void LiveChannel::_drop(Connection* c) {
  for (auto it = _connections.begin(); it != _connections.end(); ++it) {
    if (it->get() != c) continue;
    c->ping->stop();
    QObject::disconnect(c->ping, nullptr, this, nullptr);
    QObject::disconnect(c->socket, nullptr, this, nullptr);
    // This runs inside the socket's own disconnected signal, so the socket must not be deleted on
    // the spot.
    c->socket->deleteLater();
    // Frees c and invalidates the iterator, hence the immediate return.
    _connections.erase(it);
    return;
  }
}

int LiveChannel::emitTo(const std::string& userId, const std::string& event, const Json& payload) {
  const QString packet = QStringLiteral("42") + QString::fromStdString(Json::array({event, payload}).dump());
  int reached = 0;
  for (const std::unique_ptr<Connection>& c : _connections) {
    if (!c->joined || c->userId != userId) continue;
    c->socket->sendTextMessage(packet);
    ++reached;
  }
  return reached;
}

void LiveChannel::emitLater(std::chrono::milliseconds delay, std::string userId, std::string event, Json payload) {
  // With this as context, a pending event is discarded if the channel is destroyed first.
  // Recipients are looked up when the timer fires, so a user who joins during the delay still gets
  // it.
  QTimer::singleShot(delay, this, [this, userId = std::move(userId), event = std::move(event),
                                   payload = std::move(payload)] { emitTo(userId, event, payload); });
}

}  // namespace demo
