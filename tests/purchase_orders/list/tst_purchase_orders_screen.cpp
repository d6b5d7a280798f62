// The purchase order list page against the fake server, opened through the app's router with
// the company on Los Angeles time and the machine on Manila's: the table's columns and cells;
// filters, the date range and clearing as the bodies the server recorded; the page's own search
// wait; the create choice; opening an order; the phone cards, chips, search and date sheet; and
// the screenshots (build/tests/purchase_orders/screenshots, "purchase_order_list-*").
#include "screens/admin/purchase_orders/purchase_orders_screen.h"
#include "screens/admin/purchase_orders/create_purchase_order/create_purchase_order_screen.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form.h"
#include "screens/admin/purchase_orders/create_purchase_order/purchase_order_form_controller.h"
#include "screens/admin/purchase_orders/purchase_orders_api.h"
#include "screens/admin/purchase_orders/zelka_restock/zelka_restock_screen.h"
#include "screens/admin/shared/paginated_card_list.h"

#include "app/helpers/detached_task.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/user_messages.h"
#include "app/router/app_router.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_row_actions.h"
#include "widgets/desktop/datatable/datatable_toolbar.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/choice_sheet.h"
#include "widgets/shared/date_range/app_date_range_panel.h"
#include "widgets/shared/date_range/app_date_range_picker.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kPoListSearch = "/admin/5/purchase-orders/search";
const QSize kPoListDesktop{1366, 768};
const QSize kPoListPhone{390, 844};
const QString kPoListDash = QStringLiteral("\u2014");

Json poListRows() {
  return Json::array({
      // Created 02:00 UTC on Mar 5: still Mar 4 for the company.
      Json{{"id", 11}, {"reference", "PO-2026-0001"}, {"status", "Approved"}, {"total", 1250.5},
           {"supplier", Json{{"id", 4}, {"name", "Acme Supply"}}},
           {"created_by", Json{{"id", 2}, {"first_name", "Ana"}, {"last_name", "Cruz"}}},
           {"created_at", "2026-03-05T02:00:00Z"}, {"expected_delivery_at", "2026-03-20T12:00:00Z"},
           {"item_count", 7}, {"items", Json::array({Json{{"id", 1}}, Json{{"id", 2}}})}},
      // A search row: no lines, the count as text; no reference, supplier or creator.
      Json{{"id", "po-2"}, {"reference", ""}, {"status", "Draft"}, {"total", 0}, {"item_count", "3"}},
      Json{{"id", 13}, {"reference", "PO-3"}, {"status", "Partially Received"}, {"total", "80"},
           {"supplier", Json{{"name", "  "}}}, {"created_by", Json{{"first_name", " "}, {"last_name", ""}}},
           {"item_count", 1}},
  });
}

Json poListPage(const Json& rows) {
  return test::onePageReply(rows, 20);
}

QByteArray poListBody(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

const char* kPoListFirstBody = R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})";

// An admin of a company on Los Angeles time signed in with store 5, the search answered with
// `rows`, the page opened through the router in a shown window.
struct PoListScreenEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;

  explicit PoListScreenEnv(const Json& rows = poListRows()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    Json user{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
              {"company", Json{{"id", 3}, {"name", "Tavoro"}, {"timezone", "America/Los_Angeles"}}},
              {"role", Json{{"id", 1}, {"name", "admin"}}}};
    auth->auth().login(QStringLiteral("token"), false, {}, {}, User::fromJson(user));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    server.on("POST", kPoListSearch).reply(200, poListPage(rows));
  }
  ~PoListScreenEnv() {
    router.reset();
    window.reset();
    Toaster::clearHistory();
  }

  int searches() const { return server.hits("POST", kPoListSearch); }
  QByteArray lastBody() const {
    for (qsizetype i = server.requests().size() - 1; i >= 0; --i)
      if (server.requests().at(i).path == kPoListSearch)
        return QByteArray::fromStdString(server.requests().at(i).json().dump());
    return {};
  }

  // The page with its first page answered.
  PurchaseOrdersScreen* open(QSize size) {
    if (!openRouterWindow(window, router, auth->auth(), size, PurchaseOrdersScreen::basePath))
      qWarning("test window not exposed");
    PurchaseOrdersScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<PurchaseOrdersScreen*>()) != nullptr; })) return nullptr;
    if (!QTest::qWaitFor([&] { return searches() >= 1 && !page->controller()->isLoading(); }))
      qWarning("no first page");
    return page;
  }

  // The visible widget of type T in the window, once there.
  template <typename T>
  T* shown(const QString& name = QString()) const {
    T* found = nullptr;
    QTest::qWaitFor([&] {
      for (T* w : window->findChildren<T*>(name))
        if (w->isVisible()) found = w;
      return found != nullptr;
    });
    return found;
  }
  template <typename T>
  bool noneShown() const {
    for (T* w : window->findChildren<T*>())
      if (w->isVisible()) return false;
    return true;
  }
};

