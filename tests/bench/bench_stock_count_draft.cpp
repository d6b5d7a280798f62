// One debounced save of a stock count draft of 1,000 counted lines (not a test): the timer's
// 350 ms pause, then what the count's save does when it fires (the lines to draft rows, each
// variant kept as its JSON text, and `StockCountDraftStorage::saveDraft` handing the write to the
// drafts thread), timed on the UI thread, and until the save is reported committed; beside a bare
// QSqlQuery insert of the same rows in one transaction into a file of the same schema. Median of
// 20 of each in the same run, and the longest gap between the ticks of a 1 ms UI timer from the
// timer firing to the save reported. Run by scripts/bench-stock-count-draft.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/config/timings.h"
#include "app/storage/app_database.h"
#include "screens/admin/inventory/stock_count/stock_count_draft_storage.h"
#include "screens/admin/inventory/stock_count/stock_count_models.h"
#include "shared/models/json.h"

using namespace tavoro;

namespace {

constexpr int kLines = 1000;
constexpr int kRounds = 20;

QList<StockCountItem> benchLines() {
  QList<StockCountItem> lines;
  for (int i = 1; i <= kLines; ++i) {
    const Json json{{"id", i},
                    {"name", "Variant " + std::to_string(i)},
                    {"sku", "SKU-" + std::to_string(i)},
                    {"price", 120.5},
                    {"base_unit_id", 1},
                    {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pc"}}},
                    {"total_quantity", 40},
                    {"total_reserved_quantity", 2},
                    {"thumbnail_url", "https://img.test/v" + std::to_string(i) + ".png"},
                    {"product", Json{{"id", 5000 + i},
                                     {"name", "Product " + std::to_string(i)},
                                     {"code", "P-" + std::to_string(i)},
                                     {"brand", Json{{"id", 2}, {"name", "Acme"}}},
                                     {"category", Json{{"id", 3}, {"name", "Drinks"}}}}}};
    StockCountItem line = StockCountItem::quickCount(Variant::fromJson(json));
    line.countedQuantity = 30 + i % 7;
    line.notes = i % 5 == 0 ? std::optional<QString>(QStringLiteral("shelf %1").arg(i)) : std::nullopt;
    lines << line;
  }
  return lines;
}

// What the count's save runs when its timer fires; the task ends when the write is committed.
QCoro::Task<void> benchAppSave(StockCountDraftStorage& storage, QList<StockCountItem>& lines, int round) {
  // A user's change since the last save: one line counted again.
  StockCountItem& changed = lines[round % lines.size()];
  changed = changed.copyWith({.countedQuantity = changed.countedOrZero() + 1});
  StockCountDraftRecord draft{QStringLiteral("5"), QStringLiteral("Stock Count 2025-03-07"), QString(), 1};
  QList<StockCountDraftItemRecord> items;
  items.reserve(lines.size());
  for (const StockCountItem& line : lines) items << stockCountDraftRecord(QStringLiteral("5"), line);
  return storage.saveDraft(std::move(draft), std::move(items));
}

QCoro::Task<void> benchFlagWhenDone(QCoro::Task<void> task, bool* done) {
  try {
    co_await std::move(task);
  } catch (const DatabaseError& error) {
    std::fprintf(stderr, "draft save failed: %s\n", qPrintable(error.message()));
  }
  *done = true;
}

void benchWait(QCoro::Task<void> task) {
  bool done = false;
  auto flagged = benchFlagWhenDone(std::move(task), &done);
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void benchBareInsert(QSqlDatabase& db, const QList<StockCountDraftItemRecord>& rows) {
  db.transaction();
  QSqlQuery replace(db);
  replace.prepare(QStringLiteral("INSERT OR REPLACE INTO stock_count_drafts (store_id, name, notes, updated_at) "
                                 "VALUES (?, ?, ?, ?)"));
  replace.addBindValue(QStringLiteral("5"));
  replace.addBindValue(QStringLiteral("Stock Count 2025-03-07"));
  replace.addBindValue(QString(""));
  replace.addBindValue(1);
  replace.exec();
  QSqlQuery remove(db);
  remove.prepare(QStringLiteral("DELETE FROM stock_count_draft_items WHERE store_id = ?"));
  remove.addBindValue(QStringLiteral("5"));
  remove.exec();
  QSqlQuery insert(db);
  insert.prepare(QStringLiteral("INSERT INTO stock_count_draft_items (store_id, variant_id, product_name, variant_name, "
                                "sku, system_quantity, counted_quantity, notes, is_counted, variant_json) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  for (const StockCountDraftItemRecord& row : rows) {
    insert.bindValue(0, row.storeId);
    insert.bindValue(1, row.variantId);
    insert.bindValue(2, row.productName.value_or(QString()));
    insert.bindValue(3, row.variantName.value_or(QString()));
    insert.bindValue(4, row.sku.value_or(QString()));
    insert.bindValue(5, row.systemQuantity);
    insert.bindValue(6, row.countedQuantity ? QVariant(*row.countedQuantity) : QVariant());
    insert.bindValue(7, row.notes ? QVariant(*row.notes) : QVariant());
    insert.bindValue(8, 1);
    insert.bindValue(9, row.variantJson);
    if (!insert.exec()) std::fprintf(stderr, "bare insert failed: %s\n", qPrintable(insert.lastError().text()));
  }
  db.commit();
}

double benchMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.size() % 2 ? values[values.size() / 2]
                           : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir folder;
  AppDatabase::resetForTesting(folder.path());
  AppDatabase::ensureInitialized();
  QList<StockCountItem> lines = benchLines();
  QList<StockCountDraftItemRecord> rows;
  for (const StockCountItem& line : lines) rows << stockCountDraftRecord(QStringLiteral("5"), line);

  QSqlDatabase bare = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_bare"));
  bare.setDatabaseName(folder.filePath(QStringLiteral("bare.db")));
  bare.open();
  QSqlQuery(bare).exec(QStringLiteral("CREATE TABLE stock_count_drafts (store_id TEXT PRIMARY KEY, name TEXT NOT NULL, "
                                      "notes TEXT NOT NULL, updated_at INTEGER NOT NULL)"));
  QSqlQuery(bare).exec(QStringLiteral("CREATE TABLE stock_count_draft_items (store_id TEXT NOT NULL, variant_id TEXT NOT NULL, "
                                      "product_name TEXT, variant_name TEXT, sku TEXT, system_quantity REAL NOT NULL, "
                                      "counted_quantity REAL, notes TEXT, is_counted INTEGER NOT NULL, "
                                      "variant_json TEXT NOT NULL, PRIMARY KEY (store_id, variant_id))"));

  StockCountDraftStorage storage;
  benchWait(benchAppSave(storage, lines, 0));  // the first open and schema, every variant written out once
  benchBareInsert(bare, rows);

  // The 1 ms ticker: the longest gap between two ticks while the saves run.
  QElapsedTimer tickClock;
  tickClock.start();
  qint64 lastTick = 0;
  qint64 longestGap = 0;
  int gapsOver5ms = 0;
  qint64 longestIdleGap = 0;  // the yardstick: the same ticker during the timer's pause
  int idleGapsOver5ms = 0;
  bool saving = false;
  bool pausing = false;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = tickClock.nsecsElapsed();
    if (saving && lastTick) {
      longestGap = std::max(longestGap, now - lastTick);
      if (now - lastTick > 5'000'000) ++gapsOver5ms;
    } else if (pausing && lastTick) {
      longestIdleGap = std::max(longestIdleGap, now - lastTick);
      if (now - lastTick > 5'000'000) ++idleGapsOver5ms;
    }
    lastTick = now;
  });
  ticker.start(1);

  std::vector<double> appTimes;    // on the UI thread
  std::vector<double> savedTimes;  // until the save is reported committed
  std::vector<double> bareTimes;
  for (int round = 0; round < kRounds; ++round) {
    // The debounced save: the timer's pause, then the save it runs.
    QElapsedTimer clock;
    bool fired = false;
    bool saved = false;
    std::optional<QCoro::Task<void>> flagged;
    pausing = true;
    QTimer::singleShot(timings().stockCountDraftSave, [&] {
      pausing = false;
      saving = true;
      clock.start();
      auto task = benchAppSave(storage, lines, round + 1);
      appTimes.push_back(clock.nsecsElapsed() / 1e6);
      flagged.emplace(benchFlagWhenDone(std::move(task), &saved));
      fired = true;
    });
    while (!fired || !saved) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    savedTimes.push_back(clock.nsecsElapsed() / 1e6);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();  // the tick after the save
    saving = false;
    clock.start();
    benchBareInsert(bare, rows);
    bareTimes.push_back(clock.nsecsElapsed() / 1e6);
  }
  // Where the save's time goes: the draft rows, then the write; and the rows of 1,000 lines
  // whose variants are all new (a draft just restored and refreshed).
  std::vector<double> freshTimes;
  for (int round = 0; round < 5; ++round) {
    QList<StockCountItem> fresh = benchLines();
    QElapsedTimer clock;
    clock.start();
    for (const StockCountItem& line : fresh) (void)stockCountDraftRecord(QStringLiteral("5"), line);
    freshTimes.push_back(clock.nsecsElapsed() / 1e6);
  }
  std::printf("draft rows of 1,000 new variants: median %.2f ms\n", benchMedian(freshTimes));
  std::vector<double> rowTimes;
  std::vector<double> writeTimes;
  for (int round = 0; round < kRounds; ++round) {
    QElapsedTimer clock;
    clock.start();
    QList<StockCountDraftItemRecord> built;
    built.reserve(lines.size());
    for (const StockCountItem& line : lines) built << stockCountDraftRecord(QStringLiteral("5"), line);
    rowTimes.push_back(clock.nsecsElapsed() / 1e6);
    clock.start();
    benchWait(storage.saveDraft({QStringLiteral("5"), QStringLiteral("Stock Count 2025-03-07"), QString(), 1}, built));
    writeTimes.push_back(clock.nsecsElapsed() / 1e6);
  }
  std::printf("of which: draft rows %.2f ms, saveDraft to committed %.2f ms (medians)\n", benchMedian(rowTimes),
              benchMedian(writeTimes));
  const double appMedian = benchMedian(appTimes);
  const double savedMedian = benchMedian(savedTimes);
  const double bareMedian = benchMedian(bareTimes);
  std::printf("draft save of %d lines: UI thread median %.2f ms, reported saved after median %.2f ms "
              "(after the %lld ms pause)\n",
              kLines, appMedian, savedMedian, static_cast<long long>(timings().stockCountDraftSave.count()));
  std::printf("bare QSqlQuery insert:  median %.2f ms\n", bareMedian);
  std::printf("saved / bare %.2fx (target 1.5x); longest gap between 1 ms ticks during a save %.2f ms "
              "(%d gaps over 5 ms in %d saves)\n",
              savedMedian / bareMedian, longestGap / 1e6, gapsOver5ms, kRounds);
  std::printf("the same ticker while idle (the pauses): longest gap %.2f ms, %d gaps over 5 ms\n",
              longestIdleGap / 1e6, idleGapsOver5ms);
  return 0;
}
