// The products page against the fake server: the phone cards and their states, the floating
// button by role and store count, drafts continuing in the wizard, the scan flow's stand-ins,
// and the desktop table's search waits, filter labels, row actions, status change and duplicate.
#include "screens/admin/products/products_screen.h"
#include "screens/admin/products/product_page_result.h"
#include "screens/admin/products/widgets/product_catalog_card.h"
#include "screens/admin/products/widgets/products_data_table.h"

#include "app/config/timings.h"
#include "app/services/theme_service.h"
#include "app/router/app_router.h"
#include "products_screen_test_env.h"
#include "screens/admin/shared/card_list_view.h"
#include "shared/helpers/product_display_rules.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "screens/admin/products/scan_document/product_scan_review_screen.h"
#include "screens/admin/products/scan_document/product_scan_screen.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/responsive_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// These sizes pick the layout: at 420 wide the screen's host reports that it is not on desktop, at
// 1366 it reports that it is. A test therefore chooses the view it exercises by the window it
// builds.
const QSize kProductsPhone{420, 860};
const QSize kProductsDesktop{1366, 768};

// Row order matters, since the tests address these rows by index: 0 is active with a padded code,
// a brand and a category, 1 has an empty status and stands for a draft, 2 is archived and has a
// text id instead of a number. Several tests also expect exactly three rows, so adding one here
// means changing those counts.
Json productsSampleRows() {
  return Json::array({
      productsRowJson(9, "Jasmine Rice", "Active",
                      Json{{"code", " R-9 "}, {"brand", Json{{"id", 3}, {"name", "Acme"}}},
                           {"category", Json{{"id", 2}, {"name", "Grains"}}}}),
      productsRowJson(10, "Draft Soap", ""),
      productsRowJson("a-11", "Old Tea", "Archived", Json{{"category", Json{{"id", 2}, {"name", "Grains"}}}}),
  });
}

ProductsScreen* openProductsScreen(ProductsTestWindow& window, ProductsScreenEnv& env) {
  auto* screen = window.hold(new ProductsScreen(window.window.get()));
  // Both conditions are needed: before the first request goes out the controller may not be
  // loading yet, so "not loading" alone could pass too early. A timeout logs a warning and still
  // returns the screen, which leaves the failure to the caller's own checks.
  if (!QTest::qWaitFor([&] { return env.searches() >= 1 && !screen->controller()->isLoading(); }))
    qWarning("the products list did not load");
  return screen;
}

// The cast gives null when the host's current view is missing or of another type, so a test that
// opened the wrong window size gets null here.
ProductsPhoneView* phoneOf(ProductsScreen* screen) { return qobject_cast<ProductsPhoneView*>(screen->host()->phoneView()); }
ProductsDataTable* tableOf(ProductsScreen* screen) { return qobject_cast<ProductsDataTable*>(screen->host()->desktopView()); }

// Reads the card data from the model through the delegate's role, so the tests check the values
// handed over for painting, not pixels. A row outside the model yields a default-constructed card.
CatalogListItemCardData productsCardAt(ProductsPhoneView* view, int row) {
  return view->model()->index(row).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
}

// Opens row `row`'s right-click menu and picks the entry labelled `label`.
bool pickProductsRowAction(ProductsDataTable* table, int row, const QString& label) {
  DatatableBody* body = table->table()->body();
  // visualRect() answers in viewport coordinates, which is why the click below goes to the
  // viewport and not to the body itself.
  const QPoint at = body->visualRect(body->model()->index(row, 1)).center();
  QTest::mouseClick(body->viewport(), Qt::RightButton, {}, at);
  // The pointer is read once, right after the click, and the wait below tests that same copy. The
  // menu object must therefore exist by the time mouseClick() returns; if it is null here, the
  // wait runs to its timeout and the pick reports false.
  DatatableRowActionsMenu* menu = table->table()->contextMenu();
  if (!QTest::qWaitFor([&] { return menu && menu->isVisible(); })) return false;
  for (int i = 0; i < menu->actions().size(); ++i) {
    // The label must match exactly, and the same index serves for the action and for its
    // rectangle. True means that the entry was found and clicked, not that its action ran: the
    // duplicate test relies on this when it picks an entry whose second run is ignored.
    if (menu->actions().at(i).label == label) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(i).center());
      return true;
    }
  }
  return false;
}