PurchaseOrdersTableView* poListTable(PurchaseOrdersScreen* screen) {
  return screen ? qobject_cast<PurchaseOrdersTableView*>(screen->host()->desktopView()) : nullptr;
}
PurchaseOrdersPhoneView* poListPhone(PurchaseOrdersScreen* screen) {
  return screen ? qobject_cast<PurchaseOrdersPhoneView*>(screen->host()->phoneView()) : nullptr;
}

DatatableCell poListCell(PurchaseOrdersTableView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

CatalogListItemCardData poListCard(PurchaseOrdersPhoneView* view, int row) {
  return view->list()->model()->index(row, 0).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
}

// What the user was told: the toasts and the REST client's messages.
QStringList poListSaid(const QStringList& messages) {
  QStringList all = messages;
  for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
  return all;
}

QStringList poListChips(const ActiveFiltersBar* bar) {
  QStringList labels;
  for (const ActiveFilter& chip : bar->filters()) labels << chip.label;
  return labels;
}

}  // namespace

class TstPurchaseOrdersScreen : public QObject {
  Q_OBJECT

 private slots:
  // The eight columns and their cells: "—" for a missing reference, creator and date, no
  // supplier line without a supplier, the item count from the lines or else "item_count", the
  // dates in company time; the create button's label; "View Details" in the actions cell and on
  // right-click, opening the order.
  void tableColumnsCellsAndRowActions() {
    PoListScreenEnv env;
    PurchaseOrdersScreen* screen = env.open(kPoListDesktop);
    PurchaseOrdersTableView* view = poListTable(screen);
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    QAbstractItemModel* model = view->table()->body()->model();
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c) headers << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Reference", "Created By", "Created At", "Expected", "Items", "Total", "Status", ""}));

    QCOMPARE(poListCell(view, 0, 0).title, QStringLiteral("PO-2026-0001"));
    QCOMPARE(poListCell(view, 0, 0).subtitle, std::optional<QString>(QStringLiteral("Acme Supply")));
    QCOMPARE(poListCell(view, 0, 0).fontWeight, 600);
    QCOMPARE(poListCell(view, 1, 0).title, kPoListDash);
    QCOMPARE(poListCell(view, 1, 0).subtitle, std::nullopt);
    QCOMPARE(poListCell(view, 2, 0).subtitle, std::nullopt);  // a blank supplier name
    QCOMPARE(poListCell(view, 0, 1).title, QStringLiteral("Ana Cruz"));
    QCOMPARE(poListCell(view, 1, 1).title, kPoListDash);
    QCOMPARE(poListCell(view, 2, 1).title, kPoListDash);
    QCOMPARE(poListCell(view, 0, 2).title, QStringLiteral("Mar 4, 2026"));
    QCOMPARE(poListCell(view, 1, 2).title, kPoListDash);
    QCOMPARE(poListCell(view, 0, 3).title, QStringLiteral("Mar 20, 2026"));
    QCOMPARE(poListCell(view, 1, 3).title, kPoListDash);
    QCOMPARE(poListCell(view, 0, 4).title, QStringLiteral("2 items"));
    QCOMPARE(poListCell(view, 1, 4).title, QStringLiteral("3 items"));
    QCOMPARE(poListCell(view, 2, 4).title, QStringLiteral("1 item"));
    QCOMPARE(poListCell(view, 0, 5).title, formatPurchaseOrderAmount(1250.5));
    QCOMPARE(poListCell(view, 2, 5).title, formatPurchaseOrderAmount(80));
    QVERIFY(poListCell(view, 0, 5).alignRight);
    QCOMPARE(poListCell(view, 2, 6).status, std::optional<QString>(QStringLiteral("Partially Received")));
    QCOMPARE(view->createButton()->label(), QStringLiteral("New Purchase Order"));
    QCOMPARE(view->datePicker()->text(), QStringLiteral("Date: All Time"));

