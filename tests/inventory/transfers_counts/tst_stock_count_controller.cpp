// The stock count controller against the fake server with drafts in a temporary folder: saves
// coalesced over the draft timer (one test at the real 350 ms), a save that waits for a locked
// file without holding up the UI thread, the last of many saves on disk when it is reported, a
// change just before closing still written, no draft brought back after it was removed, a failed
// save shown, the draft read back in name order with the catalogue leaving counted variants out,
// the variant reads one at a time, the reload on resume, the submit body, and a submit the
// server accepted whose draft cannot be removed.
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/inventory/stock_count/stock_count_draft_storage.h"
#include "screens/admin/inventory/stock_count/stock_count_controller.h"
#include "stock_ops_test_env.h"
#include "foundation/storage/storage_test_support.h"
#include "support/await_task.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;
using tavoro::test::Probe;

namespace {

StockCountDraftItemRecord countCtlRow(const QString& id, const QString& name, double counted) {
  StockCountDraftItemRecord row;
  row.storeId = QStringLiteral("5");
  row.variantId = id;
  row.variantName = name;
  row.productName = QStringLiteral("Product ") + id;
  row.systemQuantity = 4;
  row.countedQuantity = counted;
  row.isCounted = true;
  row.variantJson = QString::fromStdString(stockOpsVariant(id.toInt(), name.toStdString(), 4).dump());
  return row;
}

QStringList countCtlKeys(const QList<StockCountItem>& lines) {
  QStringList keys;
  for (const StockCountItem& line : lines) keys << line.variantId();
  return keys;
}

}  // namespace

class TestStockCountController : public StockOpsTest {
  Q_OBJECT

 private:
  std::unique_ptr<QObject> _context;
  std::unique_ptr<StockCountController> _ctrl;

  void startController() {
    _ctrl = std::make_unique<StockCountController>();
    auto outcome = awaitTask(_ctrl->init(QPointer<QObject>(_context.get())));
    QVERIFY(outcome.finished);
  }

  QList<StockCountDraftItemRecord> storedRows() {
    StockCountDraftStorage storage;
    auto rows = awaitTask(storage.getCountedItems(QStringLiteral("5")));
    return rows.value.value_or(QList<StockCountDraftItemRecord>());
  }

  QString draftFile() const { return _env->folder.filePath(QStringLiteral("databases/stock_count_drafts.db")); }

  // The draft as another process reads it from the file.
  QVariant onDisk(const char* sql) {
    Probe probe(draftFile());
    return probe.scalar(QString::fromLatin1(sql));
  }

  void shortenDraftSave(int ms) {
    Timings t = timings();
    t.stockCountDraftSave = Milliseconds(ms);
    _timings = std::make_unique<TimingsOverride>(t);
  }

 private slots:
  void init() {
    QVERIFY(startStockOpsEnv());
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    _ctrl.reset();
    _context.reset();
    stopStockOpsEnv();
  }

