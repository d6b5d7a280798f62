// The ".env" asset: KEY=VALUE lines read once at start-up and kept for the process.
#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace tavoro {

class DotEnv {
 public:
  // Reads the file and replaces what was loaded before. Returns false (and leaves nothing
  // loaded) when the file cannot be read.
  static bool load(const QString& path);
  static bool isLoaded();
  // The value after "=" as written (one pair of surrounding quotes removed), or none.
  static std::optional<QString> value(const QString& key);
  // Forgets what was loaded (tests).
  static void reset();

 private:
  static bool _loaded;
  static QHash<QString, QString> _values;
};

}  // namespace tavoro
