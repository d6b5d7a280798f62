// The binary messenger between the app and the plugins. Messages are bytes; the engine delivers
// them on the UI thread's event loop, never inside the sender's call, and owns them only for the
// length of a delivery: handlers copy what they keep.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "tavoro/engine/export.h"

namespace tavoro::engine {

class TAVORO_ENGINE_EXPORT BinaryMessenger {
 public:
  // Called at most once with the answer; an empty answer means no handler took the message.
  using Reply = std::function<void(const QByteArray& answer)>;
  using Handler = std::function<void(const QByteArray& message, Reply reply)>;

  virtual ~BinaryMessenger();

  // Sends to the handler the other side registered for `channel`.
  virtual void send(const QString& channel, const QByteArray& message, Reply onReply = {}) = 0;
  // Registers (or, with an empty handler, removes) this side's handler for `channel`.
  virtual void setMessageHandler(const QString& channel, Handler handler) = 0;
};

}  // namespace tavoro::engine