  // Two changes 200 ms apart make one save, 350 ms after the second.
  void changesCoalesceAtTheRealDelay() {
    QCOMPARE(timings().stockCountDraftSave, Milliseconds(350));
    startController();
    QSignalSpy saves(_ctrl.get(), &StockCountController::draftPersisted);
    QTRY_COMPARE_WITH_TIMEOUT(saves.size(), 1, 2000);  // the save the start schedules
    saves.clear();
    QElapsedTimer clock;
    clock.start();
    _ctrl->countVariant(Variant::fromJson(stockOpsVariant(12, "Large", 10, 3)));
    QTest::qWait(200);
    _ctrl->updateName(QStringLiteral("Shelf A"));
    QTest::qWait(300);
    QCOMPARE(saves.size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(saves.size(), 1, 1000);
    QVERIFY(clock.elapsed() >= 200 + 350);
    QTest::qWait(450);
    QCOMPARE(saves.size(), 1);
    QVERIFY(saves.first().first().toBool());
    StockCountDraftStorage storage;
    const auto draft = awaitTask(storage.getDraft(QStringLiteral("5")));
    QCOMPARE(draft.value->value().name, QStringLiteral("Shelf A"));
    QCOMPARE(countCtlKeys({stockCountItemFromDraftRecord(storedRows().first())}), QStringList{"12"});
  }

  void aChangeJustBeforeClosingIsWritten() {
    shortenDraftSave(5000);
    startController();
    _ctrl->countVariant(Variant::fromJson(stockOpsVariant(12, "Large", 10, 3)));
    _ctrl->updateNotes(QStringLiteral("back shelf"));
    QVERIFY(_ctrl->isPersistPending());
    QVERIFY(storedRows().isEmpty());
    _ctrl->onClose();
    _ctrl.reset();
    // What the application's end runs: the write handed over at the close reaches the file
    // without the event loop turning again.
    StockCountDraftStorage::stopWriter();
    QCOMPARE(onDisk("SELECT counted_quantity FROM stock_count_draft_items WHERE store_id = '5'").toDouble(), 7.0);
    const QList<StockCountDraftItemRecord> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(*rows.first().countedQuantity, 7.0);
    StockCountDraftStorage storage;
    QCOMPARE(awaitTask(storage.getDraft(QStringLiteral("5"))).value->value().notes, QStringLiteral("back shelf"));
  }

  // A save that has to wait for the file (another connection holds it) waits on the drafts
  // thread: the call returns at once, the UI thread keeps ticking, nothing is reported saved
  // until the file is free, and then the edit is in the file.
  void aSaveWaitingForTheFileDoesNotHoldTheUiThread() {
    startController();
    awaitTask(_ctrl->persistDraftNow());
    auto lock = std::make_unique<Probe>(draftFile());
    QVERIFY2(lock->exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(lock->lastError));
    QSignalSpy saves(_ctrl.get(), &StockCountController::draftPersisted);
    _ctrl->countVariant(Variant::fromJson(stockOpsVariant(12, "Large", 10, 3)));
    _ctrl->updateCountedItem(QStringLiteral("12"), 9.5, std::nullopt);

    QElapsedTimer call;
    call.start();
    auto saving = _ctrl->persistDraftNow();
    QVERIFY2(call.elapsed() < 1000, qPrintable(QString::number(call.elapsed())));
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    QTest::qWait(400);
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QCOMPARE(saves.size(), 0);

    lock.reset();  // the file is free
    auto saved = awaitTask(std::move(saving));
    QVERIFY(saved.finished);
    QCOMPARE(saves.size(), 1);
    QVERIFY(saves.first().first().toBool());
    QCOMPARE(onDisk("SELECT counted_quantity FROM stock_count_draft_items WHERE variant_id = '12'").toDouble(), 9.5);
  }

  // Twenty edits of a 1,000-line count saved back to back: when the last save is reported, a
  // fresh connection reads that edit; no save failed and each line is there once.
  void theLastOfManySavesIsOnDiskWhenReported() {
    startController();
    for (int id = 1; id <= 1000; ++id) {
      _ctrl->countVariant(Variant::fromJson(stockOpsVariant(id, "V" + std::to_string(id), 40, 2)));
    }
    QSignalSpy saves(_ctrl.get(), &StockCountController::draftPersisted);
    QVariant lastOnDisk;
    connect(_ctrl.get(), &StockCountController::draftPersisted, this, [&](bool) {
      if (saves.size() == 20) lastOnDisk = onDisk("SELECT counted_quantity FROM stock_count_draft_items WHERE variant_id = '500'");
    });
    for (int edit = 1; edit <= 20; ++edit) {
      _ctrl->updateCountedItem(QStringLiteral("500"), edit, std::nullopt);
      runDetached(_ctrl->persistDraftNow(), QStringLiteral("saving"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(saves.size(), 20, 20000);
    for (const QList<QVariant>& save : saves) QVERIFY(save.first().toBool());
    QCOMPARE(lastOnDisk.toDouble(), 20.0);
    QCOMPARE(onDisk("SELECT COUNT(DISTINCT variant_id) FROM stock_count_draft_items").toInt(), 1000);
  }

  // A save still on its way when the server accepts the count lands before the removal.
  void anAcceptedCountRemovesTheDraftBehindASaveInFlight() {
    startController();
    awaitTask(_ctrl->persistDraftNow());
    _ctrl->countVariant(Variant::fromJson(stockOpsVariant(12, "Large", 10, 3)));
    auto lock = std::make_unique<Probe>(draftFile());
    QVERIFY(lock->exec(QStringLiteral("BEGIN EXCLUSIVE")));
    runDetached(_ctrl->persistDraftNow(), QStringLiteral("saving"));
    _server->on("POST", "/admin/5/inventory/stock-count").reply(201, Json{{"message", "Count saved"}});
    auto submitting = _ctrl->submit(QPointer<QObject>(_context.get()));
    QTRY_COMPARE(_server->hits("POST", "/admin/5/inventory/stock-count"), 1);
    QTest::qWait(100);  // the answer is in: the removal waits behind the save
    lock.reset();  // the file is free: the save, then the removal
    auto sent = awaitTask(std::move(submitting));
    QVERIFY(sent.finished);
    QVERIFY(!sent.error);
    StockCountDraftStorage::waitForWrites();
    QCOMPARE(onDisk("SELECT COUNT(*) FROM stock_count_drafts").toInt(), 0);
    QCOMPARE(onDisk("SELECT COUNT(*) FROM stock_count_draft_items").toInt(), 0);
  }

  // Sign-out (or another store picked) removes every draft while an edit waits for its timer;
  // the page closing afterwards does not write the old count back.
  void aPageClosingAfterTheDraftsWereRemovedLeavesNone() {
    shortenDraftSave(5000);
    startController();
    _ctrl->countVariant(Variant::fromJson(stockOpsVariant(12, "Large", 10, 3)));
    QVERIFY(_ctrl->isPersistPending());
    StockCountDraftStorage signOut;
    QVERIFY(awaitTask(signOut.clearAll()).finished);
    _ctrl->onClose();
    StockCountDraftStorage::waitForWrites();
    QCOMPARE(onDisk("SELECT COUNT(*) FROM stock_count_drafts").toInt(), 0);
    QCOMPARE(onDisk("SELECT COUNT(*) FROM stock_count_draft_items").toInt(), 0);
  }

  // A save the file refuses is shown, and reported as not written.
  void aFailedSaveIsShown() {
    startController();
    awaitTask(_ctrl->persistDraftNow());
    {
      Probe side(draftFile());
      QVERIFY2(side.exec(QStringLiteral("CREATE TRIGGER full_disk BEFORE INSERT ON stock_count_draft_items "
                                        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")),
               qPrintable(side.lastError));
    }
    QSignalSpy saves(_ctrl.get(), &StockCountController::draftPersisted);
    _ctrl->countVariant(Variant::fromJson(stockOpsVariant(12, "Large", 10, 3)));
    awaitTask(_ctrl->persistDraftNow());
    QCOMPARE(saves.size(), 1);
    QVERIFY(!saves.first().first().toBool());
    const QStringList shown = shownToasts().filter(QStringLiteral("The stock count draft could not be saved: "));
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QStringLiteral("disk is full")), qPrintable(shown.first()));
  }

  // The draft comes back by variant name with its name and notes; the catalogue leaves the
  // counted variants out; a broken row is skipped; each counted line is read once, one at a time.
  void restoresTheDraftAndReadsVariantsOneAtATime() {
    StockCountDraftStorage storage;
    StockCountDraftItemRecord broken = countCtlRow(QStringLiteral("30"), QStringLiteral("Broken"), 1);
    broken.variantJson = QStringLiteral(R"({"id":30,"name":{"x":1}})");
    awaitTask(storage.saveDraft({QStringLiteral("5"), QStringLiteral("Count A"), QStringLiteral("Aisle 3"), 1},
                                {countCtlRow(QStringLiteral("21"), QStringLiteral("Zinc"), 2),
                                 countCtlRow(QStringLiteral("22"), QStringLiteral("Apple"), 5), broken}));
    _server->on("POST", "/admin/5/inventory/products/search")
        .reply(200, stockOpsPage(Json::array({stockOpsVariant(21, "Zinc", 9), stockOpsVariant(40, "Other", 3)})));
    _server->on("GET", "/admin/5/inventory/products/22")
        .reply(200, Json{{"data", stockOpsVariant(22, "Apple", 11, 1)}})
        .delay(std::chrono::milliseconds(150));
    _server->on("GET", "/admin/5/inventory/products/21")
        .reply(200, Json{{"data", stockOpsVariant(21, "Zinc", 9)}})
        .delay(std::chrono::milliseconds(150));
    _ctrl = std::make_unique<StockCountController>();
    auto start = _ctrl->init(QPointer<QObject>(_context.get()));
    QVERIFY(_server->waitForRequests(4));
    // The first variant read is under way; the second waits for its answer.
    QTest::qWait(60);
    QCOMPARE(_server->hits("GET", "/admin/5/inventory/products/22") + _server->hits("GET", "/admin/5/inventory/products/21"), 1);
    auto done = awaitTask(std::move(start));
    QVERIFY(done.finished);
    QCOMPARE(_ctrl->name(), QStringLiteral("Count A"));
    QCOMPARE(_ctrl->notes(), QStringLiteral("Aisle 3"));
    QCOMPARE(countCtlKeys(_ctrl->countedItems()), (QStringList{"22", "21"}));
    QCOMPARE(countCtlKeys(_ctrl->toCountItems()), QStringList{"40"});
    QCOMPARE(requestLines().filter(QStringLiteral("GET /admin/5/inventory/products/")),
             (QStringList{"GET /admin/5/inventory/products/22", "GET /admin/5/inventory/products/21"}));
    QCOMPARE(_ctrl->countedItems().first().systemQuantity(), 10.0);  // the fresh variant
    QCOMPARE(*_ctrl->countedItems().first().countedQuantity, 5.0);   // the count stays
  }

  void withoutAStoreNothingIsAsked() {
    stopStockOpsEnv();
    QVERIFY(startStockOpsEnv(false));
    startController();
    QCOMPARE(_ctrl->errorMessage().value_or(QString()), QStringLiteral("No store selected"));
    QVERIFY(_server->requests().isEmpty());
    auto resumed = awaitTask(_ctrl->reloadOnResume());
    QVERIFY(resumed.finished);
    QVERIFY(_server->requests().isEmpty());
  }

  void submitSendsTheCountAndRemovesTheDraft() {
    startController();
    QCOMPARE(_ctrl->name(), QStringLiteral("Stock Count ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    _ctrl->updateName(QStringLiteral("  "));
    auto blank = awaitTask(_ctrl->submit(QPointer<QObject>(_context.get())));
    QCOMPARE(thrownMessage(blank.error), QStringLiteral("Name is required"));
    _ctrl->updateName(QStringLiteral("Count B"));
    auto empty = awaitTask(_ctrl->submit(QPointer<QObject>(_context.get())));
    QCOMPARE(thrownMessage(empty.error), QStringLiteral("Please count at least one item"));
    _ctrl->countVariant(Variant::fromJson(stockOpsVariant(12, "Large", 10, 3)));
    _ctrl->markItemCounted(QStringLiteral("12"), 9.5, QStringLiteral(" top "));
    awaitTask(_ctrl->persistDraftNow());
    QCOMPARE(storedRows().size(), 1);
    _server->on("POST", "/admin/5/inventory/stock-count").reply(201, Json{{"message", "Count saved"}});
    auto sent = awaitTask(_ctrl->submit(QPointer<QObject>(_context.get())));
    QVERIFY(!sent.error);
    QCOMPARE(QString::fromUtf8(_server->lastRequest().body),
             QStringLiteral(R"({"name":"Count B","items":[{"variant_id":12,"counted_quantity":10,"notes":"top"}]})"));
    QVERIFY(storedRows().isEmpty());
    _ctrl->updateNotes(QStringLiteral("after"));
    QVERIFY(!_ctrl->isPersistPending());  // nothing is saved after the count went
  }

  // The server accepted the count but the draft cannot be removed: the submit succeeds.
  void aFailingClearStillSucceeds() {
    startController();
    _ctrl->countVariant(Variant::fromJson(stockOpsVariant(12, "Large", 10, 3)));
    awaitTask(_ctrl->persistDraftNow());
    {
      QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count_ctl_side"));
      side.setDatabaseName(_env->folder.filePath(QStringLiteral("databases/stock_count_drafts.db")));
      QVERIFY(side.open());
      QSqlQuery query(side);
      QVERIFY2(query.exec(QStringLiteral("CREATE TRIGGER keep_items BEFORE DELETE ON stock_count_draft_items "
                                         "BEGIN SELECT RAISE(ABORT, 'locked'); END")),
               qPrintable(query.lastError().text()));
      side.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count_ctl_side"));
    _server->on("POST", "/admin/5/inventory/stock-count").reply(201, Json{{"message", "Count saved"}});
    auto sent = awaitTask(_ctrl->submit(QPointer<QObject>(_context.get())));
    QVERIFY(sent.finished);
    QVERIFY(!sent.error);
    QVERIFY(!_ctrl->isSubmitting());
    QCOMPARE(_server->hits("POST", "/admin/5/inventory/stock-count"), 1);
  }

  void refusedCountKeepsEverything() {
    startController();
    _ctrl->countVariant(Variant::fromJson(stockOpsVariant(0, "Zero id", 10)));
    auto invalid = awaitTask(_ctrl->submit(QPointer<QObject>(_context.get())));
    QCOMPARE(thrownMessage(invalid.error), QStringLiteral("Invalid variant ID"));
    QVERIFY(!_ctrl->isSubmitting());
    awaitTask(_ctrl->moveItemBackToCount(QStringLiteral("0")));
    _ctrl->countVariant(Variant::fromJson(stockOpsVariant(12, "Large", 10, 3)));
    _server->on("POST", "/admin/5/inventory/stock-count").reply(422, Json{{"message", "Count closed"}});
    auto refused = awaitTask(_ctrl->submit(QPointer<QObject>(_context.get())));
    QCOMPARE(thrownMessage(refused.error), QStringLiteral("Count closed"));
    QCOMPARE(_ctrl->countedItems().size(), 1);
  }

  // Counting, replacing and moving back: the catalogue loses and regains the variants.
  void countingMovesVariantsBetweenTheLists() {
    _server->on("POST", "/admin/5/inventory/products/search")
        .reply(200, stockOpsPage(Json::array({stockOpsVariant(1, "A", 5), stockOpsVariant(2, "B", 6)})));
    startController();
    QCOMPARE(countCtlKeys(_ctrl->toCountItems()), (QStringList{"1", "2"}));
    _ctrl->markItemCounted(QStringLiteral("1"), 3, std::nullopt);
    QCOMPARE(countCtlKeys(_ctrl->toCountItems()), QStringList{"2"});
    QCOMPARE(_ctrl->linesWithVariance(), 1);
    awaitTask(_ctrl->replaceCountedItem(QStringLiteral("1"), Variant::fromJson(stockOpsVariant(2, "B", 6))));
    QCOMPARE(countCtlKeys(_ctrl->countedItems()), QStringList{"2"});
    QCOMPARE(*_ctrl->countedItems().first().countedQuantity, 6.0);
    QCOMPARE(countCtlKeys(_ctrl->toCountItems()), QStringList{"1"});
    _ctrl->updateCountedItem(QStringLiteral("2"), 6, QStringLiteral("n"));
    _ctrl->updateCountedItem(QStringLiteral("2"), 7, std::nullopt);
    QCOMPARE(_ctrl->countedItems().first().notes.value_or(QString()), QStringLiteral("n"));
    awaitTask(_ctrl->moveItemBackToCount(QStringLiteral("2")));
    QVERIFY(_ctrl->countedItems().isEmpty());
    QCOMPARE(countCtlKeys(_ctrl->toCountItems()), (QStringList{"1", "2"}));
  }
};

TAVORO_TEST_MAIN(TestStockCountController)
#include "tst_stock_count_controller.moc"
