// A network receipt printer stand-in on 127.0.0.1: it accepts TCP connections and records the
// bytes of each one until the app closes it. It can also stop listening after the first
// connection, or accept and then stop reading (so the app's flush never finishes).
//
//   FakeEscPosPrinter printer;                     // listening on printer.port()
//   ... send to 127.0.0.1:printer.port() ...
//   QTRY_COMPARE(printer.closedConnections(), 1);
//   printer.connections().front().bytes
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace tavoro::test {

class FakeEscPosPrinter : public QObject {
  Q_OBJECT
public:
  enum class Mode {
    record,          // accept every connection and read all it sends
    closeAfterOne,   // stop listening once the first connection is accepted
    stopReading,     // accept, then read nothing more (the sender's buffers fill up)
  };

  struct Connection {
    QByteArray bytes;
    bool closedByApp = false;  // end of stream seen from the app's side
    qint64 openedAtMs = 0;     // since the printer started
    qint64 closedAtMs = -1;
  };

  explicit FakeEscPosPrinter(Mode mode = Mode::record, QObject* parent = nullptr);
  ~FakeEscPosPrinter() override;

  quint16 port() const { return _port; }
  const std::vector<Connection>& connections() const { return _connections; }
  int closedConnections() const;
  void stopListening();

  // A port on 127.0.0.1 that nothing listens on: connecting to it is refused.
  static quint16 refusingPort();

private:
  void accept();

  Mode _mode;
  quint16 _port = 0;
  QTcpServer* _server;
  QElapsedTimer _clock;
  std::vector<Connection> _connections;
  std::vector<QTcpSocket*> _sockets;
};

}  // namespace tavoro::test