// Column 4 holds the status cell. A cell without a status gives an empty string, so a comparison
// with a status word fails instead of reading an empty optional.
QString productsStatusCellAt(ProductsDataTable* table, int row) {
  const QModelIndex index = table->table()->body()->model()->index(row, 4);
  return index.data(datatableCellRole).value<DatatableCell>().status.value_or(QString());
}

}  // namespace

// Each test builds its own environment first and its window after it. Locals are destroyed in
// reverse order, so the window and the screen it holds go away while the fake server and the
// signed-in user still exist; keep that order in new tests.
class TstProductsScreen : public QObject {
  Q_OBJECT

 private slots:
  // The toast history is reached through Toaster itself, not through a test's environment. QtTest
  // calls this after every test and data row, failed ones included, so a later contains() check on
  // toasts is not met by an earlier message.
  void cleanup() { Toaster::clearHistory(); }

  void phoneCardsShowTheProducts() {
    ProductsScreenEnv env(QStringLiteral("admin"));
    env.serve(productsSampleRows(), Json::array({Json{{"id", 2}, {"name", "Grains"}}}));
    ProductsTestWindow window(kProductsPhone);
    ProductsScreen* screen = openProductsScreen(window, env);
    ProductsPhoneView* phone = phoneOf(screen);
    QVERIFY(phone && !screen->host()->isDesktop());
    QTRY_COMPARE(phone->model()->rowCount(), 3);
    // The search toggle and bar are named by what they do, not by their identifiers.
    QCOMPARE(phone->searchButton()->accessibleName(), QStringLiteral("Search products"));
    QCOMPARE(phone->searchField()->accessibleName(), QStringLiteral("Search products"));

    QStringList ids;
    // The automation id is "product_card_" followed by the product id, and it has to work for
    // numeric and text ids alike: 9 gives product_card_9, "a-11" gives product_card_a-11.
    for (int row = 0; row < 3; ++row) ids << phone->model()->index(row).data(ListRoles::automationId).toString();
    QCOMPARE(ids, (QStringList{"product_card_9", "product_card_10", "product_card_a-11"}));

    const CatalogListItemCardData rice = productsCardAt(phone, 0);
    QCOMPARE(rice.title, QStringLiteral("Jasmine Rice"));
    QCOMPARE(rice.titleMaxLines, 2);
    // The subtitle joins code, brand and category with a middle dot after trimming, so the served
    // code " R-9 " appears as "R-9".
    QCOMPARE(rice.subtitle.value_or(QString()), QStringLiteral("R-9 \u00b7 Acme \u00b7 Grains"));
    QCOMPARE(rice.titleChip->label, QStringLiteral("Active"));
    QCOMPARE(rice.titleChip->tone, StatusTone::success);
    const CatalogListItemCardData soap = productsCardAt(phone, 1);
    // Row 1 is given no code, brand or category, and its subtitle is then absent, not an empty
    // string. Its empty status still gets a chip, labelled "Draft".
    QVERIFY(!soap.subtitle);
    QCOMPARE(soap.titleChip->label, QStringLiteral("Draft"));
    QCOMPARE(productsCardAt(phone, 2).titleChip->tone, StatusTone::neutral);

    // Tabs follow the lookups; no status, brand or sort: no chip bar, even with a category.
    QTRY_VERIFY(phone->categoryTabs()->isVisibleTo(phone));
    QCOMPARE(phone->categoryTabs()->shownLabels(), (QStringList{"All", "Grains"}));
    QVERIFY(!phone->chipBar()->isVisibleTo(phone));
    screen->controller()->selectCategory(Id::ofInteger(2));
    // Tab 0 is "All", so the first category from the lookups sits at index 1. The category is
    // already visible in the tabs, and the chip bar stays hidden for it.
    QTRY_COMPARE(phone->categoryTabs()->controller()->index(), 1);
    QVERIFY(!phone->chipBar()->isVisibleTo(phone));
    screen->controller()->selectStatus(QStringLiteral("Active"));
    QTRY_VERIFY(phone->chipBar()->isVisibleTo(phone));
    QCOMPARE(phone->chipBar()->filters().size(), 1);
    QCOMPARE(phone->chipBar()->filters().first().label, QStringLiteral("Status: Active"));
    QVERIFY(phone->filterButton()->isActive());
    // Removing the last chip hides the bar while the category stays.
    phone->chipBar()->filters().first().onRemove();
    QTRY_VERIFY(!phone->chipBar()->isVisibleTo(phone));
    QVERIFY(!screen->controller()->selectedCategoryId().isNone());
  }

