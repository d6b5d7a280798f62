/*
 * Stores stock count drafts in a local SQLite file, one draft row per store plus its item rows.
 * Calls turn their arguments into plain values on the caller's thread, queue a job for one worker
 * thread and await it; that thread owns the connections, and query results come back as column
 * maps that the caller's side turns into records. The first job to open the file creates or
 * upgrades the tables before doing its own work. Errors inside a job are carried back and rethrown
 * as `DatabaseError`. Removal marks live in memory beside the queue and rise when a removal is
 * requested, before its delete has run.
 */
#include "screens/admin/inventory/stock_count/stock_count_draft_storage.h"

#include <QCoreApplication>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

#include "app/helpers/error_text.h"
#include "app/storage/app_database.h"
#include "shared/models/json.h"
#include "shared/states/sign_out_wipes.h"

namespace tavoro {

namespace {

// The order must match the column list of the INSERT in `saveDraft`, which binds these values by
// position.
const QStringList draftColumns{QStringLiteral("store_id"), QStringLiteral("name"),
                               QStringLiteral("notes"), QStringLiteral("updated_at")};

// `itemBindValues`, `toMap` and the item INSERT in `saveDraft` all rely on this order, and nothing
// checks it: position 5 is the system quantity and position 6 the counted one, so a swap would
// store wrong numbers without an error.
const QStringList itemColumns{
    QStringLiteral("store_id"),        QStringLiteral("variant_id"),
    QStringLiteral("product_name"),    QStringLiteral("variant_name"),
    QStringLiteral("sku"),             QStringLiteral("system_quantity"),
    QStringLiteral("counted_quantity"), QStringLiteral("notes"),
    QStringLiteral("is_counted"),      QStringLiteral("variant_json")};

// Used for a new file and for the upgrade from version 1, so both end with the same table. A
// change here also changes what that upgrade builds.
constexpr auto draftsTableColumns =
    "(store_id TEXT PRIMARY KEY, name TEXT NOT NULL, notes TEXT NOT NULL, "
    "updated_at INTEGER NOT NULL)";

QString sqlErrorText(const QSqlError& error) {
  // A driver may report an error with blank text; the fallback keeps the message from being empty.
  const QString text = error.text().trimmed();
  return text.isEmpty() ? QStringLiteral("Unknown database error") : text;
}

// The driver binds a null QString as SQL NULL; text the columns require must go in as "".
QVariant requiredText(const QString& value) {
  return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Keeps "no value" and "empty" apart: no value is bound as SQL NULL, while an empty or null string
// inside the optional is stored as "". `readOptionalText` restores the same difference.
QVariant optionalText(const std::optional<QString>& value) {
  return value ? requiredText(*value) : QVariant();
}

// SQLite can return a value of another type than the column declares, and QVariant would convert
// it quietly. Checking the stored type means the text "5" is not taken as the number 5.
bool isNumber(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

bool isText(const QVariant& value) { return value.typeId() == QMetaType::QString; }

QString readId(const QVariantMap& row, const QString& column, const char* table) {
  const QVariant value = row.value(column);
  // A missing column, NULL and a number all fail here, since none of them is a QString variant. An
  // id is part of the row's key, so it is refused instead of being replaced with a default.
  if (!isText(value)) {
    throw DatabaseError(QStringLiteral("%1.%2 is not text").arg(QLatin1String(table), column));
  }
  return value.toString();
}

std::optional<QString> readOptionalText(const QVariantMap& row, const QString& column) {
  const QVariant value = row.value(column);
  // NULL and an absent column both read as no value; "" stays a present, empty text. Unlike
  // `readId`, a number is converted to its text.
  if (!value.isValid()) return std::nullopt;
  return value.toString();
}

QSqlQuery prepare(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  // Must be set before the statement runs. Rows can then be visited only once, from first to last,
  // which is how the readers below use them.
  query.setForwardOnly(true);
  if (!query.prepare(sql)) throw DatabaseError(sqlErrorText(query.lastError()));
  return query;
}

void exec(QSqlQuery& query) {
  if (!query.exec()) throw DatabaseError(sqlErrorText(query.lastError()));
}

// Values bind to the `?` marks in list order. The returned query stands before its first row, so a
// reader must call `next()` before taking a value.
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery query = prepare(db, sql);
  for (const QVariant& value : values) query.addBindValue(value);
  exec(query);
  return query;
}

// The current row by column name, NULL as an invalid variant.
QVariantMap currentRow(const QSqlQuery& query) {
  QVariantMap row;
  const QSqlRecord record = query.record();
  for (int i = 0; i < record.count(); ++i) {
    row.insert(record.fieldName(i), query.isNull(i) ? QVariant() : query.value(i));
  }
  return row;
}

// A normal return from `work`, even an early one, commits. Anything thrown, including a failed
// commit, rolls back and passes on unchanged. SQLite does not nest plain transactions, so `work`
// must not call this again on the same connection.
template <typename Work>
void inTransaction(QSqlDatabase& db, Work&& work) {
  if (!db.transaction()) throw DatabaseError(sqlErrorText(db.lastError()));
  try {
    work();
    if (!db.commit()) throw DatabaseError(sqlErrorText(db.lastError()));
  } catch (...) {
    db.rollback();
    throw;
  }
}

// The item key is store plus variant: two stores may hold the same variant, but one store may hold
// it only once.
void createSchema(const QSqlDatabase& db) {
  run(db, QStringLiteral("CREATE TABLE stock_count_drafts ") + QLatin1String(draftsTableColumns));
  run(db, QStringLiteral(
              "CREATE TABLE stock_count_draft_items (store_id TEXT NOT NULL, "
              "variant_id TEXT NOT NULL, product_name TEXT, variant_name TEXT, sku TEXT, "
              "system_quantity REAL NOT NULL, counted_quantity REAL, notes TEXT, "
              "is_counted INTEGER NOT NULL, variant_json TEXT NOT NULL, "
              "PRIMARY KEY (store_id, variant_id))"));
}

// Version 1 kept the drafts without the NOT NULL rules; the rebuild fills missing values with
// what a read gives for them, so a draft with an empty field does not block the upgrade.
void upgradeFromVersion1(const QSqlDatabase& db) {
  // SQLite cannot add NOT NULL to an existing column, so the table is rebuilt: create, copy, drop,
  // rename. A row ("s1", NULL, NULL, NULL) arrives as ("s1", "", "", 0). The item table is left as
  // it is.
  run(db,
      QStringLiteral("CREATE TABLE stock_count_drafts_new ") + QLatin1String(draftsTableColumns));
  run(db, QStringLiteral(
              "INSERT INTO stock_count_drafts_new (store_id, name, notes, updated_at) "
              "SELECT store_id, COALESCE(name, ''), COALESCE(notes, ''), "
              "COALESCE(updated_at, 0) FROM stock_count_drafts"));
  run(db, QStringLiteral("DROP TABLE stock_count_drafts"));
  run(db, QStringLiteral("ALTER TABLE stock_count_drafts_new RENAME TO stock_count_drafts"));
}

// SQLite keeps `user_version` under the transaction too, so a failed step leaves both the old
// tables and the old version number, and the next open starts the same upgrade again. A newly
// created file reports version 0.
void prepareSchema(QSqlDatabase& db) {
  inTransaction(db, [&db] {
    QSqlQuery versionQuery = run(db, QStringLiteral("PRAGMA user_version"));
    if (!versionQuery.next()) throw DatabaseError(sqlErrorText(versionQuery.lastError()));
    const int version = versionQuery.value(0).toInt();
    // Ends the read before the tables change; a statement still open can make SQLite refuse the
    // DROP TABLE as locked.
    versionQuery.finish();

    // Leaves only the lambda; the surrounding transaction still commits, with nothing changed.
    if (version == StockCountDraftStorage::schemaVersion) return;
    if (version == 0) {
      createSchema(db);
    } else if (version == 1) {
      upgradeFromVersion1(db);
    }
    // A newer file keeps its tables and rows; only its version is set back.
    run(db, QStringLiteral("PRAGMA user_version = %1").arg(StockCountDraftStorage::schemaVersion));
  });
}

}  // namespace

// Only the store id is strict and can throw. A NULL name or note becomes a null QString, which
// `toMap` writes back as "", and a NULL time becomes 0.
StockCountDraftRecord StockCountDraftRecord::fromMap(const QVariantMap& row) {
  StockCountDraftRecord record;
  record.storeId = readId(row, QStringLiteral("store_id"), "stock_count_drafts");
  record.name = row.value(QStringLiteral("name")).toString();
  record.notes = row.value(QStringLiteral("notes")).toString();
  const QVariant updatedAt = row.value(QStringLiteral("updated_at"));
  record.updatedAt = updatedAt.isValid() ? updatedAt.toLongLong() : 0;
  return record;
}

QVariantMap StockCountDraftRecord::toMap() const {
  return {{QStringLiteral("store_id"), requiredText(storeId)},
          {QStringLiteral("name"), requiredText(name)},
          {QStringLiteral("notes"), requiredText(notes)},
          {QStringLiteral("updated_at"), QVariant::fromValue<qint64>(updatedAt)}};
}

StockCountDraftItemRecord StockCountDraftItemRecord::fromMap(const QVariantMap& row) {
  StockCountDraftItemRecord item;
  item.storeId = readId(row, QStringLiteral("store_id"), "stock_count_draft_items");
  item.variantId = readId(row, QStringLiteral("variant_id"), "stock_count_draft_items");
  item.productName = readOptionalText(row, QStringLiteral("product_name"));
  item.variantName = readOptionalText(row, QStringLiteral("variant_name"));
  item.sku = readOptionalText(row, QStringLiteral("sku"));
  const QVariant system = row.value(QStringLiteral("system_quantity"));
  // NULL or text reads as 0, so one odd value does not make the whole draft unreadable.
  item.systemQuantity = isNumber(system) ? system.toDouble() : 0;
  const QVariant counted = row.value(QStringLiteral("counted_quantity"));
  // Left without a value when the column is NULL or not a number, so "no quantity" stays distinct
  // from a counted quantity of 0.
  if (isNumber(counted)) item.countedQuantity = counted.toDouble();
  item.notes = readOptionalText(row, QStringLiteral("notes"));
  const QVariant isCounted = row.value(QStringLiteral("is_counted"));
  // Exactly 1 counts as true: 1 and 1.0 pass, while 2, NULL and the text "1" do not.
  item.isCounted = isNumber(isCounted) && isCounted.toDouble() == 1;
  const QVariant json = row.value(QStringLiteral("variant_json"));
  // "{}" parses to an empty object, the same result `decodeVariantJson` gives for unreadable text.
  item.variantJson = json.isValid() ? json.toString() : QStringLiteral("{}");
  return item;
}

namespace {

// The values of an item row in the order of `itemColumns`.
QVariantList itemBindValues(const StockCountDraftItemRecord& item) {
  return {requiredText(item.storeId),
          requiredText(item.variantId),
          optionalText(item.productName),
          optionalText(item.variantName),
          optionalText(item.sku),
          item.systemQuantity,
          item.countedQuantity ? QVariant(*item.countedQuantity) : QVariant(),
          optionalText(item.notes),
          item.isCounted ? 1 : 0,
          requiredText(item.variantJson)};
}

}  // namespace

QVariantMap StockCountDraftItemRecord::toMap() const {
  // Built from the same list that `saveDraft` binds, so the map and the stored row cannot drift
  // apart.
  const QVariantList values = itemBindValues(*this);
  QVariantMap row;
  for (int i = 0; i < itemColumns.size(); ++i) row.insert(itemColumns.at(i), values.at(i));
  return row;
}

// ---- The drafts thread ---------------------------------------------------------------------------

namespace {

// Every read and write of the drafts runs here, one after another in the order they were asked
// for, so a save never holds up the UI thread and a removal asked after a save lands after it.
// The queue is drained before the thread stops: when the application object goes, or at the
// latest when the process ends, so a save asked for just before quitting still reaches the disk.
class DraftsThread final : public QThread {
 public:
  DraftsThread() {
    // The SQL driver list and the connection list are made before this object, so they are
    // destroyed after it and still there when the last writes drain at exit.
    QSqlDatabase::isDriverAvailable(QString::fromLatin1(AppDatabase::driverName));
    QSqlDatabase::contains(QString());
    setObjectName(QStringLiteral("stock count drafts"));
  }
  // Qt aborts the process when a QThread object is destroyed while its thread still runs, so the
  // thread has to be ended first.
  ~DraftsThread() override { stop(); }

