// The stock count a user is working on, one draft per store, kept in the local SQLite file
// "stock_count_drafts.db" so the counted lines survive leaving the screen or a restart.
#pragma once

#include <QList>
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
// the database's error; a failed save or clear is rolled back whole. The SQL work runs on one
// drafts thread shared by every object, in the order the calls were made (a clear asked after a
// save lands after it, a read sees every write asked before it); the caller's thread only
// prepares the values and is resumed with the result. A task has finished only once its
// transaction is committed. Work asked for before the application object goes (or the process
// ends) is finished first.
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

  // A number that rises each time the store's draft is removed (`clearDraft`, `clearAll`), at
  // the call: a writer that read the draft before a removal must not write it back after it.
  static quint64 removalMark(const QString& storeId);
  // Blocks until every operation asked for so far has finished on the drafts thread.
  static void waitForWrites();
  // Finishes what was asked for, closes the files and ends the drafts thread (the next
  // operation starts it again). Runs by itself when the application object is destroyed.
  static void stopWriter();
};

}  // namespace tavoro