  void emptyListStillPullsToRefresh() {
    ProductsScreenEnv env(QStringLiteral("cashier"));
    env.serve(Json::array());
    ProductsTestWindow window(kProductsPhone);
    ProductsScreen* screen = openProductsScreen(window, env);
    CardListView* list = phoneOf(screen)->list();
    QTRY_COMPARE(list->shown(), CardListView::Shown::empty);
    QCOMPARE(list->shownMessage(), QStringLiteral("No products found"));
    // The first load has already sent a search, so the pull is measured against this count and not
    // against zero.
    const int before = env.searches();
    QWidget* viewport = list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(200, 40));
    // Eight moves in steps of 20 take the pointer from the press at y 40 down to 200, a pull of
    // 160 pixels. Each event names the left button as held, which makes it a drag; the button
    // argument before it is NoButton, as Qt has it for mouse moves.
    for (int y = 60; y <= 200; y += 20) {
      QMouseEvent move(QEvent::MouseMove, QPointF(200, y), viewport->mapToGlobal(QPointF(200, y)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(200, 200));
    QTRY_VERIFY(env.searches() > before);
  }

  // An empty button text means that no floating button is expected. The cashier and the super
  // admin get none even with three stores; for the other two roles the store count decides, one
  // store giving "Add Product" and two giving "Actions". The role spelled "Admin" also shows that
  // its capital letter does not matter.
  void floatingButtonFollowsRoleAndStores_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("stores");
    QTest::addColumn<QString>("button");
    QTest::newRow("cashier") << "cashier" << 3 << "";
    QTest::newRow("super admin") << "super admin" << 3 << "";
    QTest::newRow("admin of one store") << "Admin" << 1 << "Add Product";
    QTest::newRow("manager of two stores") << "manager" << 2 << "Actions";
  }
  void floatingButtonFollowsRoleAndStores() {
    QFETCH(QString, role);
    QFETCH(int, stores);
    QFETCH(QString, button);
    ProductsScreenEnv env(role, stores);
    env.serve(productsSampleRows());
    ProductsTestWindow window(kProductsPhone);
    ProductsPhoneView* phone = phoneOf(openProductsScreen(window, env));
    if (button.isEmpty()) {
      QVERIFY(!phone->floatingButton());
      // The list's bottom padding goes with the button: 8 without it, 88 with it.
      QCOMPARE(phone->list()->bottomPadding(), 8);
      return;
    }
    QVERIFY(phone->floatingButton() && phone->floatingButton()->isVisible());
    QCOMPARE(phone->floatingButton()->label(), button);
    QCOMPARE(phone->list()->bottomPadding(), 88);
    QTest::mouseClick(phone->floatingButton(), Qt::LeftButton);
    if (button == QLatin1String("Actions")) {
      // actionMenu() is null while the menu is closed, so the pointer is tested before
      // isVisible(), and closing is later recognised by the null.
      QTRY_VERIFY(phone->actionMenu() && phone->actionMenu()->isVisible());
      QVERIFY(phone->actionMenu()->findChild<QWidget*>("products_action_add"));
      QVERIFY(phone->actionMenu()->findChild<QWidget*>("products_action_copy"));
      // A second tap closes the menu.
      QTest::mouseClick(phone->floatingButton(), Qt::LeftButton);
      QTRY_VERIFY(!phone->actionMenu());
    } else {
      // "Add Product" opens the entry choice straight away.
      QTRY_VERIFY(window.window->findChild<QWidget*>("product_entry_manual"));
    }
  }

