/*
 * Passes each message for the user to one process-wide sink, or to the debug log while none is
 * connected.
 */
#include "app/services/user_messages.h"

#include "app/helpers/debug.h"

namespace tavoro {

namespace {

UserMessages::Sink& sink() {
  static UserMessages::Sink instance;
  return instance;
}

void deliver(UserMessages::Kind kind, const QString& message) {
  // Calling an empty std::function throws std::bad_function_call, so the sink is tested before
  // each use.
  if (sink()) {
    sink()(kind, message);
    return;
  }
  Debug::dLog(QStringLiteral("Message for the user (no window): ") + message);
}

}  // namespace

void UserMessages::connectSink(Sink receiver) { sink() = std::move(receiver); }

bool UserMessages::isConnected() { return bool(sink()); }

void UserMessages::normal(const QString& message) { deliver(Kind::normal, message); }

void UserMessages::error(const QString& message) { deliver(Kind::error, message); }

}  // namespace tavoro
