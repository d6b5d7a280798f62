// The invoice list page against the fake server, opened through the app's router with the
// company on Los Angeles time and the machine on Manila's: the table's cells, pills and first
// sort directions; both filters in one reload; the page's own search wait; a row opening the
// invoice with itself as the extra; the create page's answer; the phone cards, skeleton and
// empty texts; a page with a total that does not read failing whole; and the screenshots
// (build/tests/billings/screenshots).
#include "screens/admin/billings/billings_api.h"
#include "screens/admin/billings/billings_screen.h"
#include "screens/admin/billings/widgets/billing_card.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "shared/helpers/format_helper.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/lists/paged_painted_list_view.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kBillingsSearch = "/admin/5/billings/search";
const QSize kBillingsDesktop{1366, 768};
const QSize kBillingsPhone{390, 844};

Json billingsRows() {
  return Json::array({
      Json{{"id", "b1"}, {"invoice_number", "INV-2026-000101"}, {"invoice_date", "2026-03-05"},
           {"due_date", "2026-04-04"}, {"customer", Json{{"name", "Ana Cruz"}}}, {"order", Json{{"reference", "ORD-7"}}},
           {"total", 1250.5}, {"paid", 250}, {"balance", 1000.5}, {"status", "Issued"},
           {"payment_status", "Partially Paid"}},
      Json{{"id", "b2"}, {"invoice_date", "2026-03-01"}, {"total", 0.01}, {"balance", 0.01}, {"status", "Draft"},
           {"payment_status", "Unpaid"}},
      Json{{"invoice_number", "INV-2026-000099"}, {"customer", Json{{"name", "Ben Reyes"}}}, {"total", 80}, {"paid", 80},
           {"balance", 0}, {"status", "Cancelled"}, {"payment_status", "Overdue"}},
  });
}

Json billingsPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

QByteArray billingsJson(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

const char* kBillingsFirstBody =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC","filters":{}})";

// An admin of a company on Los Angeles time signed in with store 5, the search answered with
// `rows`, the page opened through the router in a shown window.
struct BillingsScreenEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;

  explicit BillingsScreenEnv(const Json& rows = billingsRows()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    Json user{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
              {"company", Json{{"id", 3}, {"name", "Tavoro"}, {"timezone", "America/Los_Angeles"}}},
              {"role", Json{{"id", 1}, {"name", "admin"}}}};
    auth->auth().login(QStringLiteral("token"), false, {}, {}, User::fromJson(user));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    server.on("POST", kBillingsSearch).reply(200, billingsPage(rows));
  }
  ~BillingsScreenEnv() {
    router.reset();
    window.reset();
    Toaster::clearHistory();
  }

  int searches() const { return server.hits("POST", kBillingsSearch); }
  QList<QByteArray> searchBodies() const {
    QList<QByteArray> bodies;
    for (const RecordedRequest& request : server.requests())
      if (request.path == kBillingsSearch) bodies << QByteArray::fromStdString(request.json().dump());
    return bodies;
  }

  // The page, with its first page asked for (and answered unless `waitForRows` is false).
  BillingsScreen* open(QSize size, bool waitForRows = true) {
    if (!openRouterWindow(window, router, auth->auth(), size, BillingsScreen::basePath))
      qWarning("test window not exposed");
    BillingsScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<BillingsScreen*>()) != nullptr; })) return nullptr;
    if (waitForRows && !QTest::qWaitFor([&] { return searches() >= 1 && !page->controller()->isLoading(); }))
      qWarning("no first page");
    return page;
  }
};

BillingsTableView* billingsTable(BillingsScreen* screen) {
  return screen ? qobject_cast<BillingsTableView*>(screen->host()->desktopView()) : nullptr;
}
BillingsPhoneView* billingsPhone(BillingsScreen* screen) {
  return screen ? qobject_cast<BillingsPhoneView*>(screen->host()->phoneView()) : nullptr;
}