    // The actions cell's menu.
    DatatableBody* body = view->table()->body();
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {},
                      DatatableCellDelegate::actionsButtonRect(body->visualRect(model->index(1, 7))).center());
    DatatableRowActionsMenu* menu = env.shown<DatatableRowActionsMenu>();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().at(0).label, QStringLiteral("View Details"));
    QVERIFY(menu->actions().at(0).enabled);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->itemRect(0).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/purchase-orders/po-2"));
    env.router->pop();
    QTRY_COMPARE(env.router->currentLocation(), PurchaseOrdersScreen::basePath);

    // The right-click menu holds the same action.
    QTest::mouseClick(body->viewport(), Qt::RightButton, {}, body->visualRect(model->index(0, 1)).center());
    QTRY_VERIFY(view->table()->contextMenu());
    QCOMPARE(view->table()->contextMenu()->actions().size(), 1);
    QCOMPARE(view->table()->contextMenu()->actions().at(0).label, QStringLiteral("View Details"));
    QCOMPARE(env.searches(), 1);
  }

  // A row opens "/pos/purchase-orders/<id>"; a plain back leaves the list as it was, a true
  // answer reloads page 1 with what was chosen.
  void rowOpensTheOrderAndTrueReloads() {
    PoListScreenEnv env;
    PurchaseOrdersTableView* view = poListTable(env.open(kPoListDesktop));
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    DatatableBody* body = view->table()->body();
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(0, 1)).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/purchase-orders/11"));
    env.router->pop();
    QTRY_COMPARE(env.router->currentLocation(), PurchaseOrdersScreen::basePath);
    QTest::qWait(150);
    QCOMPARE(env.searches(), 1);

    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(2, 1)).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/purchase-orders/13"));
    env.router->pop(QVariant(true));
    QTRY_COMPARE(env.searches(), 2);
    QCOMPARE(env.lastBody(), poListBody(kPoListFirstBody));
  }

  // The status and the date range as the body and the chips show them; clearing all keeps the
  // keyword and the sort; removing the date chip clears only the dates.
  void filtersDatesAndClear() {
    PoListScreenEnv env;
    PurchaseOrdersScreen* screen = env.open(kPoListDesktop);
    PurchaseOrdersTableView* view = poListTable(screen);
    QVERIFY(view);
    QLineEdit* box = view->table()->searchInput();
    QTest::keyClicks(box, QStringLiteral("acme"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 2);
    runDetached(screen->controller()->applySort(screen, QStringLiteral("reference"), true), QStringLiteral("test"));
    QTRY_COMPARE(env.searches(), 3);

    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Ordered")}});
    QTRY_COMPARE(env.searches(), 4);
    QCOMPARE(env.lastBody(), poListBody(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"reference",
                 "order_by":"ASC","filters":{"status":"Ordered"}})"));
    // The picker's choice.
    view->datePicker()->setValue(AppDateRange());
    screen->_applyDateRange(AppDateRange(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    QTRY_COMPARE(env.searches(), 5);
    QCOMPARE(env.lastBody(), poListBody(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"reference",
                 "order_by":"ASC","filters":{"status":"Ordered","start_date":"2026-03-01","end_date":"2026-03-31"}})"));
    QTRY_COMPARE(poListChips(view->table()->toolbar()->chipsBar()),
                 (QStringList{QStringLiteral("Date: March 2026"), QStringLiteral("Status: Ordered")}));
    QCOMPARE(view->datePicker()->text(), QStringLiteral("Date: March 2026"));

    view->table()->toolbar()->chipsBar()->filters().at(0).onRemove();
    QTRY_COMPARE(env.searches(), 6);
    QCOMPARE(env.lastBody(), poListBody(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"reference",
                 "order_by":"ASC","filters":{"status":"Ordered"}})"));

    screen->_onFilterValuesChanged(AppFilterValues{});  // a result without the key: no status
    QTRY_COMPARE(env.searches(), 7);
    QVERIFY(screen->filterValues().contains(QStringLiteral("status")));
    QCOMPARE(env.lastBody(), poListBody(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"reference","order_by":"ASC"})"));

    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Draft")}});
    QTRY_COMPARE(env.searches(), 8);
    screen->_applyDateRange(AppDateRange(QDate(2026, 3, 2), QDate(2026, 3, 2)));
    QTRY_COMPARE(env.searches(), 9);
    screen->_clearFilters();
    QTRY_COMPARE(env.searches(), 10);
    QCOMPARE(env.lastBody(), poListBody(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"reference","order_by":"ASC"})"));
    QCOMPARE(screen->filterValues().value(QStringLiteral("status")), std::nullopt);
    QTRY_VERIFY(view->table()->toolbar()->chipsBar()->filters().isEmpty());
  }

  // Typing quickly waits the table's and then the page's own 400 ms and sends one search; Enter
  // searches at once and nothing follows; the clear mark searches "" at once.
  void searchWaitsThenEnterAtOnce() {
    PoListScreenEnv env;
    PurchaseOrdersTableView* view = poListTable(env.open(kPoListDesktop));
    QVERIFY(view);
    QLineEdit* box = view->table()->searchInput();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClicks(box, QStringLiteral(" po "), Qt::NoModifier, 30);
    QTest::qWait(600);
    QCOMPARE(env.searches(), 1);
    QTRY_COMPARE(env.searches(), 2);
    QVERIFY2(clock.elapsed() >= 780, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.lastBody(), poListBody(R"({"keyword":"po","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})"));
    QTest::qWait(900);
    QCOMPARE(env.searches(), 2);

    QTest::keyClicks(box, QStringLiteral("-9"));
    clock.restart();
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 3);
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.lastBody(), poListBody(R"({"keyword":"po -9","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})"));
    QTest::qWait(1000);
    QCOMPARE(env.searches(), 3);

    // The clear mark while a typed change waits: "" at once, and the wait is dropped.
    QTest::keyClicks(box, QStringLiteral("x"));
    QTest::qWait(500);
    clock.restart();
    view->table()->toolbar()->clearAction()->trigger();
    QTRY_COMPARE(env.searches(), 4);
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(box->text(), QString());
    QCOMPARE(env.lastBody(), poListBody(kPoListFirstBody));
    QTest::qWait(700);
    QCOMPARE(env.searches(), 4);
  }

  // The create choice: its two options; closed without a pick nothing opens; "Manual Entry"
  // opens the create page, whose back closes it with none and reloads nothing.
  void createChoiceOpensTheChosenPage() {
    PoListScreenEnv env;
    PurchaseOrdersTableView* view = poListTable(env.open(kPoListDesktop));
    QVERIFY(view);
    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    QWidget* dialog = env.shown<QWidget>(QStringLiteral("choice_dialog"));
    QVERIFY(dialog);
    QStringList tiles;
    for (ChoiceSheetTile* tile : dialog->findChildren<ChoiceSheetTile*>())
      tiles << tile->objectName() + QStringLiteral(": ") + tile->accessibleName() + QStringLiteral(" / ") +
                   tile->accessibleDescription();
    QCOMPARE(tiles, (QStringList{
                        QStringLiteral("create_manual: Manual Entry / Pick the items and quantities yourself."),
                        QStringLiteral("create_suggested: Create with Zelka / Zelka reads your sales and stock, then "
                                       "drafts what needs reordering."),
                    }));
    QPointer<OverlayRoute> route = OverlayRoute::of(dialog);
    QVERIFY(route);
    route->dismiss();
    QTRY_VERIFY(isClosed(route));
    QTest::qWait(100);
    QVERIFY(env.noneShown<CreatePurchaseOrderScreen>());
    QVERIFY(env.noneShown<ZelkaRestockOptionsForm>());

    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    auto* manual = env.shown<ChoiceSheetTile>(QStringLiteral("create_manual"));
    QVERIFY(manual);
    QTest::mouseClick(manual, Qt::LeftButton);
    CreatePurchaseOrderScreen* page = env.shown<CreatePurchaseOrderScreen>();
    QVERIFY(page);
    QCOMPARE(page->geometry().size(), kPoListDesktop);
    QVERIFY(page->form() && page->form()->isVisible());
    QCOMPARE(CreatePurchaseOrderScreen::title(), QStringLiteral("New Purchase Order"));
    QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("create_purchase_order_back")), Qt::LeftButton);
    QTRY_VERIFY(env.noneShown<CreatePurchaseOrderScreen>());
    QTest::qWait(150);
    QCOMPARE(env.searches(), 1);

    // A create page that closes with true (as it does after a create) reloads page 1.
    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    QTest::mouseClick(env.shown<ChoiceSheetTile>(QStringLiteral("create_manual")), Qt::LeftButton);
    page = env.shown<CreatePurchaseOrderScreen>();
    QVERIFY(page);
    QVERIFY(closeRouteOf(page, std::any(true)));
    QTRY_COMPARE(env.searches(), 2);
    QCOMPARE(env.lastBody(), poListBody(kPoListFirstBody));
  }

  // A hand-written order at a cost of 0.125: the total shows 125.00 and the cost goes as typed.
  // Sent, then the connection closed: the page keeps every entry, and Save comes back only once
  // the list beneath has been read again. Then a 201 without the order: the page closes (never
  // offering the same create again), the list is read, and the message says the answer could not
  // be read.
  void createWithoutAnAnswerOrItsRecord() {
    PoListScreenEnv env;
    QStringList messages;
    UserMessages::connectSink([&messages](UserMessages::Kind, const QString& text) { messages << text; });
    auto disconnect = qScopeGuard([] { UserMessages::connectSink({}); });
    PurchaseOrdersTableView* view = poListTable(env.open(kPoListDesktop));
    QVERIFY(view);
    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    QTest::mouseClick(env.shown<ChoiceSheetTile>(QStringLiteral("create_manual")), Qt::LeftButton);
    QPointer<CreatePurchaseOrderScreen> page = env.shown<CreatePurchaseOrderScreen>();
    QVERIFY(page);
    PurchaseOrderFormController* form = page->form()->controller();
    form->setSupplier(PurchaseOrderOption::fromJson(Json{{"id", 4}, {"name", "Acme Supply"}}));
    DraftLinePtr line = form->_appendLine(PurchaseOrderOption::fromJson(Json{{"id", 15}, {"name", "Paper Cups"}}));
    form->setLineQuantity(line, QStringLiteral("1000"));
    form->setLineCost(line, QStringLiteral("0.125"));
    QTRY_COMPARE(page->form()->grandTotalLabel()->text(), formatPurchaseOrderAmount(125));
    const QByteArray sentBody = R"({"supplier_id":4,"expected_delivery_at":null,"notes":"","items":[)"
                                R"({"variant_id":15,"ordered_quantity":1000,"cost_price":"0.125"}]})";
    const QByteArray createPath = "/admin/5/purchase-orders";

    env.server.on("POST", createPath).closeBeforeReply();
    env.server.on("POST", kPoListSearch).reply(200, poListPage(poListRows())).delay(std::chrono::milliseconds(300));
    auto* save = static_cast<AppButtonBase*>(page->saveAction());
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 2);
    QVERIFY(!save->isEnabled());  // the list is still being read
    QTRY_VERIFY(save->isEnabled());
    QCOMPARE(env.server.hits("POST", createPath), 1);
    for (const RecordedRequest& request : env.server.requests())
      if (request.path == createPath) QCOMPARE(request.body, sentBody);
    QVERIFY(page && page->isVisible());
    QCOMPARE(QByteArray::fromStdString(form->body().dump()), sentBody);  // every entry kept
    QVERIFY(poListSaid(messages).contains(api_messages::kMayHaveBeenRecorded));

    env.server.on("POST", createPath).reply(201, Json{{"message", "ok"}});
    env.server.on("POST", kPoListSearch).reply(200, poListPage(poListRows()));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(!page);
    QTRY_COMPARE(env.searches(), 3);
    QTest::qWait(100);
    QCOMPARE(env.server.hits("POST", createPath), 2);
    QVERIFY(poListSaid(messages).contains(PurchaseOrdersApi::kCreatedUnreadable));
    QVERIFY(!poListSaid(messages).contains(QStringLiteral("Purchase Order created.")));
  }

  // On the phone: "Create with Zelka" asks for the assistant's options; cancelling them opens
  // nothing and reloads nothing.
  void phoneSuggestedCancelledOpensNothing() {
    PoListScreenEnv env;
    PurchaseOrdersPhoneView* phone = poListPhone(env.open(kPoListPhone));
    QVERIFY(phone);
    PrimaryButton* fab = phone->floatingButton();
    QVERIFY(fab && fab->isVisible());
    QCOMPARE(fab->label(), QStringLiteral("New Purchase Order"));
    QTest::mouseClick(fab, Qt::LeftButton);
    QVERIFY(env.shown<QWidget>(QStringLiteral("choice_sheet")));
    auto* suggested = env.shown<ChoiceSheetTile>(QStringLiteral("create_suggested"));
    QVERIFY(suggested);
    QTest::mouseClick(suggested, Qt::LeftButton);
    ZelkaRestockOptionsForm* form = env.shown<ZelkaRestockOptionsForm>();
    QVERIFY(form);
    QPointer<OverlayRoute> route = OverlayRoute::of(form);
    QVERIFY(route);
    route->dismiss();
    QTRY_VERIFY(isClosed(route));
    QTest::qWait(150);
    QVERIFY(env.noneShown<ZelkaRestockScreen>());
    QCOMPARE(env.searches(), 1);
  }

  // The cards' texts ("Purchase Order" without a reference, no supplier line without one, "Due"
  // only with a date, the item count fallback); a tap opens the order.
  void phoneCardsOpenTheOrder() {
    PoListScreenEnv env;
    PurchaseOrdersPhoneView* phone = poListPhone(env.open(kPoListPhone));
    QVERIFY(phone);
    QTRY_COMPARE(phone->list()->model()->rowCount(), 3);
    const CatalogListItemCardData first = poListCard(phone, 0);
    QCOMPARE(first.title, QStringLiteral("PO-2026-0001"));
    QCOMPARE(first.titleMaxLines, 1);
    QCOMPARE(first.subtitle, std::optional<QString>(QStringLiteral("Acme Supply")));
    QCOMPARE(first.secondSubtitle, std::optional<QString>(QStringLiteral("Due Mar 20, 2026")));
    QCOMPARE(first.amount, std::optional<QString>(formatPurchaseOrderAmount(1250.5)));
    QCOMPARE(first.meta, std::optional<QString>(QStringLiteral("2 items")));
    QVERIFY(first.titleChip);
    QCOMPARE(first.titleChip->label, QStringLiteral("Approved"));
    QCOMPARE(first.titleChip->tone, StatusTone::success);
    QCOMPARE(first.leadingIcon, AppIcon::receiptLong);
    QVERIFY(!first.imageUrl);
    const CatalogListItemCardData second = poListCard(phone, 1);
    QCOMPARE(second.title, QStringLiteral("Purchase Order"));
    QCOMPARE(second.subtitle, std::nullopt);
    QCOMPARE(second.secondSubtitle, std::nullopt);
    QCOMPARE(second.meta, std::optional<QString>(QStringLiteral("3 items")));
    QCOMPARE(poListCard(phone, 2).subtitle, std::nullopt);

    CardListView* list = phone->list()->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/purchase-orders/13"));
  }

  // The chips in order (sort, date, status) with their removals; the search page's keyword
  // opens the search bar and searches at once, closing it searches ""; the date sheet closed
  // without a choice changes nothing.
  void phoneChipsSearchAndDateSheet() {
    PoListScreenEnv env;
    PurchaseOrdersScreen* screen = env.open(kPoListPhone);
    PurchaseOrdersPhoneView* phone = poListPhone(screen);
    QVERIFY(phone);
    QVERIFY(phone->chips()->filters().isEmpty());
    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Pending")}});
    QTRY_COMPARE(env.searches(), 2);
    screen->_applyDateRange(AppDateRange(QDate(2026, 3, 1), QDate(2026, 3, 31)));
    QTRY_COMPARE(env.searches(), 3);
    runDetached(screen->controller()->applySort(screen, QStringLiteral("total"), false), QStringLiteral("test"));
    QTRY_COMPARE(env.searches(), 4);
    QTRY_COMPARE(poListChips(phone->chips()),
                 (QStringList{QStringLiteral("Sorted: Total \u00b7 High to low"), QStringLiteral("Date: March 2026"),
                              QStringLiteral("Status: Pending")}));
    QVERIFY(phone->dateButton()->showsDot());
    phone->chips()->filters().at(0).onRemove();
    QTRY_COMPARE(env.searches(), 5);
    QCOMPARE(env.lastBody(), poListBody(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC",
                 "filters":{"status":"Pending","start_date":"2026-03-01","end_date":"2026-03-31"}})"));
    QTRY_COMPARE(poListChips(phone->chips()).size(), 2);
    phone->chips()->filters().at(0).onRemove();
    QTRY_COMPARE(env.searches(), 6);
    QCOMPARE(env.lastBody(), poListBody(R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC",
                 "filters":{"status":"Pending"}})"));
    QTRY_VERIFY(!phone->dateButton()->showsDot());

    QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
    KeywordSearchScreen* search = env.shown<KeywordSearchScreen>();
    QVERIFY(search);
    QVERIFY(!search->hasHistory());
    QVERIFY(!search->hasSuggestions());
    search->submit(QStringLiteral("  PO-7 "));
    QTRY_COMPARE(env.searches(), 7);
    QCOMPARE(env.lastBody(), poListBody(R"({"keyword":"PO-7","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC",
                 "filters":{"status":"Pending"}})"));
    QVERIFY(screen->phoneSearch()->isOpen());
    QCOMPARE(phone->searchTitle()->currentIndex(), 1);
    QCOMPARE(phone->searchTitle()->field()->text(), QStringLiteral("PO-7"));
    QCOMPARE(phone->searchButton()->iconKind(), AppIcon::close);
    QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 8);
    QCOMPARE(QByteArray::fromStdString(env.server.lastRequest().json()["keyword"].dump()), QByteArray("\"\""));
    QCOMPARE(phone->searchTitle()->currentIndex(), 0);

    QTest::mouseClick(phone->dateButton(), Qt::LeftButton);
    AppDateRangePanel* panel = env.shown<AppDateRangePanel>();
    QVERIFY(panel);
    QPointer<OverlayRoute> sheet = OverlayRoute::of(panel);
    QVERIFY(sheet);
    sheet->dismiss();
    QTRY_VERIFY(isClosed(sheet));
    QTest::qWait(150);
    QCOMPARE(env.searches(), 8);
  }

  // The table and the cards at both sizes, light and dark, and the create choice over each.
  void screenshots() {
    const Screenshots shots{QStringLiteral("purchase_order_list")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      PoListScreenEnv env;
      PurchaseOrdersScreen* screen = env.open(size);
      QVERIFY(screen);
      QTest::qWait(300);
      shots.grab(env.window.get(), QStringLiteral("list"), size, dark);
      screen->startFlow(screen->_openCreate(), "test");
      QVERIFY(env.shown<ChoiceSheetTile>(QStringLiteral("create_manual")));
      QTest::qWait(200);
      shots.grab(env.window.get(), QStringLiteral("create-choice"), size, dark);
      QTest::mouseClick(env.shown<ChoiceSheetTile>(QStringLiteral("create_manual")), Qt::LeftButton);
      QVERIFY(env.shown<CreatePurchaseOrderScreen>());
      shots.grab(env.window.get(), QStringLiteral("create-page"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstPurchaseOrdersScreen)
#include "tst_purchase_orders_screen.moc"