  // Drafts open the wizard with "id" and "name"; returning without a product reloads page 1,
  // returning with one upserts it.
  void draftsContinueInTheWizard() {
    ProductsScreenEnv env(QStringLiteral("admin"));
    env.serve(productsSampleRows());
    AppRouter router(env.auth->auth());
    ProductsTestWindow window(kProductsDesktop);
    // Here the router builds the products screen, instead of openProductsScreen(), because the
    // test needs real locations to compare and a page that can be popped with or without a result.
    window.hold(router.rootNavigator());
    router.go(QStringLiteral("/pos/products"));
    ProductsScreen* screen = nullptr;
    // The assignment sits inside the polled condition, so the search repeats until the page exists
    // and the pointer found last stays usable below.
    QTRY_VERIFY((screen = window.window->findChild<ProductsScreen*>()) != nullptr);
    QTRY_VERIFY(env.searches() >= 1 && !screen->controller()->isLoading());
    QTRY_COMPARE(screen->controller()->items().size(), 3);

    // This is a copy on purpose: the list is changed and reloaded further down, and a reference
    // into items() might not outlive that. The row's empty status makes it a draft.
    const Product soap = screen->controller()->items().at(1);
    QVERIFY(ProductsScreen::_isDraft(soap));
    // The task goes on until the wizard page is popped, since it then handles the result. Waiting
    // for it here would never end, as the pop comes later in this same test.
    runDetached(screen->_openProduct(soap), QStringLiteral("test"));
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/products/add?id=10&name=Draft%20Soap"));

    // The wizard's hand-off reaches the open list at once; returning without a product reloads
    // page 1, which replaces the rows it inserted.
    const int before = env.searches();
    ProductsController::notifyProductChanged(Product::fromJson(productsRowJson(44, "Saved Meanwhile", "Active")));
    // Compared without polling, so the notification has to reach the open controller before
    // notifyProductChanged() returns. The unknown id 44 adds a fourth row.
    QCOMPARE(screen->controller()->items().size(), 4);
    router.pop();
    QTRY_COMPARE(env.searches(), before + 1);
    // The server still serves the three sample rows, so falling from four back to three proves
    // that the reload replaced the list and did not merge into it.
    QTRY_COMPARE(screen->controller()->items().size(), 3);
    QCOMPARE(screen->controller()->items().first().id.toText(), QStringLiteral("9"));

    // An unknown status word is a draft too; a product that comes back is upserted in place.
    const Product odd = Product::fromJson(productsRowJson(9, "Jasmine Rice", "Pending"));
    runDetached(screen->_continueDraftProduct(odd), QStringLiteral("test"));
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/products/add?id=9&name=Jasmine%20Rice"));
    const int searchesNow = env.searches();
    // The returned product has id 9 like row 0, so the upsert renames that row where it stands.
    // The unchanged search count below shows that no reload was used for it.
    router.pop(productPageResult(Product::fromJson(productsRowJson(9, "Jasmine Rice 5kg", "Active"))));
    QTRY_COMPARE(screen->controller()->items().at(0).name.value_or(QString()), QStringLiteral("Jasmine Rice 5kg"));
    QCOMPARE(env.searches(), searchesNow);

    // A product that is not a draft opens its details with its name.
    runDetached(screen->_openProduct(screen->controller()->items().at(0)), QStringLiteral("test"));
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/products/9?name=Jasmine%20Rice%205kg"));
  }

