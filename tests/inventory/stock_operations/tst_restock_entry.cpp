// How a restock starts: the entry choices by role, store module and layout (table), and the
// purchase-order picker against the fake server (the search body, a tap picks, the order's read,
// nothing left to receive, lines that cannot be matched).
#include "screens/admin/inventory/restock/restock_entry_sheet.h"
#include "screens/admin/inventory/restock/restock_purchase_order_picker.h"
#include "shared/models/auth_models.h"
#include "inventory/stock_operations/stock_operations_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/choice_sheet.h"
#include "widgets/shared/forms/search_picker_body.h"

#include <QAbstractButton>
#include <QListView>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 55 is the id the search replies below give their only order, so the read reaches this route
// only when the picker builds its path from the tapped row.
const QByteArray kEntryOrderPath = "/admin/5/inventory/restock-orders/55";

// The id, reference and supplier are fixed and only the lines vary, so a test shapes what is left
// to receive through the items alone.
Json entryOrderJson(const Json& items) {
  return Json{{"data", Json{{"purchase_order", Json{{"id", 55}, {"reference", "PO-55"},
                                                   {"supplier", Json{{"id", 3}, {"name", "Acme"}}}, {"items", items}}}}}};
}

// Without a variant the key is left out of the line altogether, not sent as null.
Json entryOrderLine(int id, int ordered, int received, std::optional<int> variant) {
  Json line{{"id", id}, {"ordered_quantity", ordered}, {"received_quantity", received}, {"cost_price", 12}};
  if (variant) line["variant"] = stockOpVariantJson(*variant);
  return line;
}

// Opens the picker, waits for its first search's rows, taps the first and awaits the outcome.
std::optional<RestockPurchaseOrderDetails> entryPickFirst(StockOpEnv& env, OverlayTestWindow& window, bool* ok) {
  *ok = false;
  // The task writes its result through this address, so the outcome has to outlive the task and is
  // declared before it.
  TaskOutcome<std::optional<RestockPurchaseOrderDetails>> outcome;
  auto run = captureTask(RestockPurchaseOrderPicker::pick(window.window.get()), &outcome);
  SearchPickerBody* body = nullptr;
  // Each poll looks the picker up again, because it may not exist yet; the null check comes first,
  // so the model is read only once there is one. Waiting for a row makes index 0 below valid.
  if (!QTest::qWaitFor([&] { return (body = window.window->findChild<SearchPickerBody*>()) && body->model()->entryCount() > 0; },
                       5000)) {
    // ok is still false here, which tells a timeout from a pick that properly ended with no order.
    return std::nullopt;
  }
  QListView* view = body->listView();
  // visualRect is in viewport coordinates, so the click goes to the viewport and not to the view
  // itself.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(body->model()->index(0)).center());
  if (!QTest::qWaitFor([&] { return outcome.finished; }, 5000) || outcome.error) return std::nullopt;
  Q_UNUSED(env);
  *ok = true;
  // The outer optional is the task's result and the inner one the picked order; an empty inner
  // value is a valid answer, returned with ok true.
  return *outcome.value;
}

}  // namespace

