#pragma once
// Wakes a coroutine at a socket's next step: connected, bytes written, state change or error.
// The sender awaits `progressed` with the time left and then looks at the socket's state.
#include <QAbstractSocket>
#include <QObject>

namespace tavoro {

class SocketProgressWait : public QObject {
  Q_OBJECT
public:
  explicit SocketProgressWait(QAbstractSocket* socket) {
    connect(socket, &QAbstractSocket::connected, this, &SocketProgressWait::progressed);
    connect(socket, &QAbstractSocket::disconnected, this, &SocketProgressWait::progressed);
    connect(socket, &QAbstractSocket::stateChanged, this, &SocketProgressWait::progressed);
    connect(socket, &QAbstractSocket::errorOccurred, this, &SocketProgressWait::progressed);
    connect(socket, &QIODevice::bytesWritten, this, &SocketProgressWait::progressed);
  }

signals:
  void progressed();
};

}  // namespace tavoro
