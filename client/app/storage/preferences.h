// The app's key-value preferences: one INI file under the app-config location.
#pragma once

#include <QString>

#include <optional>

class QSettings;

namespace tavoro {

class Preferences {
 public:
  static QSettings& settings();
  // Points the store at another file (tests); empty returns to the default file.
  static void setPathForTesting(const QString& iniPath);
  static QString path();

  static std::optional<QString> text(const QString& key);
  static bool setText(const QString& key, const QString& value);
  // True only when the key holds the boolean true.
  static bool flag(const QString& key);
  static bool setFlag(const QString& key, bool value);
  static bool contains(const QString& key);
  static void remove(const QString& key);
};

}  // namespace tavoro