  void post(std::function<void()> job) {
    {
      // The job is queued before the thread starts, and the lock is held throughout: a new thread
      // waits in `run` until the flags are set, then finds the job already there.
      std::lock_guard lock(_mutex);
      _jobs.push_back(std::move(job));
      if (!_started) {
        _started = true;
        _stopping = false;
        start();
        // Once per application object: its destruction drains and stops the thread.
        if (QCoreApplication* app = QCoreApplication::instance(); app && app != _stopsWith) {
          _stopsWith = app;
          qAddPostRoutine([] { StockCountDraftStorage::stopWriter(); });
        }
      }
    }
    _wake.notify_one();
  }

  void waitUntilIdle() {
    std::unique_lock lock(_mutex);
    // An empty queue is not enough, because the last job has left it while still running; `_busy`
    // covers that span. Called from inside a job, this would wait for itself forever.
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
  }

  // Drains the queue, closes the connections and ends the thread; a later `post` starts it again.
  void stop() {
    {
      std::lock_guard lock(_mutex);
      if (!_started) return;
      _stopping = true;
    }
    _wake.notify_one();
    // Waits without holding the mutex, because `run` needs it to take the remaining jobs and to
    // see `_stopping`.
    wait();
    std::lock_guard lock(_mutex);
    _started = false;
  }