  // The scan dialog closing with nothing, or a page closing with false, leaves the list; a page
  // closing with true reloads page 1.
  void scanFlowsReloadOnlyAfterAnImport() {
    ProductsScreenEnv env(QStringLiteral("admin"));
    env.serve(productsSampleRows());
    ProductsTestWindow window(kProductsDesktop);
    ProductsScreen* screen = openProductsScreen(window, env);
    const int before = env.searches();

    // The outcome is filled in when the task ends, so the test can drive the dialog while the task
    // is pending and check afterwards that closing it let the task finish.
    TaskOutcome<void> dialog;
    auto first = captureTask(screen->_openScanDocument(), &dialog);
    QWidget* scan = nullptr;
    QTRY_VERIFY((scan = window.window->findChild<QWidget*>("product_scan_screen")) != nullptr);
    QTest::mouseClick(scan->findChild<QWidget*>("product_scan_screen_close"), Qt::LeftButton);
    QTRY_VERIFY(dialog.finished);
    QTRY_VERIFY(!window.window->findChild<QWidget*>("product_scan_review_screen"));

    // With a document the review opens; its "true" reloads the list.
    TaskOutcome<void> reviewed;
    auto second = captureTask(screen->_openScanDocument(), &reviewed);
    QTRY_VERIFY((scan = window.window->findChild<QWidget*>("product_scan_screen")) != nullptr);
    // std::any keeps the exact type it was given, so the results are wrapped as a ScannedDocument
    // for the scan page and as a bool for the review.
    QVERIFY(closeRouteOf(scan, std::any(ScannedDocument{})));
    QWidget* review = nullptr;
    QTRY_VERIFY((review = window.window->findChild<QWidget*>("product_scan_review_screen")) != nullptr);
    // Still the count from the start: neither the dismissed dialog nor opening the review has sent
    // a search. The reload comes once the review closes with true.
    QCOMPARE(env.searches(), before);
    QVERIFY(closeRouteOf(review, std::any(true)));
    QTRY_VERIFY(reviewed.finished);
    QTRY_COMPARE(env.searches(), before + 1);
  }

