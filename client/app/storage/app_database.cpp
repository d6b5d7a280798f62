/*
 * Checks for the SQLite driver and creates the databases folder, then answers path questions from
 * one process-wide state. The first ensureInitialized() call settles the result; until then, and
 * after a failed run, the folder and the file paths come back empty. A failure is only logged, so
 * callers learn of it from an empty path or from isAvailable().
 */
#include "app/storage/app_database.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QStandardPaths>

namespace tavoro {

namespace {

Q_LOGGING_CATEGORY(lcAppDatabase, "tavoro.database")

struct State {
  bool initialized = false;
  bool available = false;
  QString folder;
  QString applicationSupportOverride;
};

State& state() {
  static State current;
  return current;
}

}  // namespace

// Keeps the QString beside what(), so message() needs no conversion back from std::string.
DatabaseError::DatabaseError(const QString& message)
    : std::runtime_error(message.toStdString()), _message(message) {}

void AppDatabase::ensureInitialized() {
  State& s = state();
  if (s.initialized) return;
  s.initialized = true;

  if (!QSqlDatabase::isDriverAvailable(QString::fromLatin1(driverName))) {
    qCWarning(lcAppDatabase) << "Local database unavailable: the SQLite driver is not installed";
    return;
  }

  const QString base = s.applicationSupportOverride.isEmpty()
                           ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                           : s.applicationSupportOverride;
  if (base.isEmpty()) {
    qCWarning(lcAppDatabase) << "Local database unavailable: no application-support directory";
    return;
  }
  const QString folder = QDir(base).filePath(QStringLiteral("databases"));
  if (!QDir().mkpath(folder)) {
    qCWarning(lcAppDatabase).noquote()
        << "Local database unavailable: cannot create" << QDir::toNativeSeparators(folder);
    return;
  }
  // Set only once the folder exists, so a filled folder and available go together.
  s.folder = QDir::toNativeSeparators(folder);
  s.available = true;
}

bool AppDatabase::isInitialized() { return state().initialized; }

bool AppDatabase::isAvailable() { return state().available; }

QString AppDatabase::databasesFolder() { return state().folder; }

QString AppDatabase::databasePath(const QString& fileName) {
  const State& s = state();
  if (!s.available) return {};
  return QDir::toNativeSeparators(QDir(s.folder).filePath(fileName));
}

void AppDatabase::resetForTesting(const QString& applicationSupportDir) {
  // The reset comes first: assigning a fresh State would wipe an override set before it.
  state() = State{};
  state().applicationSupportOverride = applicationSupportDir;
}

}  // namespace tavoro
