// Short messages for the user from code that sits below the widgets (the REST client above all).
// Start-up connects them to the window's toasts; until a sink is connected they are only logged.
#pragma once

#include <QString>

#include <functional>

namespace tavoro {

class UserMessages {
 public:
  enum class Kind { normal, error };
  using Sink = std::function<void(Kind, const QString&)>;

  // The one receiver of the messages; an empty sink disconnects.
  static void connectSink(Sink sink);
  static bool isConnected();

  static void normal(const QString& message);
  static void error(const QString& message);
};

}  // namespace tavoro