  void desktopToolbarAndRowActionsFollowTheRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("manage");
    QTest::newRow("manager of one store") << "Manager" << true;
    QTest::newRow("cashier") << "cashier" << false;
  }
  void desktopToolbarAndRowActionsFollowTheRole() {
    QFETCH(QString, role);
    QFETCH(bool, manage);
    ProductsScreenEnv env(role, 1);
    env.serve(productsSampleRows());
    ProductsTestWindow window(kProductsDesktop);
    ProductsScreen* screen = openProductsScreen(window, env);
    ProductsDataTable* table = tableOf(screen);
    QVERIFY(table && screen->host()->isDesktop());
    QTRY_COMPARE(table->table()->body()->model()->rowCount(), 3);
    // A role without the right may have no button at all or a hidden one. The bool() cast covers
    // the null pointer, and both cases count as "not there".
    QCOMPARE(bool(table->copyButton()) && table->copyButton()->isVisible(), manage);
    QCOMPARE(bool(table->addButton()) && table->addButton()->isVisible(), manage);

    // Calls _rowActions() directly and passes the expected right in, so this part checks how the
    // entries follow from that flag and the row's status. Disabled entries are marked " (off)" to
    // compare label and state in one list.
    auto labelsOf = [&](int row) {
      QStringList labels;
      for (const DatatableRowAction& a : table->_rowActions(screen->controller()->items().at(row), manage))
        labels << a.label + (a.enabled ? "" : " (off)");
      return labels;
    };
    if (!manage) {
      QCOMPARE(labelsOf(0), QStringList{"View Details"});
      QCOMPARE(labelsOf(1), QStringList{"Continue"});
      return;
    }
    // The entry for the row's current status is listed but disabled, here "Archived".
    QCOMPARE(labelsOf(2), (QStringList{"View Details", "Duplicate", "Set as Draft", "Set as Active",
                                       "Set as Archived (off)", "Set as Discontinued", "Set as Coming Soon"}));
    QCOMPARE(labelsOf(1).first(), QStringLiteral("Continue"));
    // The row with the empty status is treated as a draft here too, so "Set as Draft" is the
    // disabled entry. It is third, after "Continue" and "Duplicate".
    QCOMPARE(labelsOf(1).at(2), QStringLiteral("Set as Draft (off)"));
  }

  void statusChangeKeepsTheRowAndToasts() {
    ProductsScreenEnv env(QStringLiteral("admin"));
    env.serve(productsSampleRows());
    // One request succeeds and the other fails with 500, so a single test sees both outcomes on
    // different rows.
    env.server.on("PATCH", "/admin/7/products/9/status")
        .reply(200, Json{{"data", Json{{"product", productsRowJson(9, "Jasmine Rice", "Archived")}}}});
    env.server.on("PATCH", "/admin/7/products/10/status").reply(500, Json{{"message", "Broken"}});
    ProductsTestWindow window(kProductsDesktop);
    ProductsScreen* screen = openProductsScreen(window, env);
    ProductsDataTable* table = tableOf(screen);
    QTRY_COMPARE(table->table()->body()->model()->rowCount(), 3);
    const int searches = env.searches();

    QVERIFY(pickProductsRowAction(table, 0, QStringLiteral("Set as Archived")));
    QTRY_COMPARE(env.server.hits("PATCH", "/admin/7/products/9/status"), 1);
    // lastRequest() is the PATCH only because its hit was awaited just above and the change sends
    // nothing after it; the unchanged search count below confirms that no reload follows.
    QCOMPARE(env.server.lastRequest().body, QByteArray(R"({"status":"Archived"})"));
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Product set as Archived")));
    QTRY_COMPARE(productsStatusCellAt(table, 0), QStringLiteral("Archived"));
    // An unfiltered search asks the server to exclude archived products, so a reload could drop
    // this row. The change is applied to the row in place instead, and the count stays at three.
    QCOMPARE(table->table()->body()->model()->rowCount(), 3);
    QCOMPARE(env.searches(), searches);

    // The entry of the current status does nothing; a failure keeps the row and says so.
    runDetached(table->_setProductStatus(screen->controller()->items().at(0), ProductStatus::archived),
                QStringLiteral("test"));
    // That no request is sent cannot be polled for, so the test waits a fixed time and then checks
    // that the count is still one.
    QTest::qWait(100);
    QCOMPARE(env.server.hits("PATCH", "/admin/7/products/9/status"), 1);
    QVERIFY(pickProductsRowAction(table, 1, QStringLiteral("Set as Active")));
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Failed to update product status")));
    QCOMPARE(productsStatusCellAt(table, 1), QStringLiteral("Draft"));
  }

  void duplicateRunsOnceAndPutsTheCopyFirst() {
    ProductsScreenEnv env(QStringLiteral("admin"));
    env.serve(productsSampleRows());
    // The 300 ms delay keeps the first duplicate running long enough for the second pick to arrive
    // while it is still in progress.
    env.server.on("POST", "/admin/7/products/9/duplicate")
        .reply(200, Json{{"data", Json{{"product", productsRowJson(90, "Jasmine Rice (Copy)", "Draft")}}}})
        .delay(std::chrono::milliseconds(300));
    ProductsTestWindow window(kProductsDesktop);
    ProductsScreen* screen = openProductsScreen(window, env);
    ProductsDataTable* table = tableOf(screen);
    QTRY_COMPARE(table->table()->body()->model()->rowCount(), 3);

    QVERIFY(pickProductsRowAction(table, 0, QStringLiteral("Duplicate")));
    // Wait for the running state before picking again; otherwise the second click might come
    // before the first has taken effect and the test would not show the guard at work.
    QTRY_VERIFY(screen->isDuplicating());
    QVERIFY(pickProductsRowAction(table, 0, QStringLiteral("Duplicate")));
    QTRY_VERIFY(!screen->isDuplicating());
    QCOMPARE(env.server.hits("POST", "/admin/7/products/9/duplicate"), 1);
    QCOMPARE(env.server.lastRequest().body, QByteArray("{}"));
    // The server keeps serving three rows, so four rows with the copy at the front come from
    // inserting the reply locally. The total is raised from 3 to 4 along with it.
    QTRY_COMPARE(table->table()->body()->model()->rowCount(), 4);
    QCOMPARE(screen->controller()->items().first().id.toText(), QStringLiteral("90"));
    QCOMPARE(screen->controller()->total(), 4);
    QVERIFY(env.toasts().contains(QStringLiteral("Duplicated as Jasmine Rice (Copy)")));
  }

  void desktopSearchWaitsBothPausesAndEnterGoesAtOnce() {
    Timings quick = timings();
    quick.datatableSearchDebounce = std::chrono::milliseconds(80);
    quick.productsDesktopSearchDebounce = std::chrono::milliseconds(120);
    // The override is created before the environment and the window, so the shorter pauses are
    // already in force when the widgets are built, and it is undone last.
    TimingsOverride shorter(quick);
    ProductsScreenEnv env(QStringLiteral("admin"));
    env.serve(productsSampleRows());
    ProductsTestWindow window(kProductsDesktop);
    ProductsDataTable* table = tableOf(openProductsScreen(window, env));
    const int before = env.searches();
    QLineEdit* box = table->table()->searchInput();
    // Named for a screen reader by what it does, not by its placeholder.
    QCOMPARE(box->accessibleName(), QStringLiteral("Search products"));
    QTest::keyClicks(box, QStringLiteral(" rice "));
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE(env.searches(), before + 1);
    // The two pauses run one after the other: 80 + 120 = 200 ms. The clock starts only after the
    // last key has been sent, so the bound is 180 to allow for the time already gone. Either pause
    // alone would end well below it.
    QVERIFY2(clock.elapsed() >= 180, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.lastSearchBody()["keyword"].dump(), Json("rice").dump());
    // Longer than both pauses together, so a second search for the same text would show up here.
    QTest::qWait(300);
    QCOMPARE(env.searches(), before + 1);

    // Enter searches at once and leaves no pending search behind.
    QTest::keyClicks(box, QStringLiteral("x"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), before + 2);
    // The box now holds " rice x". Trimming removes the leading space, while the one before the x
    // has become part of the keyword.
    QCOMPARE(env.lastSearchBody()["keyword"].dump(), Json("rice x").dump());
    QTest::qWait(400);
    QCOMPARE(env.searches(), before + 2);
  }

  void filterLabelsMapToTheFirstOption() {
    ProductsScreenEnv env(QStringLiteral("admin"));
    env.serve(productsSampleRows(), Json::array({Json{{"id", 2}, {"name", "Grains"}}}),
              Json::array({Json{{"id", 3}, {"name", " Acme "}}, Json{{"id", 4}, {"name", "Acme"}}}));
    ProductsTestWindow window(kProductsDesktop);
    ProductsScreen* screen = openProductsScreen(window, env);
    ProductsDataTable* table = tableOf(screen);
    QTRY_COMPARE(screen->controller()->brands().size(), 2);
    // Labels are compared trimmed, so " Acme " with id 3 and "Acme" with id 4 look the same and
    // the first in the list wins. Case still counts, and a blank label maps to no id.
    QCOMPARE(table->_brandIdForLabel(QStringLiteral("Acme")).toText(), QStringLiteral("3"));
    QVERIFY(table->_brandIdForLabel(QStringLiteral("acme")).isNone());
    QVERIFY(table->_categoryIdForLabel(QStringLiteral("  ")).isNone());

    const int before = env.searches();
    // Three values change in one call and produce one search. "Gone" matches no category, so it
    // becomes "no category" and the request carries brand and status without a category_id.
    table->_onFilterValuesChanged(AppFilterValues{{"status", QStringLiteral("Active")},
                                                  {"brand", QStringLiteral("Acme")},
                                                  {"category", QStringLiteral("Gone")}});
    QTRY_COMPARE(env.searches(), before + 1);
    QCOMPARE(env.lastSearchBody()["filters"].dump(), (Json{{"brand_id", 3}, {"status", "Active"}}).dump());

    // The category strip: the selected tab again does not reload; "All" clears the category.
    QTRY_VERIFY(table->categoryStrip());
    // Index 0 is "All", so 1 is "Grains" and the request carries its id 2.
    table->_onDesktopCategoryChanged(1);
    QTRY_COMPARE(env.searches(), before + 2);
    QCOMPARE(env.lastSearchBody()["filters"]["category_id"].dump(), Json(2).dump());
    table->_onDesktopCategoryChanged(1);
    QTest::qWait(100);
    QCOMPARE(env.searches(), before + 2);

    // Clearing the filters keeps a sort chosen in the headers.
    runDetached(screen->controller()->applySort(screen, QStringLiteral("status"), false), QStringLiteral("test"));
    QTRY_COMPARE(env.searches(), before + 3);
    QCOMPARE(env.lastSearchBody()["order_by"].dump(), Json("DESC").dump());
    // With the filters gone, the request falls back to excluding archived products, while sort_by
    // keeps the status sort applied above.
    table->_clearFilters();
    QTRY_COMPARE(env.searches(), before + 4);
    QCOMPARE(env.lastSearchBody()["sort_by"].dump(), Json("status").dump());
    QCOMPARE(env.lastSearchBody()["filters"].dump(), (Json{{"exclude_status", "Archived"}}).dump());
  }

  // Pictures of the table with its row menu and of the cards, light and dark, for the review of
  // the looks (build/tests/products/screenshots).
  void screenshotsOfBothThemes() {
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    // mkpath(".") creates the screenshots directory itself, with its parents, and also succeeds
    // when it already exists.
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    for (const bool dark : {false, true}) {
      // A manager of two stores has the "Actions" button, so the phone picture can include the
      // open action menu.
      ProductsScreenEnv env(QStringLiteral("manager"), 2);
      ThemeService theme;
      // Toggling only when the current mode differs gives the wanted theme whichever mode the
      // service starts in.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      env.serve(productsSampleRows(), Json::array({Json{{"id", 2}, {"name", "Grains"}}, Json{{"id", 5}, {"name", "Drinks"}}}),
                Json::array({Json{{"id", 3}, {"name", "Acme"}}}));
      const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
      {
        // The braces end this window's life before the phone window is opened against the same
        // environment.
        ProductsTestWindow window(kProductsDesktop);
        ProductsDataTable* table = tableOf(openProductsScreen(window, env));
        QTRY_COMPARE(table->table()->body()->model()->rowCount(), 3);
        DatatableBody* body = table->table()->body();
        QTest::mouseClick(body->viewport(), Qt::RightButton, {}, body->visualRect(body->model()->index(0, 2)).center());
        QTRY_VERIFY(table->table()->contextMenu() && table->table()->contextMenu()->isVisible());
        // A fixed pause before the grab gives the menu time to finish appearing. The pictures are
        // not compared with anything; the test fails only if a view does not come up or a file
        // cannot be saved.
        QTest::qWait(200);
        QVERIFY(window.window->grab().save(shots.filePath(QStringLiteral("products-table") + suffix)));
      }
      {
        ProductsTestWindow window(kProductsPhone);
        ProductsScreen* screen = openProductsScreen(window, env);
        ProductsPhoneView* phone = phoneOf(screen);
        QTRY_COMPARE(phone->model()->rowCount(), 3);
        screen->setActionMenuOpen(true);
        QTest::qWait(200);
        QVERIFY(window.window->grab().save(shots.filePath(QStringLiteral("products-cards") + suffix)));
      }
    }
  }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it;
// without that include the meta-object code would be missing at link time.
TAVORO_TEST_MAIN(TstProductsScreen)
#include "tst_products_screen.moc"
