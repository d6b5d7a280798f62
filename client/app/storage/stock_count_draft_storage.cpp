/*
 * Keeps one stock count draft per store, with its items, in a local SQLite file. The storage
 * coroutines get the shared connection from _database(), which on first use opens the file and
 * brings its tables to the current version, and then run their SQL through run() or prepare() and
 * exec(). Records cross the boundary as maps keyed by column name: toMap() feeds the bound values
 * and fromMap() rebuilds records from currentRow(). Writes run inside inTransaction(), so a draft
 * and its items change together. A failed statement becomes a DatabaseError, which reaches whoever
 * awaits the task.
 */
#include "app/storage/stock_count_draft_storage.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/storage/app_database.h"
#include "shared/models/json.h"

namespace tavoro {

namespace {

// The order must match the column list of the INSERT in saveDraft(), which binds these values by
// position.
const QStringList draftColumns{QStringLiteral("store_id"), QStringLiteral("name"),
                               QStringLiteral("notes"), QStringLiteral("updated_at")};

// The same rule holds for the item INSERT: position 0 binds store_id and position 9 binds
// variant_json.
const QStringList itemColumns{
    QStringLiteral("store_id"),        QStringLiteral("variant_id"),
    QStringLiteral("product_name"),    QStringLiteral("variant_name"),
    QStringLiteral("sku"),             QStringLiteral("system_quantity"),
    QStringLiteral("counted_quantity"), QStringLiteral("notes"),
    QStringLiteral("is_counted"),      QStringLiteral("variant_json")};

// Shared by createSchema() and upgradeFromVersion1(), so a new file and an upgraded one end with
// the same drafts table.
constexpr auto draftsTableColumns =
    "(store_id TEXT PRIMARY KEY, name TEXT NOT NULL, notes TEXT NOT NULL, "
    "updated_at INTEGER NOT NULL)";

QString sqlErrorText(const QSqlError& error) {
  const QString text = error.text().trimmed();
  return text.isEmpty() ? QStringLiteral("Unknown database error") : text;
}

// The driver binds a null QString as SQL NULL; text the columns require must go in as "".
QVariant requiredText(const QString& value) {
  return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// nullopt is stored as NULL and read back as nullopt, but a present null QString is stored as
// empty text and comes back present.
QVariant optionalText(const std::optional<QString>& value) {
  return value ? requiredText(*value) : QVariant();
}

// Goes by the stored type, since SQLite can hold text in a numeric column; a value that arrives as
// text is no number here, even if it could be parsed as one.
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

// A record cannot do without its id, so NULL or a non-text value throws, for example
// "stock_count_drafts.store_id is not text".
QString readId(const QVariantMap& row, const QString& column, const char* table) {
  const QVariant value = row.value(column);
  if (!isText(value)) {
    throw DatabaseError(QStringLiteral("%1.%2 is not text").arg(QLatin1String(table), column));
  }
  return value.toString();
}

std::optional<QString> readOptionalText(const QVariantMap& row, const QString& column) {
  const QVariant value = row.value(column);
  if (!value.isValid()) return std::nullopt;
  return value.toString();
}

// Forward-only spares the driver from caching rows; in exchange a result can be walked just once,
// with next().
QSqlQuery prepare(const QSqlDatabase& db, const QString& sql) {
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.prepare(sql)) throw DatabaseError(sqlErrorText(query.lastError()));
  return query;
}

void exec(QSqlQuery& query) {
  if (!query.exec()) throw DatabaseError(sqlErrorText(query.lastError()));
}

// Values bind to the ? marks in list order, so their number and order must follow the SQL text.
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

// Any exception from the work, and also a failed commit, rolls back and then goes on to the caller
// unchanged. SQLite does not nest transactions, so the work must not call this again on the same
// connection.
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

// Runs only for a file at version 0; a table that already exists fails the statement and undoes
// the whole preparation. The two-column key allows a variant in several stores, but once per
// store.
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
  // The stricter rules come with a new table: the rows are copied, the old table is dropped, and
  // only then is its name free for the rename. The items table is left as it is.
  run(db,
      QStringLiteral("CREATE TABLE stock_count_drafts_new ") + QLatin1String(draftsTableColumns));
  run(db, QStringLiteral(
              "INSERT INTO stock_count_drafts_new (store_id, name, notes, updated_at) "
              "SELECT store_id, COALESCE(name, ''), COALESCE(notes, ''), "
              "COALESCE(updated_at, 0) FROM stock_count_drafts"));
  run(db, QStringLiteral("DROP TABLE stock_count_drafts"));
  run(db, QStringLiteral("ALTER TABLE stock_count_drafts_new RENAME TO stock_count_drafts"));
}

void prepareSchema(QSqlDatabase& db) {
  // The version check, the table changes and the new version number share one transaction, so a
  // failure midway leaves the file at its old version and a later attempt starts from there.
  inTransaction(db, [&db] {
    QSqlQuery versionQuery = run(db, QStringLiteral("PRAGMA user_version"));
    if (!versionQuery.next()) throw DatabaseError(sqlErrorText(versionQuery.lastError()));
    // SQLite reports 0 when no version was ever set, which is how a new file is recognised.
    const int version = versionQuery.value(0).toInt();
    // Ends the read, so that no statement is still active on the connection when tables are
    // dropped or renamed.
    versionQuery.finish();

    // Leaves only the lambda; inTransaction() still commits, with nothing changed.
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

// Only a bad store id throws; NULL in the other columns falls back to empty text or 0.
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
  // A system quantity that is no number becomes 0, while such a counted quantity stays nullopt, so
  // a missing count remains distinct from a count of 0.
  const QVariant system = row.value(QStringLiteral("system_quantity"));
  item.systemQuantity = isNumber(system) ? system.toDouble() : 0;
  const QVariant counted = row.value(QStringLiteral("counted_quantity"));
  if (isNumber(counted)) item.countedQuantity = counted.toDouble();
  item.notes = readOptionalText(row, QStringLiteral("notes"));
  // toMap() writes 1 or 0, and only a numeric 1 reads as counted: 2, NULL or text gives false.
  const QVariant isCounted = row.value(QStringLiteral("is_counted"));
  item.isCounted = isNumber(isCounted) && isCounted.toDouble() == 1;
  const QVariant json = row.value(QStringLiteral("variant_json"));
  item.variantJson = json.isValid() ? json.toString() : QStringLiteral("{}");
  return item;
}

QVariantMap StockCountDraftItemRecord::toMap() const {
  return {{QStringLiteral("store_id"), requiredText(storeId)},
          {QStringLiteral("variant_id"), requiredText(variantId)},
          {QStringLiteral("product_name"), optionalText(productName)},
          {QStringLiteral("variant_name"), optionalText(variantName)},
          {QStringLiteral("sku"), optionalText(sku)},
          {QStringLiteral("system_quantity"), systemQuantity},
          {QStringLiteral("counted_quantity"), countedQuantity ? QVariant(*countedQuantity) : QVariant()},
          {QStringLiteral("notes"), optionalText(notes)},
          {QStringLiteral("is_counted"), isCounted ? 1 : 0},
          {QStringLiteral("variant_json"), requiredText(variantJson)}};
}

// Returns an open connection with a prepared schema, or throws. Qt allows a connection to be used
// only on the thread it belongs to, so storage objects sharing this one must stay on that thread.
QSqlDatabase StockCountDraftStorage::_database() {
  if (_handle.isOpen()) return _handle;

  AppDatabase::ensureInitialized();
  const QString path = AppDatabase::databasePath(QString::fromLatin1(fileName));
  if (path.isEmpty()) throw DatabaseError(QStringLiteral("The local databases folder is not available"));

  // One connection per file for the whole process, prepared when it is first opened.
  const QString connection = QStringLiteral("tavoro:") + path;
  // Another storage object may have opened the file already, and calling addDatabase() with a name
  // in use would replace that connection. database() tries to reopen a closed one, hence the check
  // after it.
  if (QSqlDatabase::contains(connection)) {
    QSqlDatabase db = QSqlDatabase::database(connection);
    if (!db.isOpen()) throw DatabaseError(sqlErrorText(db.lastError()));
    _handle = db;
    return _handle;
  }

  // Lives outside the inner block so that the local db handle is gone before removeDatabase()
  // runs; Qt warns about a connection still in use if a copy remains.
  QString failure;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QString::fromLatin1(AppDatabase::driverName), connection);
    db.setDatabaseName(path);
    if (!db.open()) {
      failure = sqlErrorText(db.lastError());
    } else {
      try {
        prepareSchema(db);
        _handle = db;
        return _handle;
      } catch (const DatabaseError& error) {
        failure = error.message();
      }
      db.close();
    }
  }
  // Not kept: the next call tries the file again.
  QSqlDatabase::removeDatabase(connection);
  throw DatabaseError(failure);
}

// Replaces the store's whole draft. The parameters are taken by value, so the coroutine owns them,
// and a failure at any step leaves the previously saved draft in place.
QCoro::Task<void> StockCountDraftStorage::saveDraft(StockCountDraftRecord draft,
                                                    QList<StockCountDraftItemRecord> items) {
  QSqlDatabase db = _database();
  inTransaction(db, [&] {
    const QVariantMap row = draft.toMap();
    QVariantList values;
    for (const QString& column : draftColumns) values << row.value(column);
    run(db,
        QStringLiteral("INSERT OR REPLACE INTO stock_count_drafts (store_id, name, notes, "
                       "updated_at) VALUES (?, ?, ?, ?)"),
        values);
    // Clears the old items first, so those left out of the new list disappear and the plain INSERT
    // below does not collide with earlier rows.
    run(db, QStringLiteral("DELETE FROM stock_count_draft_items WHERE store_id = ?"),
        {requiredText(draft.storeId)});

    // Prepared once and run again for each item; all ten positions are bound every time, so
    // nothing carries over from the item before. Two items with the same store and variant break
    // the primary key, which undoes the save.
    QSqlQuery insert = prepare(
        db, QStringLiteral("INSERT INTO stock_count_draft_items (store_id, variant_id, "
                           "product_name, variant_name, sku, system_quantity, counted_quantity, "
                           "notes, is_counted, variant_json) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Each item is stored under its own storeId, which must equal the draft's for the item to be
    // found, replaced and cleared with it.
    for (const StockCountDraftItemRecord& item : items) {
      const QVariantMap itemRow = item.toMap();
      for (int i = 0; i < itemColumns.size(); ++i) insert.bindValue(i, itemRow.value(itemColumns[i]));
      exec(insert);
    }
  });
  co_return;
}

QCoro::Task<std::optional<StockCountDraftRecord>> StockCountDraftStorage::getDraft(QString storeId) {
  QSqlDatabase db = _database();
  QSqlQuery query = run(db,
                        QStringLiteral("SELECT store_id, name, notes, updated_at FROM "
                                       "stock_count_drafts WHERE store_id = ? LIMIT 1"),
                        {requiredText(storeId)});
  // next() returns false both for no row and for a failed read; only the error tells "no draft"
  // from a broken database.
  if (!query.next()) {
    if (query.lastError().isValid()) throw DatabaseError(sqlErrorText(query.lastError()));
    co_return std::nullopt;
  }
  co_return StockCountDraftRecord::fromMap(currentRow(query));
}

// Returns just the items saved as counted. The sort is SQLite's default binary one: NULL names
// come first, and "Z" sorts before "a".
QCoro::Task<QList<StockCountDraftItemRecord>> StockCountDraftStorage::getCountedItems(QString storeId) {
  QSqlDatabase db = _database();
  QSqlQuery query = run(db,
                        QStringLiteral("SELECT store_id, variant_id, product_name, variant_name, "
                                       "sku, system_quantity, counted_quantity, notes, "
                                       "is_counted, variant_json FROM stock_count_draft_items "
                                       "WHERE store_id = ? AND is_counted = ? "
                                       "ORDER BY variant_name ASC"),
                        {requiredText(storeId), 1});
  QList<StockCountDraftItemRecord> items;
  while (query.next()) items.append(StockCountDraftItemRecord::fromMap(currentRow(query)));
  // The loop also ends when a read fails, so without this check a shortened list would pass for a
  // complete one.
  if (query.lastError().isValid()) throw DatabaseError(sqlErrorText(query.lastError()));
  co_return items;
}

// Clearing a store that has no draft deletes no rows and is not an error.
QCoro::Task<void> StockCountDraftStorage::clearDraft(QString storeId) {
  QSqlDatabase db = _database();
  inTransaction(db, [&] {
    run(db, QStringLiteral("DELETE FROM stock_count_draft_items WHERE store_id = ?"),
        {requiredText(storeId)});
    run(db, QStringLiteral("DELETE FROM stock_count_drafts WHERE store_id = ?"),
        {requiredText(storeId)});
  });
  co_return;
}

// Empties both tables for all stores, but keeps the tables and the schema version.
QCoro::Task<void> StockCountDraftStorage::clearAll() {
  QSqlDatabase db = _database();
  inTransaction(db, [&] {
    run(db, QStringLiteral("DELETE FROM stock_count_draft_items"));
    run(db, QStringLiteral("DELETE FROM stock_count_drafts"));
  });
  co_return;
}

// Broken text yields a discarded value instead of an exception, and valid JSON of another kind,
// such as [1,2], is turned down too. Either way the caller gets an empty object, so the result can
// be used as an object without a check.
Json StockCountDraftStorage::decodeVariantJson(const QString& text) {
  Json value = Json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !value.is_object()) return Json::object();
  return value;
}

}  // namespace tavoro