  // Called on this thread only.
  void rememberConnection(const QString& name) {
    if (!_connections.contains(name)) _connections << name;
  }

 protected:
  void run() override {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return !_jobs.empty() || _stopping; });
        // Stopping ends the loop only once the queue is empty: with three jobs queued when `stop`
        // is called, all three run first.
        if (_jobs.empty()) break;
        job = std::move(_jobs.front());
        _jobs.pop_front();
        // Set under the same lock as the pop, so `waitUntilIdle` cannot see an empty queue while
        // this job is still to run.
        _busy = true;
      }
      // Runs outside the lock, so `post` does not wait for the disk. A job must not throw, as an
      // exception leaving `run` would end the process; `onDraftsThread` catches inside its job for
      // this reason.
      job();
      {
        std::lock_guard lock(_mutex);
        _busy = false;
      }
      _idle.notify_all();
    }
    // Qt allows a connection to be used only by the thread that created it, so they are closed
    // here. The exchange leaves the list empty for a later restart, and `false` stops Qt from
    // reopening a connection just to close it.
    for (const QString& name : std::exchange(_connections, {})) {
      QSqlDatabase::database(name, false).close();
      QSqlDatabase::removeDatabase(name);
    }
  }

 private:
  // Guards the queue, the three flags and `_stopsWith`. `_connections` is not under it because
  // only the drafts thread touches it.
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::function<void()>> _jobs;
  bool _busy = false;
  bool _started = false;
  bool _stopping = false;
  const QCoreApplication* _stopsWith = nullptr;  // the application whose end stops the thread
  QStringList _connections;  // this thread's own
};

