/*
 * Reads and writes the preferences through one QSettings object, opened on first use and then
 * kept. Both setters sync at once instead of waiting for Qt's delayed write, and return whether
 * QSettings reports no error afterwards.
 */
#include "app/storage/preferences.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace tavoro {

namespace {

QString& overridePath() {
  static QString path;
  return path;
}

std::unique_ptr<QSettings>& instance() {
  static std::unique_ptr<QSettings> settings;
  return settings;
}

bool synced(QSettings& s) {
  s.sync();
  return s.status() == QSettings::NoError;
}

}  // namespace

QString Preferences::path() {
  if (!overridePath().isEmpty()) return overridePath();
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
      .filePath(QStringLiteral("preferences.ini"));
}

QSettings& Preferences::settings() {
  auto& s = instance();
  if (!s) s = std::make_unique<QSettings>(path(), QSettings::IniFormat);
  return *s;
}

// Drops the open object first, which flushes it to its old file; the next settings() call then
// opens the new path.
void Preferences::setPathForTesting(const QString& iniPath) {
  instance().reset();
  overridePath() = iniPath;
}

// A missing key gives nullopt, while a stored value of another type comes back converted to text.
std::optional<QString> Preferences::text(const QString& key) {
  const QVariant v = settings().value(key);
  if (!v.isValid()) return std::nullopt;
  return v.toString();
}

bool Preferences::setText(const QString& key, const QString& value) {
  settings().setValue(key, value);
  return synced(settings());
}

bool Preferences::flag(const QString& key) {
  const QVariant v = settings().value(key);
  // INI files give booleans back as the text "true".
  return v.isValid() && (v.typeId() == QMetaType::Bool ? v.toBool() : v.toString() == QLatin1String("true"));
}

bool Preferences::setFlag(const QString& key, bool value) {
  settings().setValue(key, value);
  return synced(settings());
}

bool Preferences::contains(const QString& key) { return settings().contains(key); }

// Removing a key that is not there is harmless; the sync result is not passed on.
void Preferences::remove(const QString& key) {
  settings().remove(key);
  synced(settings());
}

}  // namespace tavoro
