// The stock count a user is working on, one draft per store, kept in the local SQLite file
// "stock_count_drafts.db" so the counted lines survive leaving the screen or a restart.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <optional>

#include "shared/models/json_fwd.h"

namespace tavoro {

// A row of "stock_count_drafts".
struct StockCountDraftRecord {
  QString storeId;
  QString name;
  QString notes;
  qint64 updatedAt = 0;  // milliseconds since the Unix epoch

  // Reads a row by column name; NULL values are invalid variants. Throws `DatabaseError`
  // when "store_id" is not text.
  static StockCountDraftRecord fromMap(const QVariantMap& row);
  QVariantMap toMap() const;

  friend bool operator==(const StockCountDraftRecord&, const StockCountDraftRecord&) = default;
};

// A counted line, a row of "stock_count_draft_items".
struct StockCountDraftItemRecord {
  QString storeId;
  QString variantId;
  std::optional<QString> productName;
  std::optional<QString> variantName;
  std::optional<QString> sku;
  double systemQuantity = 0;
  std::optional<double> countedQuantity;
  std::optional<QString> notes;
  bool isCounted = false;
  QString variantJson;  // the variant as a JSON object text

  // Throws `DatabaseError` when "store_id" or "variant_id" is not text.
  static StockCountDraftItemRecord fromMap(const QVariantMap& row);
  QVariantMap toMap() const;

  friend bool operator==(const StockCountDraftItemRecord&,
                         const StockCountDraftItemRecord&) = default;
};

// Every operation opens the database on first use and fails by throwing `DatabaseError` with
// the database's error; a failed save or clear is rolled back whole. The work runs on the
// calling (UI) thread and is done when the task is returned, so the object only has to live
// for the call. Several objects may exist; they share one connection per file.
class StockCountDraftStorage {
 public:
  static constexpr const char* fileName = "stock_count_drafts.db";
  static constexpr int schemaVersion = 2;

  // Replaces the store's draft row and all its item rows with `items`, in list order.
  QCoro::Task<void> saveDraft(StockCountDraftRecord draft, QList<StockCountDraftItemRecord> items);
  QCoro::Task<std::optional<StockCountDraftRecord>> getDraft(QString storeId);
  // The store's counted lines, by variant name (lines without a name first).
  QCoro::Task<QList<StockCountDraftItemRecord>> getCountedItems(QString storeId);
  QCoro::Task<void> clearDraft(QString storeId);
  // Deletes every draft of every store.
  QCoro::Task<void> clearAll();

  // The text as a JSON object; an empty object when it is not valid JSON or not an object.
  static Json decodeVariantJson(const QString& text);

 private:
  QSqlDatabase _database();

  QSqlDatabase _handle;
};

}  // namespace tavoro
