#include "fake_escpos_printer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

namespace tavoro::test {

FakeEscPosPrinter::FakeEscPosPrinter(Mode mode, QObject* parent)
    : QObject(parent), _mode(mode), _server(new QTcpServer(this)) {
  _clock.start();
  connect(_server, &QTcpServer::newConnection, this, &FakeEscPosPrinter::accept);
  if (_server->listen(QHostAddress::LocalHost)) _port = _server->serverPort();
}

FakeEscPosPrinter::~FakeEscPosPrinter() {
  for (QTcpSocket* socket : _sockets) socket->disconnect(this);
}

int FakeEscPosPrinter::closedConnections() const {
  return int(std::count_if(_connections.begin(), _connections.end(),
                           [](const Connection& c) { return c.closedByApp; }));
}

void FakeEscPosPrinter::stopListening() { _server->close(); }

quint16 FakeEscPosPrinter::refusingPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

void FakeEscPosPrinter::accept() {
  while (QTcpSocket* socket = _server->nextPendingConnection()) {
    // The app and this printer share one event loop: take in what the earlier connections have
    // already received (their bytes and close) before the new one, so the times keep the order.
    if (_mode != Mode::stopReading)
      for (QTcpSocket* earlier : _sockets)
        if (earlier->state() == QAbstractSocket::ConnectedState) earlier->waitForReadyRead(0);
    socket->setParent(this);
    const size_t index = _connections.size();
    _connections.push_back({{}, false, _clock.elapsed(), -1});
    _sockets.push_back(socket);
    if (_mode == Mode::closeAfterOne) _server->close();
    if (_mode == Mode::stopReading) {
      // Keep the kernel's receive window small and never drain Qt's one-byte buffer.
      socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
      socket->setReadBufferSize(1);
      continue;
    }
    connect(socket, &QTcpSocket::readyRead, this,
            [this, socket, index] { _connections[index].bytes += socket->readAll(); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, index] {
      _connections[index].bytes += socket->readAll();
      _connections[index].closedByApp = true;
      _connections[index].closedAtMs = _clock.elapsed();
    });
    _connections[index].bytes += socket->readAll();
  }
}

}  // namespace tavoro::test
