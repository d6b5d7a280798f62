// The transfer and withdrawal controllers against the fake server: the storages and the
// destination rules, the title, the checks in their order, the posted bodies, a refused request
// keeping everything, and line changes.
#include <QTest>

#include "screens/admin/inventory/transfer/transfer_controller.h"
#include "screens/admin/inventory/withdraw/withdraw_controller.h"
#include "stock_ops_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Lists the ids as text in the order of the storages, so the comparisons below cover the order
// too.
QStringList moveCtlIds(const QList<InventoryStorageOption>& storages) {
  QStringList ids;
  for (const InventoryStorageOption& storage : storages) ids << storage.id.toText();
  return ids;
}

// A variant that can be entered in boxes: unit 9 (Box) holds 12 of unit 1 (Piece). A line of 3
// boxes therefore stands for 36 pieces.
Variant moveCtlBoxed(int id) {
  Json json = stockOpsVariant(id, "Large", 40);
  json["variant_units"] = Json::array({Json{{"id", 40},
                                            {"unit_conversion", Json{{"id", 3},
                                                                     {"unit", Json{{"id", 9}, {"name", "Box"}}},
                                                                     {"conversion_unit", Json{{"id", 1}, {"name", "Piece"}}},
                                                                     {"conversion_quantity", 12}}}}});
  return Variant::fromJson(json);
}

}  // namespace

class TestStockMoveControllers : public StockOpsTest {
  Q_OBJECT

 private:
  // The controllers' calls take this object through a QPointer, which turns null by itself when
  // the object is destroyed. It is made anew for each test.
  std::unique_ptr<QObject> _context;

 private slots:
  void init() {
    QVERIFY(startStockOpsEnv());
    _context = std::make_unique<QObject>();
  }
  void cleanup() {
    _context.reset();
    stopStockOpsEnv();
  }

  void theOwnStorageIsNeverADestination() {
    TransferController ctrl;
    // Chosen before init, when the storages are not loaded yet. The choice is accepted at this
    // point and shown in the title; loading the storages is what removes it.
    ctrl.updateToStorage(InventoryStorageOption::fromJson(Json{{"id", 1}, {"name", "Own shelf"}}));
    QCOMPARE(ctrl.title(), QStringLiteral("Own shelf"));
    awaitTask(ctrl.init(QPointer<QObject>(_context.get())));
    QVERIFY(!ctrl.errorMessage());
    // One search serves both lists: storages() keeps the own storage 1, while
    // destinationStorages() offers the same list without it.
    QCOMPARE(_server->hits("POST", "/admin/5/inventory/storages/search"), 1);
    QCOMPARE(moveCtlIds(ctrl.storages()), (QStringList{"1", "7"}));
    QCOMPARE(moveCtlIds(ctrl.destinationStorages()), QStringList{"7"});
    QVERIFY(!ctrl.toStorage());  // the own storage was cleared when the storages loaded
    QCOMPARE(ctrl.title(), QStringLiteral("Transfer"));
    // A name of blanks counts as no name, so the title falls back to a fixed text instead of
    // showing an empty heading.
    ctrl.updateToStorage(InventoryStorageOption::fromJson(Json{{"id", 7}, {"name", "  "}}));
    QCOMPARE(ctrl.title(), QStringLiteral("Unnamed storage"));
    // Without an own storage every storage is offered.
    QCOMPARE(moveCtlIds(TransferController::destinationStoragesFor(ctrl.storages(), std::nullopt)), (QStringList{"1", "7"}));
  }

  // The destination is checked before the lines. The first submit lacks both and must report the
  // destination; the second has one and must report the missing lines.
  void transferChecksInOrderThenSends() {
    TransferController ctrl;
    awaitTask(ctrl.init(QPointer<QObject>(_context.get())));
    auto noDestination = awaitTask(ctrl.submit(QPointer<QObject>(_context.get())));
    QCOMPARE(thrownMessage(noDestination.error), QStringLiteral("Destination storage is required"));
    ctrl.updateToStorage(ctrl.destinationStorages().first());
    auto noLines = awaitTask(ctrl.submit(QPointer<QObject>(_context.get())));
    QCOMPARE(thrownMessage(noLines.error), QStringLiteral("Please add at least one item"));
    // The notes here and below have blanks around them, which must be gone in the posted body.
    ctrl.addOrUpdateItem(moveCtlBoxed(12), 3, QStringLiteral(" fragile "),
                         {.unitId = Id::ofInteger(9), .baseUnitId = Id::ofInteger(1), .unitLabel = QStringLiteral("Box"),
                          .baseUnitLabel = QStringLiteral("Piece"), .variantUnits = *moveCtlBoxed(12).variantUnits});
    ctrl.updateNotes(QStringLiteral(" move "));
    _server->on("POST", "/admin/5/inventory/products/transfer").reply(200, Json{{"message", "Transferred"}});
    auto sent = awaitTask(ctrl.submit(QPointer<QObject>(_context.get())));
    QVERIFY(!sent.error);
    // Compared as text, so the order of the keys counts as well. The 3 boxes are sent as entered
    // with their unit, and again as 3 x 12 = 36 in stock_quantity. The storage id is a text, while
    // the variant and unit ids are integers.
    QCOMPARE(QString::fromUtf8(_server->lastRequest().body),
             QStringLiteral(R"({"to_storage_id":"7","items":[{"variant_id":12,"quantity":3,"stock_quantity":36,)"
                            R"("unit_id":9,"notes":"fragile"}],"notes":"move"})"));
    QVERIFY(_toasts.contains(QStringLiteral("Transferred")));
    // The flag must be released after a submit, as a screen that reads it would otherwise stay
    // busy.
    QVERIFY(!ctrl.isSubmitting());
  }

