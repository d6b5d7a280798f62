// The restock page by objectName against the fake server: the lease, the save control per layout
// and when it can be pressed, title and count, the confirmation and one stock-in for two presses
// closing the page with true after refreshing the open inventory list, a refused save, the load
// error, and the details card's rules.
#include "screens/admin/inventory/inventory_controller.h"
#include "screens/admin/inventory/restock/widgets/restock_details_card.h"
#include "screens/admin/inventory/restock/widgets/restock_manual_form.h"
#include "app/interceptor/api/api_messages.h"
#include "inventory/stock_operations/restock_page_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_primary_action.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/elided_label.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

QString restockPageTitle(RestockPageWindow& page) { return page.screen->titleView()->titleLabel()->text(); }
QString restockPageSubtitle(RestockPageWindow& page) { return page.screen->titleView()->subtitleLabel()->text(); }

}  // namespace

class TstRestockPage : public QObject {
  Q_OBJECT

 private slots:
  // The page leases its controller under its own tag and gives it back when it goes.
  void leaseFollowsThePage() {
    StockOpEnv env;
    env.serveOpening();
    QString tag;
    {
      RestockPageWindow page({1366, 768});
      tag = page.screen->registryTag();
      QVERIFY(tag.startsWith(QStringLiteral("restock-")));
      QCOMPARE(Locator::instance().find<RestockController>(tag), page.controller());
      RestockPageWindow second({1366, 768});
      QVERIFY(second.screen->registryTag() != tag);
      QVERIFY(page.started());
    }
    QVERIFY(!Locator::instance().isRegistered<RestockController>(tag));
  }