DatatableCell billingsCell(BillingsTableView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

// The pill's text and tone as the table paints them.
QString billingsPill(const DatatableCell& cell) {
  const StatusTone tone = DatatableStatusPill::toneFor(cell.status, cell.tone);
  const char* names[] = {"success", "warning", "danger", "info", "neutral"};
  return DatatableStatusPill::labelFor(cell.status, cell.tone) + QStringLiteral(" ") + names[int(tone)];
}

QStringList billingsChipLabels(const ActiveFiltersBar* bar) {
  QStringList labels;
  for (const ActiveFilter& chip : bar->filters()) labels << chip.label;
  return labels;
}

void clickBillingsHeader(BillingsTableView* view, int section) {
  QHeaderView* header = view->table()->header();
  const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

class TstBillingsScreen : public QObject {
  Q_OBJECT

 private slots:
  // The eight columns with their texts; the dates are the invoice's own days (no shift to the
  // company's day before); the pills' words and tones ("Draft" and "Unpaid" both neutral); the
  // create button. Then the first clicks: Invoice ascending, Date and Total descending.
  void tableCellsPillsAndSorts() {
    BillingsScreenEnv env;
    BillingsScreen* screen = env.open(kBillingsDesktop);
    BillingsTableView* view = billingsTable(screen);
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    QAbstractItemModel* model = view->table()->body()->model();
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c) headers << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Invoice", "Customer", "Date", "Total", "Paid", "Balance", "Payment", "Status"}));

    const DatatableCell number = billingsCell(view, 0, 0);
    QCOMPARE(number.title, QStringLiteral("INV-2026-000101"));
    QCOMPARE(number.subtitle, std::optional<QString>(QStringLiteral("ORD-7")));
    QCOMPARE(number.fontWeight, 600);
    QCOMPARE(billingsCell(view, 1, 0).title, QStringLiteral("Draft invoice"));
    QCOMPARE(billingsCell(view, 0, 1).title, QStringLiteral("Ana Cruz"));
    QCOMPARE(billingsCell(view, 1, 1).title, QStringLiteral("\u2014"));
    QCOMPARE(billingsCell(view, 0, 2).title, QStringLiteral("Mar 5, 2026"));
    QCOMPARE(billingsCell(view, 0, 2).subtitle, std::optional<QString>(QStringLiteral("Due Apr 4, 2026")));
    QCOMPARE(billingsCell(view, 1, 2).title, QStringLiteral("Mar 1, 2026"));
    QCOMPARE(billingsCell(view, 1, 2).subtitle, std::nullopt);
    QCOMPARE(billingsCell(view, 0, 3).title, FormatHelper::currency(1250.5));
    QVERIFY(billingsCell(view, 0, 3).alignRight);
    QCOMPARE(billingsCell(view, 0, 4).title, FormatHelper::currency(250));
    QCOMPARE(billingsCell(view, 0, 5).title, FormatHelper::currency(1000.5));
    QCOMPARE(billingsCell(view, 0, 5).fontWeight, 600);
    QCOMPARE(billingsPill(billingsCell(view, 0, 6)), QStringLiteral("Partially Paid warning"));
    QCOMPARE(billingsPill(billingsCell(view, 0, 7)), QStringLiteral("Issued info"));
    QCOMPARE(billingsPill(billingsCell(view, 1, 6)), QStringLiteral("Unpaid neutral"));
    QCOMPARE(billingsPill(billingsCell(view, 1, 7)), QStringLiteral("Draft neutral"));
    QCOMPARE(billingsPill(billingsCell(view, 2, 6)), QStringLiteral("Overdue danger"));
    QCOMPARE(billingsPill(billingsCell(view, 2, 7)), QStringLiteral("Cancelled danger"));
    QCOMPARE(view->createButton()->label(), QStringLiteral("Create Invoice"));
    QCOMPARE(view->createButton()->size(), QSize(170, 40));

    clickBillingsHeader(view, 0);
    QTRY_COMPARE(env.searches(), 2);
    clickBillingsHeader(view, 2);
    QTRY_COMPARE(env.searches(), 3);
    clickBillingsHeader(view, 3);
    QTRY_COMPARE(env.searches(), 4);
    clickBillingsHeader(view, 1);  // not sortable
    QTest::qWait(100);
    QCOMPARE(env.searches(), 4);
    const QList<QByteArray> expected{
        billingsJson(kBillingsFirstBody),
        billingsJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"invoice_number","order_by":"ASC","filters":{}})"),
        billingsJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC","filters":{}})"),
        billingsJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"total","order_by":"DESC","filters":{}})"),
    };
    QCOMPARE(env.searchBodies(), expected);
  }

  // Both filters of one apply go in one request; their chips show; "Clear" drops both in one more.
  void filtersApplyInOneReload() {
    BillingsScreenEnv env;
    BillingsScreen* screen = env.open(kBillingsDesktop);
    BillingsTableView* view = billingsTable(screen);
    QVERIFY(view);
    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Issued")},
                                                   {QStringLiteral("payment_status"), QStringLiteral("Paid")}});
    QTRY_COMPARE(env.searches(), 2);
    QTest::qWait(150);
    QCOMPARE(env.searches(), 2);
    QCOMPARE(env.searchBodies().last(),
             billingsJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC",
                 "filters":{"status":"Issued","payment_status":"Paid"}})"));
    QTRY_COMPARE(view->table()->toolbar()->chipsBar()->filters().size(), 2);
    screen->_clearFilters();
    QTRY_COMPARE(env.searches(), 3);
    QCOMPARE(env.searchBodies().last(), billingsJson(kBillingsFirstBody));
    QCOMPARE(screen->filterValues().value(QStringLiteral("status")), std::nullopt);
    QCOMPARE(screen->filterValues().value(QStringLiteral("payment_status")), std::nullopt);
  }

  // Typing waits the table's and then the page's own 400 ms and sends the trimmed text once;
  // Enter searches at once and no second request follows.
  void tableSearchWaitsThenEnterAtOnce() {
    BillingsScreenEnv env;
    BillingsTableView* view = billingsTable(env.open(kBillingsDesktop));
    QVERIFY(view);
    QLineEdit* box = view->table()->searchInput();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClicks(box, QStringLiteral(" ana "));
    QTRY_COMPARE(env.searches(), 2);
    QVERIFY2(clock.elapsed() >= 750, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.searchBodies().last(),
             billingsJson(R"({"keyword":"ana","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC","filters":{}})"));
    QTest::keyClicks(box, QStringLiteral("x"));
    clock.restart();
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 3);
    QVERIFY2(clock.elapsed() < 600, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(QString::fromStdString(Json::parse(env.searchBodies().last().toStdString())["keyword"].get<std::string>()),
             QStringLiteral("ana x"));
    QTest::qWait(1000);
    QCOMPARE(env.searches(), 3);
  }

  // A row opens "/pos/billings/<id>" with that invoice as the extra; the list does not reload
  // when it closes. An invoice without id opens nothing.
  void rowOpensTheInvoiceWithItself() {
    BillingsScreenEnv env;
    BillingsScreen* screen = env.open(kBillingsDesktop);
    BillingsTableView* view = billingsTable(screen);
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    DatatableBody* body = view->table()->body();
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(0, 1)).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/billings/b1"));
    const QVariant extra = env.router->pageRoutes().last().extra;
    QVERIFY(extra.canConvert<Billing>());
    QCOMPARE(extra.value<Billing>().total, 1250.5);
    QCOMPARE(extraTypeName(extra), QStringLiteral("Billing"));
    env.router->pop();
    QTRY_COMPARE(env.router->currentLocation(), BillingsScreen::basePath);

    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(2, 1)).center());
    QTest::qWait(200);
    QCOMPARE(env.router->currentLocation(), BillingsScreen::basePath);
    QCOMPARE(env.searches(), 1);
  }

  // "Create Invoice" opens the create page; its true answer reloads page 1 with the keyword and
  // filters kept; closing it without an answer reloads nothing.
  void createAnswerReloadsPageOne() {
    BillingsScreenEnv env;
    BillingsScreen* screen = env.open(kBillingsDesktop);
    BillingsTableView* view = billingsTable(screen);
    QVERIFY(view);
    QTest::keyClicks(view->table()->searchInput(), QStringLiteral("INV"));
    QTest::keyClick(view->table()->searchInput(), Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 2);
    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Draft")}});
    QTRY_COMPARE(env.searches(), 3);

    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/billings/create"));
    env.router->pop(QVariant(true));
    QTRY_COMPARE(env.searches(), 4);
    QCOMPARE(env.searchBodies().last(),
             billingsJson(R"({"keyword":"INV","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC",
                 "filters":{"status":"Draft"}})"));

    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/billings/create"));
    env.router->pop();
    QTRY_COMPARE(env.router->currentLocation(), BillingsScreen::basePath);
    QTest::qWait(200);
    QCOMPARE(env.searches(), 4);
  }

  // The cards by their automation ids and spoken texts; the balance red only above 0; the card's
  // pill is the payment word as received; the floating button.
  void phoneCards() {
    BillingsScreenEnv env;
    BillingsPhoneView* phone = billingsPhone(env.open(kBillingsPhone));
    QVERIFY(phone);
    QTRY_COMPARE(phone->model()->rowCount(), 3);
    QCOMPARE(phone->list()->shown(), PagedPaintedListView::Shown::rows);
    QAbstractItemModel* model = phone->model();
    QCOMPARE(model->index(0, 0).data(ListRoles::automationId).toString(), QStringLiteral("billing_card_b1"));
    QCOMPARE(model->index(2, 0).data(ListRoles::automationId).toString(), QStringLiteral("billing_row_2"));
    QCOMPARE(model->index(0, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("INV-2026-000101, Partially Paid, Ana Cruz, Total %1, Paid %2, Balance %3, Due Apr 4, 2026")
                 .arg(FormatHelper::currency(1250.5), FormatHelper::currency(250), FormatHelper::currency(1000.5)));
    QCOMPARE(model->index(1, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Draft invoice, Unpaid, \u2014, Total %1, Paid %2, Balance %1")
                 .arg(FormatHelper::currency(0.01), FormatHelper::currency(0)));
    QCOMPARE(billingPaymentTone(model->index(1, 0).data(BillingListModel::billingRole).value<Billing>().paymentStatus),
             StatusTone::neutral);
    QCOMPARE(BillingCard::balanceColor(0.01), StatusPalette::foreground(StatusTone::danger));
    QCOMPARE(BillingCard::balanceColor(0), ColorsConfig::dynamicTextPrimary());
    QVERIFY(BillingCard::balanceColor(0) != BillingCard::balanceColor(0.01));
    // A card with a due date is one line taller.
    QVERIFY(phone->list()->visualRect(model->index(0, 0)).height() > phone->list()->visualRect(model->index(1, 0)).height());

    PrimaryButton* fab = phone->floatingButton();
    QVERIFY(fab && fab->isVisible());
    QCOMPARE(fab->label(), QStringLiteral("Create Invoice"));
    QTest::mouseClick(fab, Qt::LeftButton);
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/billings/create"));
  }

  // The chips: the sort first, then one per filter; removing a filter chip keeps the other
  // filter, removing the sort chip brings the default order back. The search page's keyword opens
  // the search field and searches; closing it searches everything again.
  void phoneChipsAndSearch() {
    BillingsScreenEnv env;
    BillingsScreen* screen = env.open(kBillingsPhone);
    BillingsPhoneView* phone = billingsPhone(screen);
    QVERIFY(phone);
    screen->_onFilterValuesChanged(AppFilterValues{{QStringLiteral("status"), QStringLiteral("Issued")},
                                                   {QStringLiteral("payment_status"), QStringLiteral("Overdue")}});
    QTRY_COMPARE(env.searches(), 2);
    runDetached(screen->controller()->applySort(screen, QStringLiteral("total"), false), QStringLiteral("test"));
    QTRY_COMPARE(env.searches(), 3);
    QTRY_COMPARE(billingsChipLabels(phone->chips()),
                 (QStringList{QStringLiteral("Sorted: Total \u00b7 High to low"), QStringLiteral("Invoice Status: Issued"),
                              QStringLiteral("Payment Status: Overdue")}));
    phone->chips()->filters().at(2).onRemove();
    QTRY_COMPARE(env.searches(), 4);
    QCOMPARE(env.searchBodies().last(),
             billingsJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"total","order_by":"DESC",
                 "filters":{"status":"Issued"}})"));
    QTRY_COMPARE(billingsChipLabels(phone->chips()).size(), 2);
    phone->chips()->filters().at(0).onRemove();
    QTRY_COMPARE(env.searches(), 5);
    QCOMPARE(env.searchBodies().last(),
             billingsJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"invoice_date","order_by":"DESC",
                 "filters":{"status":"Issued"}})"));

    QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
    KeywordSearchScreen* page = nullptr;
    QTRY_VERIFY((page = env.window->findChild<KeywordSearchScreen*>()) != nullptr);
    page->submit(QStringLiteral("INV-7"));
    QTRY_COMPARE(env.searches(), 6);
    QCOMPARE(QByteArray::fromStdString(env.server.lastRequest().json()["keyword"].dump()), QByteArray("\"INV-7\""));
    QVERIFY(screen->isSearchOpen());
    QCOMPARE(phone->searchTitle()->field()->text(), QStringLiteral("INV-7"));
    QCOMPARE(phone->searchButton()->iconKind(), AppIcon::close);
    QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 7);
    QCOMPARE(QByteArray::fromStdString(env.server.lastRequest().json()["keyword"].dump()), QByteArray("\"\""));
    QVERIFY(!screen->isSearchOpen());
    QCOMPARE(phone->searchButton()->iconKind(), AppIcon::search);
  }

  // The skeleton while the first page loads; "No invoices found" on the phone, still pullable;
  // "No invoices found." in the table.
  void emptyTexts() {
    {
      BillingsScreenEnv env(Json::array());
      env.server.on("POST", kBillingsSearch).delay(std::chrono::milliseconds(400));
      BillingsPhoneView* phone = billingsPhone(env.open(kBillingsPhone, false));
      QVERIFY(phone);
      QTRY_COMPARE(phone->list()->shown(), PagedPaintedListView::Shown::skeleton);
      QTRY_COMPARE(phone->list()->shown(), PagedPaintedListView::Shown::empty);
      QCOMPARE(phone->list()->emptyState().text, QStringLiteral("No invoices found"));
      runDetached(phone->list()->pullToRefresh()->run(), QStringLiteral("test"));
      QTRY_COMPARE(env.searches(), 2);
      QTRY_VERIFY(!phone->list()->pullToRefresh()->isRefreshing());
      QCOMPARE(phone->list()->shown(), PagedPaintedListView::Shown::empty);
    }
    {
      BillingsScreenEnv env(Json::array());
      BillingsTableView* view = billingsTable(env.open(kBillingsDesktop));
      QVERIFY(view);
      QLabel* state = nullptr;
      QTRY_VERIFY((state = view->table()->findChild<QLabel*>(QStringLiteral("datatable_state_text"))) && state->isVisible());
      QTRY_COMPARE(state->text(), QStringLiteral("No invoices found."));
    }
  }

  // A page whose invoice total does not read ("1e309") fails as a whole: the unreadable text as
  // the toast and in the table's place, never a row reading ₱0.00.
  void unreadableTotalFailsThePage() {
    Json rows = billingsRows();
    rows[0]["total"] = "1e309";
    BillingsScreenEnv env(rows);
    BillingsTableView* view = billingsTable(env.open(kBillingsDesktop));
    QVERIFY(view);
    QWidget* error = nullptr;
    QTRY_VERIFY((error = view->table()->findChild<QWidget*>(QStringLiteral("datatable_error_state"))) && error->isVisible());
    QCOMPARE(error->findChild<QLabel*>(QStringLiteral("details_message"))->text(), BillingsApi::kUnreadableReply);
    QVERIFY(error->findChild<QWidget*>(QStringLiteral("details_retry")));
    QCOMPARE(view->table()->body()->model()->rowCount(), 0);
  }

  // A failed first page on the phone is its message with "Retry" in place of the cards, never
  // "No invoices found"; "Retry" loads page 1 again and the cards come back.
  void phoneFailureOffersRetry() {
    BillingsScreenEnv env;
    env.server.on("POST", kBillingsSearch).reply(503, Json{{"message", "Service unavailable"}});
    BillingsPhoneView* phone = billingsPhone(env.open(kBillingsPhone));
    QVERIFY(phone);
    QTRY_VERIFY(phone->failureState() && phone->failureState()->isVisible());
    QVERIFY(!phone->list()->isVisible());
    QCOMPARE(phone->failureState()->findChild<QLabel*>()->text(), QStringLiteral("Service unavailable"));
    env.server.on("POST", kBillingsSearch).reply(200, billingsPage(billingsRows()));
    QTest::mouseClick(phone->failureState()->findChild<QPushButton*>(QStringLiteral("details_retry")), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 2);
    QTRY_VERIFY(phone->list()->isVisible());
    QVERIFY(!phone->failureState());
    QTRY_VERIFY(phone->model()->rowCount() > 0);
  }

  // The table and the cards at both sizes, light and dark, and the phone skeleton.
  void screenshots() {
    const Screenshots shots{QStringLiteral("billings")};
    QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    for (const bool dark : {false, true}) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      for (const QSize size : {kBillingsDesktop, kBillingsPhone}) {
        BillingsScreenEnv env;
        BillingsScreen* screen = env.open(size);
        QVERIFY(screen);
        QTest::qWait(300);
        shots.grab(env.window.get(), QStringLiteral("list"), size, dark);
      }
      BillingsScreenEnv env;
      env.server.on("POST", kBillingsSearch).delay(std::chrono::milliseconds(1500));
      BillingsScreen* loading = env.open(kBillingsPhone, false);
      QVERIFY(loading);
      QTest::qWait(400);
      shots.grab(env.window.get(), QStringLiteral("skeleton"), kBillingsPhone, dark);
      QTRY_VERIFY_WITH_TIMEOUT(!loading->controller()->isLoading(), 3000);
    }
  }
};

TAVORO_TEST_MAIN(TstBillingsScreen)
#include "tst_billings_screen.moc"