DraftsThread& draftsThread() {
  static DraftsThread thread;
  return thread;
}

// The file's one connection, on the drafts thread, prepared when it is first opened. A failed
// open is not kept: the next call tries the file again.
QSqlDatabase openDrafts(const QString& path) {
  // The path is part of the name, so each file gets its own connection and later jobs for that
  // file find it again.
  const QString connection = QStringLiteral("tavoro:") + path;
  if (QSqlDatabase::contains(connection)) {
    QSqlDatabase db = QSqlDatabase::database(connection);
    if (!db.isOpen()) throw DatabaseError(sqlErrorText(db.lastError()));
    return db;
  }

  QString failure;
  {
    // The handle lives in this inner block because `removeDatabase` below needs every copy of it
    // gone first; the failure text is kept outside to survive the block.
    QSqlDatabase db = QSqlDatabase::addDatabase(QString::fromLatin1(AppDatabase::driverName), connection);
    db.setDatabaseName(path);
    if (!db.open()) {
      failure = sqlErrorText(db.lastError());
    } else {
      try {
        prepareSchema(db);
        draftsThread().rememberConnection(connection);
        return db;
      } catch (const DatabaseError& error) {
        failure = error.message();
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(connection);
  throw DatabaseError(failure);
}

QString draftsPath() {
  AppDatabase::ensureInitialized();
  const QString path = AppDatabase::databasePath(QString::fromLatin1(StockCountDraftStorage::fileName));
  // SQLite treats an empty file name as a temporary database, so going on would accept drafts that
  // vanish when the connection closes.
  if (path.isEmpty()) throw DatabaseError(QStringLiteral("The local databases folder is not available"));
  return path;
}

// Filled on the drafts thread before the promise finishes and read by the caller after its await,
// so it needs no lock of its own.
template <typename T>
struct DraftsOutcome {
  std::optional<T> value;
  bool failed = false;
  QString error;
};

template <>
struct DraftsOutcome<void> {
  bool failed = false;
  QString error;
};

// Runs `work` (QSqlDatabase&) -> T on the drafts thread and resumes the caller on its own thread
// with the result, or with the work's `DatabaseError`.
template <typename T, typename Work>
QCoro::Task<T> onDraftsThread(QString path, Work work) {
  // Both are shared because a `std::function` must be copyable and a QPromise can only be moved;
  // sharing also keeps them alive until the job and the waiting caller are both done with them.
  auto outcome = std::make_shared<DraftsOutcome<T>>();
  auto promise = std::make_shared<QPromise<void>>();
  QFuture<void> done = promise->future();
  promise->start();
  // A QCoro task runs at once up to its first suspension, so the job is queued before the call
  // returns. Calls made one after another therefore keep their order even when they are not
  // awaited in between.
  draftsThread().post([path, work = std::move(work), outcome, promise]() mutable {
    try {
      QSqlDatabase db = openDrafts(path);
      if constexpr (std::is_void_v<T>) {
        work(db);
      } else {
        outcome->value = work(db);
      }
    } catch (const DatabaseError& error) {
      outcome->failed = true;
      outcome->error = error.message();
    } catch (const std::exception& error) {
      outcome->failed = true;
      outcome->error = QString::fromUtf8(error.what());
    } catch (...) {
      logCaught(QStringLiteral("a count draft storage task"));
      outcome->failed = true;
    }
    // Reached on success and after each catch; without it the caller's await would never resume.
    promise->finish();
  });
  co_await done;
  if (outcome->failed) {
    throw DatabaseError(outcome->error.isEmpty() ? QStringLiteral("Unknown database error") : outcome->error);
  }
  if constexpr (!std::is_void_v<T>) co_return std::move(*outcome->value);
}

// Removal marks: one rising count, the latest per store and for "every store".
quint64 lastRemoval = 0;
// Kept in memory only, so marks start again at 0 with each process and can be compared only within
// one run.
quint64 lastRemovalOfAll = 0;
QHash<QString, quint64>& removalsByStore() {
  static QHash<QString, quint64> marks;
  return marks;
}

}  // namespace

quint64 StockCountDraftStorage::removalMark(const QString& storeId) {
  // Example: clearing store A gives mark 1, clearing everything 2, clearing store B 3. A then
  // reads max(2, 1) = 2, B reads 3, and a store never cleared by itself reads 2. A mark higher
  // than one taken earlier means a removal was requested in between.
  return std::max(lastRemovalOfAll, removalsByStore().value(storeId, 0));
}

// Blocks the calling thread until the queue is empty and the running job has ended.
void StockCountDraftStorage::waitForWrites() { draftsThread().waitUntilIdle(); }

void StockCountDraftStorage::stopWriter() { draftsThread().stop(); }

QCoro::Task<void> StockCountDraftStorage::saveDraft(StockCountDraftRecord draft,
                                                    QList<StockCountDraftItemRecord> items) {
  const QString path = draftsPath();
  // The rows are bound here, on the caller's thread: what goes to the drafts thread is plain
  // values only.
  const QVariantMap draftRow = draft.toMap();
  QVariantList draftValues;
  for (const QString& column : draftColumns) draftValues << draftRow.value(column);
  QList<QVariantList> itemValues;
  itemValues.reserve(items.size());
  for (const StockCountDraftItemRecord& item : items) itemValues << itemBindValues(item);
  // The old lines are deleted by the draft's store id, while new lines carry their own, so the
  // caller must give every item the same store id as the draft.
  const QVariant storeId = requiredText(draft.storeId);
  auto written = onDraftsThread<void>(path, [draftValues, itemValues, storeId](QSqlDatabase& db) {
    // Draft row, deletion and new lines succeed or fail together: if the third line cannot be
    // inserted, for instance because its variant repeats, the store's previous draft stays whole.
    // An empty list leaves a draft without lines.
    inTransaction(db, [&] {
      run(db,
          QStringLiteral("INSERT OR REPLACE INTO stock_count_drafts (store_id, name, notes, "
                         "updated_at) VALUES (?, ?, ?, ?)"),
          draftValues);
      run(db, QStringLiteral("DELETE FROM stock_count_draft_items WHERE store_id = ?"), {storeId});
      QSqlQuery insert = prepare(
          db, QStringLiteral("INSERT INTO stock_count_draft_items (store_id, variant_id, "
                             "product_name, variant_name, sku, system_quantity, counted_quantity, "
                             "notes, is_counted, variant_json) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
      for (const QVariantList& values : itemValues) {
        // One prepared statement serves every line. Each position is bound again, NULLs included,
        // so no value carries over from the line before.
        for (int i = 0; i < values.size(); ++i) insert.bindValue(i, values.at(i));
        exec(insert);
      }
    });
  });
  co_await std::move(written);
}

QCoro::Task<std::optional<StockCountDraftRecord>> StockCountDraftStorage::getDraft(QString storeId) {
  const QString path = draftsPath();
  const QVariant key = requiredText(storeId);
  auto read = onDraftsThread<std::optional<QVariantMap>>(path, [key](QSqlDatabase& db) -> std::optional<QVariantMap> {
        QSqlQuery query = run(db,
                              QStringLiteral("SELECT store_id, name, notes, updated_at FROM "
                                             "stock_count_drafts WHERE store_id = ? LIMIT 1"),
                              {key});
        if (!query.next()) {
          // `next()` returns false both for no row and for a failed read; the check keeps a read
          // error from looking like "no draft".
          if (query.lastError().isValid()) throw DatabaseError(sqlErrorText(query.lastError()));
          return std::nullopt;
        }
        // Copies the row into plain values, because the query belongs to the drafts thread and
        // must not leave it.
        return currentRow(query);
      });
  const std::optional<QVariantMap> row = co_await std::move(read);
  if (!row) co_return std::nullopt;
  co_return StockCountDraftRecord::fromMap(*row);
}

QCoro::Task<QList<StockCountDraftItemRecord>> StockCountDraftStorage::getCountedItems(QString storeId) {
  const QString path = draftsPath();
  const QVariant key = requiredText(storeId);
  auto read = onDraftsThread<QList<QVariantMap>>(path, [key](QSqlDatabase& db) {
    QSqlQuery query = run(db,
                          QStringLiteral("SELECT store_id, variant_id, product_name, variant_name, "
                                         "sku, system_quantity, counted_quantity, notes, "
                                         "is_counted, variant_json FROM stock_count_draft_items "
                                         "WHERE store_id = ? AND is_counted = ? "
                                         "ORDER BY variant_name ASC"),
                          {key, 1});
    // The rows are collected in name order; SQLite sorts NULL first when ascending, so lines
    // without a variant name come before the named ones.
    QList<QVariantMap> found;
    while (query.next()) found << currentRow(query);
    if (query.lastError().isValid()) throw DatabaseError(sqlErrorText(query.lastError()));
    return found;
  });
  const QList<QVariantMap> rows = co_await std::move(read);
  QList<StockCountDraftItemRecord> items;
  items.reserve(rows.size());
  // Conversion runs back on the caller's side, and one line with an unreadable id makes the whole
  // read throw.
  for (const QVariantMap& row : rows) items.append(StockCountDraftItemRecord::fromMap(row));
  co_return items;
}

QCoro::Task<void> StockCountDraftStorage::clearDraft(QString storeId) {
  const QString path = draftsPath();
  // Raised before the delete is queued, so the mark already shows the removal when the call first
  // suspends. It stays raised if the delete then fails.
  removalsByStore().insert(storeId, ++lastRemoval);
  const QVariant key = requiredText(storeId);
  auto removed = onDraftsThread<void>(path, [key](QSqlDatabase& db) {
    inTransaction(db, [&] {
      run(db, QStringLiteral("DELETE FROM stock_count_draft_items WHERE store_id = ?"), {key});
      run(db, QStringLiteral("DELETE FROM stock_count_drafts WHERE store_id = ?"), {key});
    });
  });
  co_await std::move(removed);
}

QCoro::Task<void> StockCountDraftStorage::clearAll() {
  const QString path = draftsPath();
  // The shared count rises first and its new value becomes the mark for all stores, which puts it
  // above every earlier per-store mark.
  lastRemovalOfAll = ++lastRemoval;
  auto removed = onDraftsThread<void>(path, [](QSqlDatabase& db) {
    inTransaction(db, [&] {
      run(db, QStringLiteral("DELETE FROM stock_count_draft_items"));
      run(db, QStringLiteral("DELETE FROM stock_count_drafts"));
    });
  });
  co_await std::move(removed);
}

namespace {

// The drafts belong to the user and the store they were counted for: a sign-out or another
// store's entry removes every one.
const bool kStockCountDraftsWiped = SignOutWipes::add(QStringLiteral("stock-count drafts"), []() -> QCoro::Task<void> {
  // Held in the coroutine's own frame, so the object outlives the await on the next line.
  StockCountDraftStorage drafts;
  co_await drafts.clearAll();
});

}  // namespace

Json StockCountDraftStorage::decodeVariantJson(const QString& text) {
  Json value = Json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
  // Parsing reports bad text as a discarded value instead of throwing. Broken text, "[1]" and
  // "null" all give an empty object, so callers can look up keys without checking the type first.
  if (value.is_discarded() || !value.is_object()) return Json::object();
  return value;
}

}  // namespace tavoro
