// Runs tests/support/socketio_peer.py (python-socketio) as an independent Socket.IO server on
// 127.0.0.1 and drives it through its control API. Calls block in a local event loop.
#pragma once

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QUrl>

#include "shared/models/json.h"

namespace tavoro::testing {

class SocketIoPeer {
 public:
  struct Settings {
    double pingInterval = 25;
    double pingTimeout = 20;
  };

  // Starts the peer; `port()` is 0 when that failed (see `errorText()`).
  explicit SocketIoPeer(Settings settings) {
    _process.setProgram(QStringLiteral("/usr/bin/python3"));
    _process.setArguments({QStringLiteral(TAVORO_SOCKETIO_PEER_SCRIPT),
                           QStringLiteral("--ping-interval"), QString::number(settings.pingInterval),
                           QStringLiteral("--ping-timeout"), QString::number(settings.pingTimeout)});
    _process.setProcessChannelMode(QProcess::SeparateChannels);
    _process.start();
    if (!_process.waitForStarted(5000)) return;
    while (!_process.canReadLine() && _process.state() == QProcess::Running) {
      _process.waitForReadyRead(5000);
    }
    _port = _process.readLine().trimmed().toUShort();
  }

  ~SocketIoPeer() {
    _process.closeWriteChannel();
    if (!_process.waitForFinished(2000)) {
      _process.kill();
      _process.waitForFinished(2000);
    }
  }

  quint16 port() const { return _port; }
  QString errorText() { return QString::fromUtf8(_process.readAllStandardError()); }
  // What a client uses as the REST base; the socket lives on the same host.
  QUrl apiBase() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(_port)); }

  // Every namespace connect so far: [{"sid", "query", "authorization", "auth", "connected"}].
  Json connections() { return call("GET", "/control/state", Json())["connections"]; }
  int connectionCount() { return static_cast<int>(connections().size()); }
  int connectedCount() {
    int count = 0;
    for (const Json& c : connections()) count += c.value("connected", false) ? 1 : 0;
    return count;
  }

  // Emits to every connected client; each entry of `args` is one event argument.
  void emitEvent(const QString& event, const Json& args) {
    call("POST", "/control/emit", Json{{"event", event.toStdString()}, {"args", args}});
  }
  void emitEvent(const QString& event) { emitEvent(event, Json::array()); }
  void emitPayload(const QString& event, const Json& payload) {
    emitEvent(event, Json::array({payload}));
  }
  // Sends an Engine.IO message with this text as it is (for malformed Socket.IO packets).
  void sendRaw(const QString& text) {
    call("POST", "/control/raw", Json{{"data", text.toStdString()}});
  }
  void dropConnections() { call("POST", "/control/drop", Json::object()); }
  void freezeConnections() { call("POST", "/control/freeze", Json::object()); }
  void refuseNextConnect(const QString& message) {
    call("POST", "/control/refuse", Json{{"message", message.toStdString()}});
  }

 private:
  Json call(const QByteArray& verb, const QString& path, const Json& body) {
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_port).arg(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(5000);
    const QByteArray data = body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump());
    QNetworkReply* reply = _network.sendCustomRequest(request, verb, data);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    Json parsed = Json::parse(answer.constBegin(), answer.constEnd(), nullptr, false);
    return parsed.is_discarded() ? Json() : parsed;
  }

  QProcess _process;
  QNetworkAccessManager _network;
  quint16 _port = 0;
};

}  // namespace tavoro::testing
