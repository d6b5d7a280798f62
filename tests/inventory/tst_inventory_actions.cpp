// The inventory page's stock operations against the fake server: the toolbar and floating
// entries by role, store count and allow_cashier_restock; the phone action menu's identifiers and
// open flag; the restock entry choices (a dismissed sheet or picker starts nothing, a manual
// restock carries no route extra); the supplier-document scan; and exactly one reload after an
// operation page, whether or not that page refreshed the open list itself.
#include "screens/admin/inventory/inventory_screen.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_screen.h"

#include "app/config/timings.h"
#include "app/layout/app_layout.h"
#include "app/router/app_router.h"
#include "auth_test_env.h"
#include "overlay_test_window.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/choice_sheet.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/overlay_route.h"

#include <QAbstractButton>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QSize kInvActDesktop{1366, 768};
const QSize kInvActPhone{420, 860};
const QByteArray kInvActStocksPath = "/admin/5/inventory/products/search";

Json invActPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1},
                            {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

// A signed-in user of `role` in store 5 with `stores` accessible stores, the store's counter
// settings and the page's opening requests served, and the overlays without motion.
struct InvActEnv {
  TimingsOverride timings{[] {
    Timings t = instantOverlays();
    t.fabMenuSwitch = Milliseconds(0);
    return t;
  }()};
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;

  InvActEnv(const QString& role, int stores, bool allowCashierRestock, QStringList modules = {}) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, modules, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main"}}), false);
    auth->auth().setAccessibleStoreCount(stores);
    server.on("GET", "/admin/5/counter/settings")
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"allow_cashier_restock", allowCashierRestock}}}}}});
    server.on("POST", "/admin/5/inventory/categories/search").reply(200, Json{{"data", Json{{"categories", Json::array()}}}});
    server.on("POST", "/admin/5/inventory/brands/search").reply(200, Json{{"data", Json{{"brands", Json::array()}}}});
    server.on("POST", kInvActStocksPath)
        .reply(200, invActPage(Json::array({Json{{"id", 1}, {"name", "Rice"}, {"price", 10}}})));
    server.on("POST", "/admin/5/inventory/stock-count/variance/search").reply(200, invActPage(Json::array()));
    server.on("POST", "/admin/5/inventory/fast-moving/search").reply(200, invActPage(Json::array()));
    // The restock page these tests open stops at its start, before its own catalogue page.
    server.on("POST", "/admin/5/inventory/suppliers/options").reply(500, Json{{"message", "Not here"}});
  }

  // The stocks page loads (the count requests ask for one row).
  int stockLoads() const {
    int loads = 0;
    for (const auto& request : server.requests())
      if (request.path == kInvActStocksPath && request.json().value("limit", 0) != 1) ++loads;
    return loads;
  }
};

// A shown window of `size` holding `content`.
struct InvActWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  explicit InvActWindow(QSize size) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
  }
  template <typename T>
  T* hold(T* content) {
    window->layout()->addWidget(content);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
    return content;
  }
};

// Waits until the page's first stocks load and counter settings are in.
bool invActLoaded(InvActEnv& env, InventoryScreen* screen) {
  const bool loaded = QTest::qWaitFor([&] {
    return env.stockLoads() >= 1 && env.server.hits("GET", "/admin/5/counter/settings") == 1 && screen->controller() &&
           !screen->controller()->isLoading();
  });
  QTest::qWait(20);
  return loaded;
}

// The page opened through the router at "/pos/inventory".
InventoryScreen* invActOpenRouted(AppRouter& router, InvActWindow& window, InvActEnv& env) {
  window.hold(router.rootNavigator());
  router.go(QStringLiteral("/pos/inventory"));
  InventoryScreen* screen = nullptr;
  if (!QTest::qWaitFor([&] { return (screen = window.window->findChild<InventoryScreen*>()) != nullptr; })) return nullptr;
  return invActLoaded(env, screen) ? screen : nullptr;
}

