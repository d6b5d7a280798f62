#pragma once
// Debug log lines, written only in the development and staging environments.
#include <QString>

#include <functional>

namespace tavoro {

class Debug {
public:
  // True when the configured environment is "development" or "staging".
  static bool development();
  // Writes the message to the debug log when development() is true; otherwise does nothing.
  static void dLog(const QString& message);

  // Replaces where the environment comes from (tests); without a reader it is
  // AppConfig::environment().
  static void setEnvironmentReader(std::function<QString()> reader);
};

}  // namespace tavoro