class TstRestockEntry : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before entryChoices and then runs that test once for each row, with fresh
  // locals every time.
  void entryChoices_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QString>("label");  // the company's name for purchase orders, "" for none
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("orders");  // the third title, "" when not offered
    QTest::addColumn<QString>("scan");
    const QString upload = QStringLiteral("Upload a receipt or invoice and check the result");
    const QString photo = QStringLiteral("Photograph a receipt or invoice and check the result");
    const QSize desktop(1366, 768);
    const QSize phone(390, 844);
    QTest::newRow("manager, module") << "manager" << QStringList{"purchase_orders"} << "" << desktop
                                     << "Choose from Purchase Orders" << upload;
    // The spaces around the label are deliberate: the expected title holds it trimmed.
    QTest::newRow("manager, company label") << "manager" << QStringList{"purchase_orders"} << "  Supplier Orders " << desktop
                                            << "Choose from Supplier Orders" << upload;
    // An empty orders text means the tile must be absent, here because purchase_orders is not
    // among the modules.
    QTest::newRow("manager without the module") << "manager" << QStringList{"inventory"} << "" << desktop << "" << upload;
    QTest::newRow("clerk on a phone") << "Inventory Clerk" << QStringList{"purchase_orders"} << "" << phone
                                      << "Choose from Purchase Orders" << photo;
    // An empty module list still offers purchase orders to an admin, unlike the manager row above
    // whose list lacks the module.
    QTest::newRow("admin, every module") << "admin" << QStringList{} << "" << phone << "Choose from Purchase Orders" << photo;
    // For the cashier and the super admin the module is on and the tile is still absent, so the
    // role alone decides these two rows.
    QTest::newRow("cashier") << "cashier" << QStringList{"purchase_orders"} << "" << desktop << "" << upload;
    QTest::newRow("super admin") << "super admin" << QStringList{"purchase_orders"} << "" << desktop << "" << upload;
  }
  void entryChoices() {
    QFETCH(QString, role);
    QFETCH(QStringList, modules);
    QFETCH(QString, label);
    QFETCH(QSize, size);
    QFETCH(QString, orders);
    QFETCH(QString, scan);
    StockOpEnv env(role, modules);
    // Rows without a label skip this, which leaves the tile its default "Purchase Orders" wording.
    if (!label.isEmpty()) {
      AuthStoreOption option;
      // The row's own modules are repeated beside the label, so only the name differs from the
      // plain manager row.
      option.effectiveModules = modules;
      option.moduleLabels.insert(QStringLiteral("purchase_orders"), label);
      env.auth->auth().applyModulesFromStoreOption(option, false);
    }
    OverlayTestWindow window(size);
    TaskOutcome<std::optional<RestockEntryMode>> outcome;
    auto run = captureTask(RestockEntrySheet::show(window.window.get()), &outcome);
    QAbstractButton* manual = nullptr;
    // Manual entry is offered in every row, so it is the tile to wait for; once it is there the
    // others are looked up without waiting, and a missing orders tile is a real absence.
    QTRY_VERIFY((manual = qobject_cast<QAbstractButton*>(window.window->findChild<QWidget*>(QStringLiteral("restock_entry_manual")))));
    QCOMPARE(manual->accessibleName(), QStringLiteral("Manual Entry"));
    QCOMPARE(manual->accessibleDescription(), QStringLiteral("Search the catalog and add items one by one"));
    auto* scanTile = window.window->findChild<QWidget*>(QStringLiteral("restock_entry_scanDocument"));
    QCOMPARE(scanTile->accessibleDescription(), scan);
    auto* ordersTile = window.window->findChild<QWidget*>(QStringLiteral("restock_entry_purchaseOrder"));
    // A missing tile compares as an empty string, which equals the "" of the rows that expect
    // none.
    QCOMPARE(ordersTile ? ordersTile->accessibleName() : QString(), orders);
    if (ordersTile) QCOMPARE(ordersTile->accessibleDescription(), QStringLiteral("Book in a delivery against an approved order"));
    // Choosing a tile is what ends the task, so the outcome can be awaited only after this click.
    QTest::mouseClick(manual, Qt::LeftButton);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(*outcome.value, std::optional<RestockEntryMode>(RestockEntryMode::manual));
  }

  // The search sends the keyword alone; a tap picks the order, which is read and returned.
  void pickReadsTheOrder() {
    StockOpEnv env;
    env.server.on("POST", kStockOpOrdersSearchPath)
        .reply(200, Json{{"data", Json{{"purchase_orders", Json::array({Json{{"id", 55}, {"reference", "PO-55"},
                                                                              {"supplier", Json{{"name", "Acme"}}},
                                                                              {"outstanding_item_count", 1}}})}}}});
    // 10 ordered less 4 received leaves 6, so the order has one outstanding line.
    env.server.on("GET", kEntryOrderPath).reply(200, entryOrderJson(Json::array({entryOrderLine(701, 10, 4, 12)})));
    OverlayTestWindow window({1366, 768});
    bool ok = false;
    const auto order = entryPickFirst(env, window, &ok);
    QVERIFY(ok && order);
    QCOMPARE(order->reference, QStringLiteral("PO-55"));
    QCOMPARE(order->outstandingItems().size(), 1);
    // The whole body is compared as text, so any extra key in the search request fails here. The
    // keyword is empty because nothing was typed.
    QCOMPARE(QString::fromUtf8(env.requestsTo(kStockOpOrdersSearchPath).first().body), QStringLiteral(R"({"keyword":""})"));
    QCOMPARE(env.requestsTo(kEntryOrderPath).size(), 1);
    QVERIFY(env.toasts.isEmpty());
  }

  // Nothing outstanding: the toast and none. Lines that cannot be received: counted in a toast,
  // the order still returned.
  void pickToasts() {
    StockOpEnv env;
    // The search reply has an empty reference, so the "PO-55" in the toasts can come only from the
    // order's own read.
    env.server.on("POST", kStockOpOrdersSearchPath)
        .reply(200, Json{{"data", Json{{"purchase_orders", Json::array({Json{{"id", 55}, {"reference", ""}}})}}}});
    // 5 received against 2 ordered: an over-received line counts as nothing left, not as minus 3.
    env.server.on("GET", kEntryOrderPath).reply(200, entryOrderJson(Json::array({entryOrderLine(701, 2, 5, 12)})));
    {
      OverlayTestWindow window({1366, 768});
      bool ok = false;
      const auto none = entryPickFirst(env, window, &ok);
      // ok with no order means the pick ended normally; a timeout or an error would have left ok
      // false.
      QVERIFY(ok);
      QVERIFY(!none);
      QCOMPARE(env.toasts, QStringList{"Nothing left to receive on PO-55."});
    }
    // The next check compares the whole toast list, so the first toast has to go.
    env.toasts.clear();
    // This reply takes over from the earlier one on the same route; the second pick would
    // otherwise read the over-received order again.
    env.server.on("GET", kEntryOrderPath)
        .reply(200, entryOrderJson(Json::array({entryOrderLine(701, 3, 0, 12), entryOrderLine(702, 3, 0, std::nullopt),
                                                entryOrderLine(703, 3, 3, 14)})));
    OverlayTestWindow window({390, 844});
    bool ok = false;
    const auto order = entryPickFirst(env, window, &ok);
    QVERIFY(ok && order);
    // Of the three lines one is outstanding, and the toast counts the other two.
    QCOMPARE(order->outstandingItems().size(), 1);
    QCOMPARE(env.toasts, QStringList{"2 lines on PO-55 could not be matched to your catalog."});
    // One line takes the singular, and the order's name is used exactly as passed in.
    QCOMPARE(RestockPurchaseOrderPicker::unmatchedText(1, QStringLiteral("#9")),
             QStringLiteral("1 line on #9 could not be matched to your catalog."));
  }

  // A failed read is the pick's failure (toasted by the request); nothing is returned.
  void failedReadFailsThePick() {
    StockOpEnv env;
    env.server.on("POST", kStockOpOrdersSearchPath)
        .reply(200, Json{{"data", Json{{"purchase_orders", Json::array({Json{{"id", 55}, {"reference", "PO-55"}}})}}}});
    env.server.on("GET", kEntryOrderPath).reply(404, Json{{"message", "Order not found"}});
    OverlayTestWindow window({1366, 768});
    // The pick is driven by hand here because entryPickFirst drops the error, and the error is
    // what this test checks.
    TaskOutcome<std::optional<RestockPurchaseOrderDetails>> outcome;
    auto run = captureTask(RestockPurchaseOrderPicker::pick(window.window.get()), &outcome);
    SearchPickerBody* body = nullptr;
    QTRY_VERIFY((body = window.window->findChild<SearchPickerBody*>()) && body->model()->entryCount() == 1);
    QCOMPARE(body->model()->index(0).data(Qt::DisplayRole).toString(), QStringLiteral("PO-55"));
    QTest::mouseClick(body->listView()->viewport(), Qt::LeftButton, {},
                      body->listView()->visualRect(body->model()->index(0)).center());
    QTRY_VERIFY(outcome.finished);
    // The server's message must arrive twice: as the error thrown out of the pick and as a toast.
    QCOMPARE(thrownMessage(outcome.error), QStringLiteral("Order not found"));
    QVERIFY(env.toasts.contains(QStringLiteral("Order not found")));
  }
};

// The class with Q_OBJECT lives in this .cpp, so its moc output has to be included after it.
TAVORO_TEST_MAIN(TstRestockEntry)
#include "tst_restock_entry.moc"