// "button:<label>" for a plain button, "menu:<entry>,<entry>…" for a drop-down (its menu opened in
// `host` and closed again).
QString invActToolbarText(const QList<QPointer<QWidget>>& widgets, QWidget* host) {
  QStringList parts;
  for (const QPointer<QWidget>& widget : widgets) {
    if (auto* button = qobject_cast<PrimaryButton*>(widget.data())) {
      parts << QStringLiteral("button:") + button->label();
    } else if (auto* menu = qobject_cast<ActionDropdownButton*>(widget.data())) {
      host->layout()->addWidget(menu);
      menu->show();
      menu->showMenu();
      QStringList entries;
      if (menu->openMenu())
        for (QAction* action : menu->openMenu()->actions()) entries << action->text();
      if (menu->openMenu()) menu->openMenu()->close();
      parts << menu->label() + QStringLiteral(":") + entries.join(u',');
    }
  }
  return parts.join(u' ');
}

// The floating action: "fab:<objectName>" for a single button, else the menu's entry
// identifiers in order.
QString invActFloatingText(QWidget* floating) {
  if (!floating) return QString();
  if (qobject_cast<PrimaryButton*>(floating)) return QStringLiteral("fab:") + floating->objectName();
  QStringList ids;
  for (auto* entry : floating->findChildren<PrimaryButton*>()) ids << entry->objectName();
  return ids.join(u',');
}

}  // namespace

class TstInventoryActions : public QObject {
  Q_OBJECT