  void saveControlFollowsTheLayout_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("desktop") << QSize(1366, 768) << true;
    QTest::newRow("phone") << QSize(390, 844) << false;
  }
  // The app bar's "Save" and the breadcrumb with desktop chrome, else the bottom button; pressable
  // only with a line, not while serials are incomplete.
  void saveControlFollowsTheLayout() {
    QFETCH(QSize, size);
    QFETCH(bool, desktop);
    StockOpEnv env;
    env.serveOpening(Json{{"serialized_inventory", true}});
    RestockPageWindow page(size);
    QVERIFY(page.started());
    PrimaryButton* control = page.screen->saveControl();
    QCOMPARE(control, desktop ? static_cast<PrimaryButton*>(page.screen->appBarSave()) : page.screen->bottomSave());
    QCOMPARE(page.screen->breadcrumb()->isVisible(), desktop);
    QCOMPARE(page.screen->bottomSave()->isVisible(), !desktop);
    if (!desktop) QCOMPARE(control->objectName(), QStringLiteral("submit_restock_button"));
    QCOMPARE(control->text(), QStringLiteral("Save"));
    QVERIFY(!control->isClickable());
    QCOMPARE(restockPageTitle(page), RestockController::defaultName(QDate::currentDate()));
    QCOMPARE(restockPageSubtitle(page), QStringLiteral("Total Added: 0"));

    page.controller()->addOrUpdateItem(restockPageVariant(12), 10, 3);
    QVERIFY(control->isClickable());
    QCOMPARE(restockPageSubtitle(page), QStringLiteral("Total Added: 1"));
    page.controller()->updateAddedItemSerials(QStringLiteral("12"), {"A", "B"});
    page.controller()->updateAddedItem(QStringLiteral("12"), 10, 3);  // 2 serials on 3 pieces
    QVERIFY(!page.controller()->allSerialsValid());
    QVERIFY(!control->isClickable());
    page.controller()->updateAddedItemSerials(QStringLiteral("12"), {});
    QVERIFY(control->isClickable());
    page.controller()->updateName(QStringLiteral("   "));
    QCOMPARE(restockPageTitle(page), QStringLiteral("Restock"));
  }

  // Opened with an order: its lines from the first frame and "Receive".
  void anOrderIsReceived() {
    StockOpEnv env;
    env.serveOpening();
    RestockPageWindow page({1366, 768}, restockPageOrder());
    QCOMPARE(restockPageSubtitle(page), QStringLiteral("Total Added: 1"));
    QCOMPARE(page.screen->saveControl()->text(), QStringLiteral("Receive"));
    QVERIFY(page.started());
    QCOMPARE(page.controller()->supplierName(), QStringLiteral("Acme"));
  }

  void confirmationText() {
    QCOMPARE(restockConfirmationMessage(3, QString()), QStringLiteral("Submit 3 item(s)?"));
    QCOMPARE(restockConfirmationMessage(1, QStringLiteral(" Restock 2025-03-07 ")),
             QStringLiteral("Submit 1 item(s) as \"Restock 2025-03-07\"?"));
  }

  // Two presses ask once; "Proceed" sends one stock-in, refreshes the open list and closes with true.
  void saveRunsOnceAndClosesWithTrue() {
    StockOpEnv env;
    env.serveOpening(Json::object(), Json::array({Json{{"id", 3}, {"name", "Acme"}}}));
    env.server.on("POST", kStockOpStockInPath).reply(200, Json{{"message", "Stock added"}}).delay(std::chrono::milliseconds(100));
    auto& list = Locator::instance().put<InventoryController>(std::make_unique<InventoryController>());
    const int generation = list.reloadGeneration();
    RestockPageNavigation navigation;
    RestockPageWindow page({1366, 768});
    QVERIFY(page.started());
    page.controller()->addOrUpdateItem(restockPageVariant(12), 10, 3);
    page.controller()->updateSupplier(Id::ofInteger(3), QStringLiteral("Acme"));
    page.controller()->updateReferenceCode(QStringLiteral("DR-1"));
    PrimaryButton* save = page.screen->saveControl();
    save->click();
    save->click();
    QTRY_COMPARE(page.routes().size(), 1);
    auto* dialog = qobject_cast<WarningDialog*>(page.routes().first()->content());
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("warning_dialog_message"))->text(),
             restockConfirmationMessage(1, RestockController::defaultName(QDate::currentDate())));
    auto* proceed = dialog->findChild<QAbstractButton*>(QStringLiteral("form_submit"));
    proceed->click();
    proceed->click();
    QTRY_COMPARE(navigation.pops.size(), 1);
    QCOMPARE(navigation.pops.first(), QVariant(true));
    QCOMPARE(env.requestsTo(kStockOpStockInPath).size(), 1);
    QCOMPARE(QString::fromUtf8(env.requestsTo(kStockOpStockInPath).first().body),
             QStringLiteral(R"({"items":[{"variant_id":12,"quantity":3,"stock_quantity":3,"cost_price":10}],)"
                            R"("supplier_id":3,"reference_code":"DR-1"})"));
    QCOMPARE(list.reloadGeneration(), generation + 1);
    QVERIFY(env.toasts.contains(QStringLiteral("Stock added")));
  }

  // A refused save keeps the page and its lines, toasts the server's message and can be pressed again.
  void refusedSaveStays() {
    StockOpEnv env;
    env.serveOpening();
    env.server.on("POST", kStockOpStockInPath).reply(422, Json{{"message", "Variant is archived"}});
    RestockPageNavigation navigation;
    RestockPageWindow page({390, 844});
    QVERIFY(page.started());
    page.controller()->addOrUpdateItem(restockPageVariant(12), 10, 3);
    page.screen->saveControl()->click();
    QTRY_COMPARE(page.routes().size(), 1);
    page.routes().first()->findChild<QAbstractButton*>(QStringLiteral("form_submit"))->click();
    QTRY_VERIFY(env.toasts.contains(QStringLiteral("Variant is archived")));
    QTRY_VERIFY(!page.controller()->isSubmitting());
    QVERIFY(navigation.pops.isEmpty());
    QCOMPARE(page.controller()->addedItems().size(), 1);
    QVERIFY(page.screen->saveControl()->isClickable());
    // Declining sends nothing more.
    page.screen->saveControl()->click();
    QTRY_COMPARE(page.routes().size(), 1);
    page.routes().first()->findChild<QAbstractButton*>(QStringLiteral("dialog_secondary"))->click();
    QTRY_VERIFY(page.routes().isEmpty());
    QCOMPARE(env.requestsTo(kStockOpStockInPath).size(), 1);
  }

  // A receipt refused, or sent without an answer back (the order read again still shows it
  // outstanding), says so once: the page's toast alone, and the page stays with its lines.
  void failedReceiptSaysSoOnce_data() {
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("said");
    QTest::newRow("refused") << true << QStringLiteral("Order is closed");
    QTest::newRow("no answer back") << false << api_messages::kMayHaveBeenRecorded;
  }
  void failedReceiptSaysSoOnce() {
    QFETCH(bool, answered);
    QFETCH(QString, said);
    StockOpEnv env;
    env.serveOpening();
    const QByteArray receivePath = "/admin/5/purchase-orders/55/receive";
    if (answered) env.server.on("PATCH", receivePath).reply(422, Json{{"message", "Order is closed"}});
    else env.server.on("PATCH", receivePath).closeBeforeReply();
    env.server.on("GET", "/admin/5/inventory/restock-orders/55")
        .reply(200, Json{{"data", Json{{"purchase_order", restockPageOrderJson()}}}});
    RestockPageNavigation navigation;
    RestockPageWindow page({1366, 768}, restockPageOrder());
    QVERIFY(page.started());
    page.screen->saveControl()->click();
    QTRY_COMPARE(page.routes().size(), 1);
    page.routes().first()->findChild<QAbstractButton*>(QStringLiteral("form_submit"))->click();
    QTRY_VERIFY(env.toasts.contains(said));
    QTRY_VERIFY(!page.controller()->isSubmitting());
    QTest::qWait(100);
    QCOMPARE(env.toasts.count(said), 1);
    QCOMPARE(env.requestsTo(receivePath).size(), 1);
    QVERIFY(navigation.pops.isEmpty());
    QCOMPARE(page.controller()->addedItems().size(), 1);
  }

  // A failed start shows only its text; the app bar stays.
  void loadErrorReplacesTheBody() {
    StockOpEnv env;
    env.serveOpening();
    env.server.on("POST", kStockOpSuppliersPath).reply(500, Json{{"message", "Down"}});
    RestockPageWindow page({1366, 768});
    QVERIFY(page.started());
    QTRY_VERIFY(page.screen->errorLabel()->isVisible());
    QCOMPARE(page.screen->errorLabel()->text(), QStringLiteral("Failed to load restock items"));
    QVERIFY(!page.screen->form()->isVisible());
    QVERIFY(page.screen->titleView()->isVisible());
  }

  // The details card: a blank name is refused; an order's supplier shows by name before any
  // option loads; the supplier search matches in any case and finds a blank name as "unnamed".
  void detailsCardRules() {
    const QList<InventorySupplierOption> options{{Id::ofInteger(3), QStringLiteral("Acme Trading")},
                                                 {Id::ofInteger(4), QStringLiteral("  ")},
                                                 {Id::ofInteger(5), QStringLiteral("Zeta")}};
    QCOMPARE(restockSelectedSupplier(Id::ofInteger(5), QString(), options)->displayLabel(), QStringLiteral("Zeta"));
    QCOMPARE(restockSelectedSupplier(Id::ofInteger(9), QStringLiteral(" Beta "), options)->displayLabel(),
             QStringLiteral("Beta"));
    QVERIFY(!restockSelectedSupplier(Id::ofInteger(9), QStringLiteral(" "), options));
    QVERIFY(!restockSelectedSupplier(Id(), QStringLiteral("Acme"), options));
    QCOMPARE(restockMatchingSuppliers(options, QStringLiteral(" ACME ")).size(), 1);
    QCOMPARE(restockMatchingSuppliers(options, QStringLiteral("unnamed")).first().id, Id::ofInteger(4));
    QCOMPARE(restockMatchingSuppliers(options, QString()).size(), 3);

    StockOpEnv env;
    env.serveOpening();
    RestockPageWindow page({1366, 768}, restockPageOrder());
    RestockDetailsCard* card = page.screen->form()->detailsCard();
    QCOMPARE(card->supplierField()->params().valueText, QStringLiteral("Acme"));
    QCOMPARE(card->referenceField()->params().value, QStringLiteral("PO-55"));
    const auto& name = card->nameField()->params();
    QCOMPARE(name.validator(QStringLiteral("   ")), std::optional<QString>(QStringLiteral("Name is required")));
    QVERIFY(!name.validator(QStringLiteral("Delivery")));
    QVERIFY(awaitTask(card->nameField()->params().onSave(QStringLiteral("  Delivery 4 "))).finished);
    QCOMPARE(page.controller()->name(), QStringLiteral("Delivery 4"));
    QTRY_COMPARE(restockPageTitle(page), QStringLiteral("Delivery 4"));
  }
};

TAVORO_TEST_MAIN(TstRestockPage)
#include "tst_restock_page.moc"
