#pragma once
// Lets a coroutine wait for a socket's next step (connected, bytes written, state change, error)
// or a time limit, whichever comes first; the caller then looks at the socket's state. The
// coroutine resumes from the event loop, never inside the socket's own signal, so it may end and
// drop the socket at once.
#include <QAbstractSocket>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <utility>

namespace tavoro {

class SocketProgressWait : public QObject {
public:
  explicit SocketProgressWait(QAbstractSocket* socket) {
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &SocketProgressWait::wake);
    connect(socket, &QAbstractSocket::connected, this, &SocketProgressWait::wake);
    connect(socket, &QAbstractSocket::disconnected, this, &SocketProgressWait::wake);
    connect(socket, &QAbstractSocket::stateChanged, this, &SocketProgressWait::wake);
    connect(socket, &QAbstractSocket::errorOccurred, this, &SocketProgressWait::wake);
    connect(socket, &QIODevice::bytesWritten, this, &SocketProgressWait::wake);
  }

  struct Awaiter {
    SocketProgressWait* wait;
    std::chrono::milliseconds timeout;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
      wait->_waiting = handle;
      wait->_timer.start(timeout);
    }
    void await_resume() const noexcept {}
  };

  // co_await wait.next(timeLeft);
  Awaiter next(std::chrono::milliseconds timeout) { return {this, timeout}; }

private:
  void wake() {
    const std::coroutine_handle<> handle = std::exchange(_waiting, {});
    if (!handle) return;
    _timer.stop();
    QMetaObject::invokeMethod(this, [handle] { handle.resume(); }, Qt::QueuedConnection);
  }

  QTimer _timer;
  std::coroutine_handle<> _waiting;
};

}  // namespace tavoro