 private slots:
  void entriesFollowRoleStoresAndSetting_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("stores");
    QTest::addColumn<bool>("allowRestock");
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<QString>("floating");
    QTest::newRow("cashier") << "cashier" << 1 << false << "button:Stock Count" << "fab:inventory_stock_count_fab";
    QTest::newRow("cashier allowed to restock")
        << "cashier" << 2 << true << "Actions:Restock,Stock Count"
        << "inventory_action_restock,inventory_action_stock_count";
    QTest::newRow("clerk of one store")
        << "inventory clerk" << 1 << false << "Actions:Restock,Withdraw,Stock Count"
        << "inventory_action_restock,inventory_action_withdraw,inventory_action_stock_count";
    QTest::newRow("clerk of two stores")
        << "inventory clerk" << 2 << true << "Actions:Restock,Withdraw,Transfer,Stock Count"
        << "inventory_action_restock,inventory_action_withdraw,inventory_action_transfer,inventory_action_stock_count";
    QTest::newRow("super admin") << "super admin" << 2 << true << "" << "";
    QTest::newRow("production head") << "production head" << 1 << true << "" << "";
  }
  void entriesFollowRoleStoresAndSetting() {
    QFETCH(QString, role);
    QFETCH(int, stores);
    QFETCH(bool, allowRestock);
    QFETCH(QString, toolbar);
    QFETCH(QString, floating);
    InvActEnv env(role, stores, allowRestock);
    InvActWindow window(kInvActDesktop);
    auto* screen = window.hold(new InventoryScreen());
    QVERIFY(invActLoaded(env, screen));

    const InventoryRoleRules rules = InventoryRoleRules::current();
    InvActWindow toolbarHost(QSize(400, 100));
    toolbarHost.hold(new QWidget());
    const QList<QPointer<QWidget>> actions = screen->_toolbarActions(rules.canManage, rules.isCashier, Qt::blue);
    QCOMPARE(invActToolbarText(actions, toolbarHost.window.get()), toolbar);
    for (const QPointer<QWidget>& widget : actions) delete widget.data();

    std::unique_ptr<QWidget> fab(screen->_buildFloatingAction(window.window.get()));
    QCOMPARE(invActFloatingText(fab.get()), floating);
    if (fab && floating.startsWith(QLatin1String("fab:"))) {
      QCOMPARE(fab->toolTip(), QStringLiteral("Stock Count"));
      QCOMPARE(fab->property("heroTag").toString(), QStringLiteral("inventory-stock-count-fab"));
    }
  }

  // The menu opens and closes with its button; its entries carry their identifiers as accessible
  // names; an entry runs its operation and closes the menu; another tab has no floating action.
  void phoneMenuOpensRunsAndClosesAgain() {
    InvActEnv env(QStringLiteral("manager"), 2, false);
    AppRouter router(env.auth->auth());
    InvActWindow window(kInvActPhone);
    InventoryScreen* screen = invActOpenRouted(router, window, env);
    QVERIFY(screen);

    QWidget* menu = screen->_buildFloatingAction(screen);
    QVERIFY(menu);
    menu->setGeometry(200, 600, menu->sizeHint().width(), menu->sizeHint().height());
    menu->show();
    auto* fab = menu->findChild<QAbstractButton*>(QStringLiteral("inventory_actions_fab"));
    QVERIFY(fab);
    QCOMPARE(fab->text(), QStringLiteral("Actions"));
    QCOMPARE(fab->property("heroTag").toString(), QStringLiteral("inventory-fab-menu"));
    auto* stockCount = menu->findChild<PrimaryButton*>(QStringLiteral("inventory_action_stock_count"));
    QVERIFY(stockCount);
    QCOMPARE(stockCount->accessibleName(), stockCount->label());
    QVERIFY(!stockCount->label().isEmpty());
    QVERIFY(!stockCount->isVisibleTo(menu));
    const QPoint corner = menu->geometry().bottomRight();

    QTest::mouseClick(fab, Qt::LeftButton);
    QVERIFY(screen->isActionMenuOpen());
    QVERIFY(stockCount->isVisibleTo(menu));
    // Opening grows the menu upwards: its corner stays, the entries sit above the button.
    QCOMPARE(menu->geometry().bottomRight(), corner);
    QVERIFY(stockCount->mapTo(menu, QPoint()).y() < fab->mapTo(menu, QPoint()).y());
    QTest::mouseClick(fab, Qt::LeftButton);
    QVERIFY(!screen->isActionMenuOpen());
    QVERIFY(!stockCount->isVisibleTo(menu));

    QTest::mouseClick(fab, Qt::LeftButton);
    auto* withdraw = menu->findChild<PrimaryButton*>(QStringLiteral("inventory_action_withdraw"));
    QVERIFY(withdraw);
    QTest::mouseClick(withdraw, Qt::LeftButton);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/inventory/withdraw"));
    QVERIFY(!screen->isActionMenuOpen());
    QVERIFY(!stockCount->isVisibleTo(menu));
    router.pop();
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/inventory"));
    delete menu;

    screen->controller()->selectTab(InventoryController::fastMoving);
    QVERIFY(!screen->_buildFloatingAction(screen));
  }

  // One reload of the tab after the operation page closes: by the page's own `refreshOpenList`,
  // or after it closed when it did not refresh.
  void oneReloadAfterAnOperationPage_data() {
    QTest::addColumn<bool>("pageRefreshed");
    QTest::newRow("page refreshed the list") << true;
    QTest::newRow("page closed without refreshing") << false;
  }
  void oneReloadAfterAnOperationPage() {
    QFETCH(bool, pageRefreshed);
    InvActEnv env(QStringLiteral("admin"), 1, false);
    AppRouter router(env.auth->auth());
    InvActWindow window(kInvActDesktop);
    InventoryScreen* screen = invActOpenRouted(router, window, env);
    QVERIFY(screen);
    const int before = env.stockLoads();

    TaskOutcome<void> outcome;
    auto run = captureTask(screen->_handleInventoryAction(InventoryScreen::withdrawAction), &outcome);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/inventory/withdraw"));
    QVERIFY(!router.pageRoutes().last().extra.isValid());
    // The withdrawal page's own catalogue query reads the same path once.
    QTRY_COMPARE(env.stockLoads(), before + 1);
    QTest::qWait(50);
    const int opened = env.stockLoads();
    if (pageRefreshed) {
      InventoryController::refreshOpenList();
      QTRY_COMPARE(env.stockLoads(), opened + 1);
    }
    router.pop(true);
    QTRY_VERIFY(outcome.finished);
    QVERIFY(!outcome.error);
    QTRY_COMPARE(env.stockLoads(), opened + 1);
    QTest::qWait(100);
    QCOMPARE(env.stockLoads(), opened + 1);
  }

  // The entry sheet: dismissed, nothing opens; the purchase-order picker closed without a pick,
  // nothing opens; manual entry pushes the restock page without an extra and reloads once after it.
  void restockEntryChoices() {
    InvActEnv env(QStringLiteral("manager"), 1, false, {QStringLiteral("purchase_orders")});
    AppRouter router(env.auth->auth());
    InvActWindow window(kInvActDesktop);
    InventoryScreen* screen = invActOpenRouted(router, window, env);
    QVERIFY(screen);
    const int before = env.stockLoads();

    auto openSheet = [&](TaskOutcome<void>* outcome) {
      return captureTask(screen->_handleInventoryAction(InventoryScreen::restockAction), outcome);
    };
    // Dismissed.
    TaskOutcome<void> dismissed;
    auto first = openSheet(&dismissed);
    QWidget* manual = nullptr;
    QTRY_VERIFY((manual = window.window->findChild<QWidget*>(QStringLiteral("restock_entry_manual"))) != nullptr);
    QVERIFY(window.window->findChild<QWidget*>(QStringLiteral("restock_entry_scanDocument")));
    auto* orders = qobject_cast<QAbstractButton*>(window.window->findChild<QWidget*>(QStringLiteral("restock_entry_purchaseOrder")));
    QVERIFY(orders);
    QCOMPARE(orders->accessibleName(), QStringLiteral("Choose from Purchase Orders"));
    QVERIFY(closeRouteOf(manual));
    QTRY_VERIFY(dismissed.finished);
    QCOMPARE(router.currentLocation(), QStringLiteral("/pos/inventory"));
    QTRY_VERIFY(!window.window->findChild<ChoiceSheetTile*>());

    // The purchase-order picker, closed without a pick.
    TaskOutcome<void> noOrder;
    auto second = openSheet(&noOrder);
    QTRY_VERIFY((orders = qobject_cast<QAbstractButton*>(
                     window.window->findChild<QWidget*>(QStringLiteral("restock_entry_purchaseOrder")))) != nullptr);
    QTest::mouseClick(orders, Qt::LeftButton);
    SearchPickerBody* picker = nullptr;
    QTRY_VERIFY((picker = window.window->findChild<SearchPickerBody*>()) != nullptr);
    QVERIFY(closeRouteOf(picker));
    QTRY_VERIFY(noOrder.finished);
    QCOMPARE(router.currentLocation(), QStringLiteral("/pos/inventory"));
    QTRY_VERIFY(!window.window->findChild<ChoiceSheetTile*>());
    QTRY_VERIFY(!window.window->findChild<SearchPickerBody*>());

    // Manual entry: the restock page with no extra, one reload when it closes.
    TaskOutcome<void> manualRun;
    auto third = openSheet(&manualRun);
    QAbstractButton* manualTile = nullptr;
    QTRY_VERIFY((manualTile = qobject_cast<QAbstractButton*>(
                     window.window->findChild<QWidget*>(QStringLiteral("restock_entry_manual")))) != nullptr);
    QTest::mouseClick(manualTile, Qt::LeftButton);
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/inventory/restock"));
    QVERIFY(!router.pageRoutes().last().extra.isValid());
    QCOMPARE(env.stockLoads(), before);
    router.pop();
    QTRY_VERIFY(manualRun.finished);
    QTRY_COMPARE(env.stockLoads(), before + 1);
  }

  // A cashier allowed to restock is not offered purchase orders, even with the module.
  void cashierRestockHasNoPurchaseOrderChoice() {
    InvActEnv env(QStringLiteral("cashier"), 1, true, {QStringLiteral("purchase_orders")});
    InvActWindow window(kInvActPhone);
    auto* screen = window.hold(new InventoryScreen());
    QVERIFY(invActLoaded(env, screen));
    TaskOutcome<void> outcome;
    auto run = captureTask(screen->_handleInventoryAction(InventoryScreen::restockAction), &outcome);
    QWidget* manual = nullptr;
    QTRY_VERIFY((manual = window.window->findChild<QWidget*>(QStringLiteral("restock_entry_manual"))) != nullptr);
    QVERIFY(window.window->findChild<QWidget*>(QStringLiteral("restock_entry_scanDocument")));
    QVERIFY(!window.window->findChild<QWidget*>(QStringLiteral("restock_entry_purchaseOrder")));
    QVERIFY(closeRouteOf(manual));
    QTRY_VERIFY(outcome.finished);
  }

  // Desktop: the dialog closed without a document opens nothing; with one the review opens, and
  // only its true reloads the tab. Phone: the capture page's own result decides.
  void scanDocumentReloadsOnlyAfterACommit() {
    InvActEnv env(QStringLiteral("admin"), 1, false);
    InvActWindow window(kInvActDesktop);
    auto* screen = window.hold(new InventoryScreen());
    QVERIFY(invActLoaded(env, screen));
    const int before = env.stockLoads();

    TaskOutcome<void> closed;
    auto first = captureTask(screen->_openScanDocument(), &closed);
    QWidget* scan = nullptr;
    QTRY_VERIFY((scan = window.window->findChild<QWidget*>(QStringLiteral("restock_scan_document_screen"))) != nullptr);
    QVERIFY(qobject_cast<ScanDocumentScreen*>(scan)->returnsDocument());
    QTest::mouseClick(scan->findChild<QWidget*>(QStringLiteral("restock_scan_document_screen_close")), Qt::LeftButton);
    QTRY_VERIFY(closed.finished);
    QVERIFY(!window.window->findChild<QWidget*>(QStringLiteral("restock_scan_review_screen")));
    QTRY_VERIFY(!window.window->findChild<ScanDocumentScreen*>());

    TaskOutcome<void> reviewed;
    auto second = captureTask(screen->_openScanDocument(), &reviewed);
    QTRY_VERIFY((scan = window.window->findChild<QWidget*>(QStringLiteral("restock_scan_document_screen"))) != nullptr);
    QVERIFY(closeRouteOf(scan, std::any(ScannedDocument{})));
    QWidget* review = nullptr;
    QTRY_VERIFY((review = window.window->findChild<QWidget*>(QStringLiteral("restock_scan_review_screen"))) != nullptr);
    QVERIFY(closeRouteOf(review, std::any(true)));
    QTRY_VERIFY(reviewed.finished);
    QTRY_COMPARE(env.stockLoads(), before + 1);
    QTRY_VERIFY(!window.window->findChild<ScanDocumentScreen*>());

    window.window->resize(kInvActPhone);
    QTRY_VERIFY(!AppLayout::useDesktopChrome(AppLayout::viewSize(screen)));
    TaskOutcome<void> cancelled;
    auto third = captureTask(screen->_openScanDocument(), &cancelled);
    QTRY_VERIFY((scan = window.window->findChild<QWidget*>(QStringLiteral("restock_scan_document_screen"))) != nullptr);
    QVERIFY(!qobject_cast<ScanDocumentScreen*>(scan)->returnsDocument());
    QVERIFY(closeRouteOf(scan, std::any(false)));
    QTRY_VERIFY(cancelled.finished);
    QTest::qWait(50);
    QCOMPARE(env.stockLoads(), before + 1);
  }
};

TAVORO_TEST_MAIN(TstInventoryActions)
#include "tst_inventory_actions.moc"