  void withdrawalChecksTheReasonFirst() {
    WithdrawController ctrl;
    awaitTask(ctrl.init(QPointer<QObject>(_context.get())));
    // With a valid line present, the blank reason is the one thing left that can stop the submit.
    ctrl.addOrUpdateItem(moveCtlBoxed(12), 2, std::nullopt,
                         {.unitId = Id::ofInteger(9), .baseUnitId = Id::ofInteger(1), .variantUnits = *moveCtlBoxed(12).variantUnits});
    ctrl.updateReason(QStringLiteral("   "));
    auto blank = awaitTask(ctrl.submit(QPointer<QObject>(_context.get())));
    QCOMPARE(thrownMessage(blank.error), QStringLiteral("Reason is required"));
    // The refusal comes from the controller's own check, before a request is made.
    QCOMPARE(_server->hits("POST", "/admin/5/inventory/products/stock-out"), 0);
    ctrl.updateReason(QStringLiteral("Damaged"));
    _server->on("POST", "/admin/5/inventory/products/stock-out").reply(422, Json{{"message", "Not enough stock"}});
    auto refused = awaitTask(ctrl.submit(QPointer<QObject>(_context.get())));
    // The server's message becomes the message of the error, so the user learns the real cause.
    QCOMPARE(thrownMessage(refused.error), QStringLiteral("Not enough stock"));
    // Lines and reason survive the refusal, so the user can correct the input and submit again.
    QCOMPARE(ctrl.lines().size(), 1);
    QCOMPARE(ctrl.reason(), QStringLiteral("Damaged"));
    // Unlike a transfer, a withdrawal sends one quantity, already converted: 2 boxes x 12 = 24
    // pieces, without a unit.
    QCOMPARE(QString::fromUtf8(_server->lastRequest().body),
             QStringLiteral(R"({"reason":"Damaged","items":[{"variant_id":12,"quantity":24}]})"));
  }

  void lineChanges() {
    // The reply must be registered before init, because init loads the catalog that the next
    // checks count.
    _server->on("POST", "/admin/5/inventory/products/search")
        .reply(200, stockOpsPage(Json::array({stockOpsVariant(1, "A", 5), stockOpsVariant(2, "B", 6)})));
    WithdrawController ctrl;
    awaitTask(ctrl.init(QPointer<QObject>(_context.get())));
    QCOMPARE(ctrl.catalogItems().size(), 2);
    ctrl.addOrUpdateItem(Variant::fromJson(stockOpsVariant(1, "A", 5)), 1, QStringLiteral("n"),
                         {.unitId = Id::ofInteger(9), .unitLabel = QStringLiteral("Box")});
    // A variant that has a line is left out of the catalog, so 2 entries become 1 and the variant
    // cannot be added a second time from there.
    QCOMPARE(ctrl.catalogItems().size(), 1);
    QVERIFY(ctrl.catalogVariantById(QStringLiteral("1")));  // from the line
    ctrl.updateItem(QStringLiteral("1"), 4, QStringLiteral("  "));
    QVERIFY(!ctrl.lines().first().notes);                   // blank notes clear
    QCOMPARE(ctrl.lines().first().unitLabel.value_or(QString()), QStringLiteral("Box"));  // units kept
    // Replacing keeps the line and its quantity of 4 but swaps the variant, so the line must from
    // now on be addressed by the new id "2".
    awaitTask(ctrl.replaceItem(QStringLiteral("1"), Variant::fromJson(stockOpsVariant(2, "B", 6))));
    QCOMPARE(ctrl.lines().first().variantId(), QStringLiteral("2"));
    QCOMPARE(ctrl.lines().first().quantity, 4.0);
    QVERIFY(ctrl.lines().first().unitId.isNone());          // a new variant starts without units
    awaitTask(ctrl.removeItem(QStringLiteral("2")));
    QVERIFY(ctrl.lines().isEmpty());
    // With the line gone, both variants are offered again, including variant 1, which had left the
    // list first.
    QCOMPARE(ctrl.catalogItems().size(), 2);
  }
};

TAVORO_TEST_MAIN(TestStockMoveControllers)
#include "tst_stock_move_controllers.moc"
