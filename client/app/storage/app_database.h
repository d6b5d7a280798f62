// One-time preparation of the app's local SQLite databases: the driver check and the
// "databases" folder under the user's application-support directory.
#pragma once

#include <QString>

#include <stdexcept>

namespace tavoro {

// A failed database operation; the text is the database's own error.
class DatabaseError : public std::runtime_error {
 public:
  explicit DatabaseError(const QString& message);
  QString message() const { return _message; }

 private:
  QString _message;
};

class AppDatabase {
 public:
  // Runs once per process: the flag is set before the work, so a later call (also after a
  // failure) does nothing. A failure is logged and start-up goes on; only the databases
  // that need the folder fail later, with their own error.
  static void ensureInitialized();

  // Whether the preparation has run (successfully or not).
  static bool isInitialized();
  // True when the SQLite driver is there and the folder exists.
  static bool isAvailable();
  // The "databases" folder; empty until a successful preparation.
  static QString databasesFolder();
  // The path of a database file in the folder; empty when the folder is not available.
  static QString databasePath(const QString& fileName);

  // The SQL driver all local databases use.
  static constexpr const char* driverName = "QSQLITE";

  // Tests only: forgets the preparation and makes `applicationSupportDir` the directory the
  // next `ensureInitialized` prepares "databases" in (empty: the platform's directory).
  static void resetForTesting(const QString& applicationSupportDir);
};

}  // namespace tavoro
