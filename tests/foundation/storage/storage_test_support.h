// Running storage tasks to their end in a test, and a second connection that reads the file
// the way another process would.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>

#include "app/storage/app_database.h"

namespace tavoro::test {

template <typename T>
struct Settled {
  std::optional<T> value;
  QString error;
};

template <typename T>
QCoro::Task<void> settleInto(QCoro::Task<T> task, Settled<T>* out) {
  try {
    out->value = co_await std::move(task);
  } catch (const DatabaseError& error) {
    out->error = error.message();
  }
}

inline QCoro::Task<void> settleVoidInto(QCoro::Task<void> task, QString* error) {
  try {
    co_await std::move(task);
  } catch (const DatabaseError& e) {
    *error = e.message();
  }
}

template <typename T>
Settled<T> settle(QCoro::Task<T> task) {
  Settled<T> out;
  QCoro::waitFor(settleInto(std::move(task), &out));
  return out;
}

// The error text of a task that returns nothing; empty when it succeeded.
inline QString failureOf(QCoro::Task<void> task) {
  QString error;
  QCoro::waitFor(settleVoidInto(std::move(task), &error));
  return error;
}

// An independent connection on a database file, closed with the object.
class Probe {
 public:
  explicit Probe(const QString& path) : _name(QStringLiteral("probe:") + path) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _name);
    db.setDatabaseName(path);
    _opened = db.open();
  }
  ~Probe() {
    QSqlDatabase::database(_name, false).close();
    QSqlDatabase::removeDatabase(_name);
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  bool isOpen() const { return _opened; }

  // Runs one statement; false (and the error in `lastError`) when it failed.
  bool exec(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(QSqlDatabase::database(_name, false));
    if (!query.prepare(sql)) return fail(query);
    for (const QVariant& v : values) query.addBindValue(v);
    return query.exec() || fail(query);
  }

  // The first column of the first row, or an invalid variant.
  QVariant scalar(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(_name, false));
    if (!query.exec(sql) || !query.next()) return {};
    return query.value(0);
  }

  QString lastError;

 private:
  bool fail(const QSqlQuery& query) {
    lastError = query.lastError().text();
    return false;
  }

  QString _name;
  bool _opened = false;
};

}  // namespace tavoro::test

#define AWAIT_OK(var, task)                                           \
  auto var##Settled = ::tavoro::test::settle(task);                   \
  QVERIFY2(var##Settled.error.isEmpty(), qPrintable(var##Settled.error)); \
  auto var = std::move(*var##Settled.value)

#define CHECK_OK(task)                                        \
  do {                                                        \
    const QString failure_ = ::tavoro::test::failureOf(task); \
    QVERIFY2(failure_.isEmpty(), qPrintable(failure_));       \
  } while (false)
