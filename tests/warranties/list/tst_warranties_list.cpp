// The warranties page against the fake server, opened through the app's router: the list bodies
// per tab, the tab changes and the desktop search waits at their real timings, the quick view's
// and a creation's reloads, the cashier's Policies tab, the phone cards and search, and the
// screenshots (build/tests/warranties/screenshots, "warranties-list-*").
#include "screens/admin/warranties/warranties_screen.h"
#include "screens/admin/warranties/create_policy/create_policy_dialog.h"
#include "screens/admin/warranties/create_policy/create_policy_fields.h"
#include "screens/admin/warranties/warranties_api.h"
#include "screens/admin/warranties/policy_details/policy_details_controller.h"
#include "screens/admin/warranties/policy_details/policy_details_sidebar_body.h"
#include "screens/admin/warranties/widgets/warranty_cards.h"
#include "screens/admin/shared/paginated_card_list.h"
#include "screens/admin/shared/phone_list_search.h"

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/interceptor/api/api_messages.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/overlay_test_window.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/desktop/datatable/datatable_toolbar.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/compact_icon_button.h"
#include "widgets/shared/app_bar/list_search_title.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/dialog/warning_dialog.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/toaster.h"

#include <QAction>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The 5 in these paths is the id of the store that WlEnv selects. The same constants key the fake
// replies and the counts in hits(), so the store id and the paths have to change together.
const QByteArray kWlItems = "/admin/5/warranties/registrations/search";
const QByteArray kWlClaims = "/admin/5/warranties/claims/search";
const QByteArray kWlPolicies = "/admin/5/warranties/policies/search";
// The size decides which view the page builds: the tests read the table through wlTable() at the
// first size and the cards through wlPhone() at the second.
const QSize kWlDesktop{1366, 768};
const QSize kWlPhone{390, 844};

// What a list sends before anything is typed or sorted. Items and claims start with the newest,
// policies start by name from A, so a direction can't be carried over from one list to another.
const char* kWlItemsFirst = R"({"keyword":"","page":1,"limit":20,"sort_by":"purchase_date","order_by":"DESC"})";
const char* kWlClaimsFirst = R"({"keyword":"","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})";
const char* kWlPoliciesFirst = R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})";

// Parsing and dumping drops the line breaks and spaces of the raw strings, so a body can be
// compared byte for byte with lastBody(), which dumps the received request the same way. Write the
// keys in the order the request sends them.
QByteArray wlBody(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

// The first row has every field, with blanks around the code to show that they are trimmed. The
// second has just an id and a status, so its cells must show fallbacks. Several tests count on
// exactly two rows.
Json wlItems() {
  return Json::array({
      Json{{"id", 1}, {"code", " WR-1 "}, {"product_name", "Phone X"}, {"serial_number", "SN-9"},
           {"customer", Json{{"name", "Ana Cruz"}, {"phone", "0917"}}}, {"order", Json{{"reference", "ORD-15"}}},
           {"policy", Json{{"name", "Gold"}}}, {"purchase_date", "2026-03-01"}, {"expires_at", "2027-03-01"},
           {"status", "active"}},
      Json{{"id", 2}, {"status", "expired"}},
  });
}

// Id 77 is what the phone test expects in the claim's route, and the single row is what tells a
// loaded claims list from the two items.
Json wlClaims() {
  return Json::array({Json{{"id", 77}, {"claim_number", "CL-1"}, {"product_name", "Phone X"}, {"serial_number", "SN1"},
                           {"warranty_registration_code", "WR-9"}, {"issue_description", "Cracked"},
                           {"status", "open"}}});
}

// Id 7 has to match the GET and DELETE routes that WlEnv answers. The default flag is what puts
// "Default policy" on the card's second line.
Json wlPolicy() {
  return Json{{"id", 7},           {"name", "Gold Cover"},  {"duration_value", 12}, {"duration_unit", "month"},
              {"coverage_type", "store"}, {"status", "active"}, {"is_default", true}};
}

// A signed-in user of store 5 with every list answered, the page opened through the router.
struct WlEnv {
  // Declared first and so destroyed last: members go in reverse order, and the signed-in session
  // and the page that talk to this server are gone before it is.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;

  explicit WlEnv(const QString& role = QStringLiteral("admin")) {
    // The base is set before the session exists and the store is selected before a page opens,
    // because the first search already needs both the server's address and the store id in its
    // path.
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    server.on("POST", kWlItems).reply(200, onePageReply(wlItems()));
    server.on("POST", kWlClaims).reply(200, onePageReply(wlClaims()));
    server.on("POST", kWlPolicies).reply(200, onePageReply(Json::array({wlPolicy()})));
    // The quick view's record is wrapped as data.policy, unlike the paged lists. Opening policy 7
    // and deleting it both work without further setup in a test.
    server.on("GET", "/admin/5/warranties/policies/7").reply(200, Json{{"data", Json{{"policy", wlPolicy()}}}});
    server.on("DELETE", "/admin/5/warranties/policies/7").reply(200, Json{{"message", "Policy deleted"}});
  }
  // Router and window are taken down by hand so that the history is cleared after them; a toast
  // raised while the page closes would otherwise be left for the next test.
  ~WlEnv() {
    router.reset();
    window.reset();
    Toaster::clearHistory();
  }

  int hits(const QByteArray& path) const { return server.hits("POST", path); }
  // The sum over all three lists, for checks that an action sent no search at all, whichever list
  // it might have gone to.
  int searches() const { return hits(kWlItems) + hits(kWlClaims) + hits(kWlPolicies); }
  // Walks back from the newest request, so earlier bodies on the same path don't matter. The index
  // is signed: with no requests it starts at -1, the loop is skipped and the answer is an empty
  // array. The path alone is matched, not the method.
  QByteArray lastBody(const QByteArray& path) const {
    for (qsizetype i = server.requests().size() - 1; i >= 0; --i)
      if (server.requests().at(i).path == path) return QByteArray::fromStdString(server.requests().at(i).json().dump());
    return {};
  }

  // Returns once the items' first page is in, so a test starts from one hit on kWlItems and its
  // later counts build on that. Answers null when no page appears; a missing first page gives just
  // a warning and shows up in the test's own checks.
  WarrantiesScreen* open(QSize size) {
    if (!openRouterWindow(window, router, auth->auth(), size, WarrantiesScreen::basePath)) qWarning("window not exposed");
    WarrantiesScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<WarrantiesScreen*>()) != nullptr; })) return nullptr;
    // Both halves are needed: before the request goes out the list may not be loading yet, so
    // isLoading() alone could end the wait too early.
    if (!QTest::qWaitFor([&] { return hits(kWlItems) >= 1 && !page->controller()->registrations()->isLoading(); }))
      qWarning("no first page");
    return page;
  }

  // Switches tabs as the strip does and lets the page settle.
  static void tab(WarrantiesScreen* page, int index) {
    // The short wait lets the page react to the change but doesn't promise a reply, so callers
    // still wait for the hits or rows they need.
    page->tabs()->setIndex(index);
    QTest::qWait(50);
  }

  // Waits for a visible T rather than taking the first child found, since a closed overlay may
  // still be in the widget tree while hidden. With several visible ones the last in findChildren()
  // order wins.
  template <typename T>
  T* shown() const {
    T* found = nullptr;
    // A miss answers null; the caller checks it.
    (void)QTest::qWaitFor([&] {
      for (T* w : window->findChildren<T*>())
        if (w->isVisible()) found = w;
      return found != nullptr;
    });
    return found;
  }
};

// Null for a null page as well as for a page without a desktop view, so one QVERIFY(view) in a
// test also covers a failed open().
WarrantiesTableView* wlTable(WarrantiesScreen* page) {
  return page ? qobject_cast<WarrantiesTableView*>(page->host()->desktopView()) : nullptr;
}
WarrantiesPhoneView* wlPhone(WarrantiesScreen* page) {
  return page ? qobject_cast<WarrantiesPhoneView*>(page->host()->phoneView()) : nullptr;
}
int wlRows(WarrantiesTableView* view) { return view->table()->body()->model()->rowCount(); }
// Reads the cell from the model instead of the painted table, so a check doesn't depend on column
// widths or on text being cut. An index outside the model gives a default cell, not a crash.
DatatableCell wlCell(WarrantiesTableView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}
// The click goes to the viewport because visualRect() answers in viewport coordinates and item
// views take their mouse events there. Column 1 serves as the target within the row.
void wlClickRow(WarrantiesTableView* view, int row) {
  DatatableBody* body = view->table()->body();
  QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(row, 1)).center());
}

}  // namespace

// Qt Test runs the private slots as tests and repeats one for each row of its _data slot;
// cleanup() runs after each of those runs.
class TstWarrantiesList : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // Each list's body: its own order without a sort field, the sort field and direction with one,
  // the keyword as searched; never "filters" (also when the page hands an empty map).
  void listBodies_data() {
    // The tab numbers are 0 items, 1 claims and 2 policies. The direction counts just where a sort
    // field is given: the "policies" row passes false and still expects ASC, its list's own order.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("sortBy");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("items") << 0 << QString() << false << kWlItems << wlBody(R"({"keyword":"ab","page":1,"limit":20,
        "sort_by":"purchase_date","order_by":"DESC"})");
    QTest::newRow("items by code A-Z") << 0 << QStringLiteral("code") << true << kWlItems
                                       << wlBody(R"({"keyword":"ab","page":1,"limit":20,"sort_by":"code","order_by":"ASC"})");
    QTest::newRow("claims") << 1 << QString() << false << kWlClaims << wlBody(R"({"keyword":"ab","page":1,"limit":20,
        "sort_by":"created_at","order_by":"DESC"})");
    QTest::newRow("claims by status Z-A") << 1 << QStringLiteral("status") << false << kWlClaims
        << wlBody(R"({"keyword":"ab","page":1,"limit":20,"sort_by":"status","order_by":"DESC"})");
    QTest::newRow("policies") << 2 << QString() << false << kWlPolicies << wlBody(R"({"keyword":"ab","page":1,"limit":20,
        "sort_by":"name","order_by":"ASC"})");
    QTest::newRow("policies by status Z-A") << 2 << QStringLiteral("status") << false << kWlPolicies
        << wlBody(R"({"keyword":"ab","page":1,"limit":20,"sort_by":"status","order_by":"DESC"})");
  }
  void listBodies() {
    QFETCH(int, tab);
    QFETCH(QString, sortBy);
    QFETCH(bool, ascending);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    WlEnv env;
    QObject context;
    // The controller is driven without a page, so the counts hold nothing but the loads started
    // here; there is no first page from open() to allow for.
    WarrantiesController ctrl;
    ctrl.setTab(warrantiesTabFromIndex(tab));
    PaginatedListControllerBase* list = ctrl.list(ctrl.tab());
    if (!sortBy.isEmpty()) {
      // applySort loads once; the searched load below is the one compared.
      if (tab == 0) runDetached(ctrl.registrations()->applySort(&context, sortBy, ascending), QStringLiteral("t"));
      if (tab == 1) runDetached(ctrl.claims()->applySort(&context, sortBy, ascending), QStringLiteral("t"));
      if (tab == 2) runDetached(ctrl.policies()->applySort(&context, sortBy, ascending), QStringLiteral("t"));
      // The sort's own load must be over before the search starts, or the two would overlap and
      // the hit count below would not say which one had finished.
      QTRY_VERIFY(env.hits(path) == 1 && !list->isLoading());
    }
    runDetached(ctrl.searchCurrent(&context, QStringLiteral("ab")), QStringLiteral("t"));
    // One request without a sort field, two with one. For "items by code A-Z" the sort sends the
    // first and the search for "ab" the second, and the second must carry both the keyword and the
    // sort.
    QTRY_VERIFY(env.hits(path) == (sortBy.isEmpty() ? 1 : 2) && !list->isLoading());
    QCOMPARE(env.lastBody(path), body);
    QCOMPARE(list->itemCount(), tab == 0 ? 2 : 1);

    // A tab with rows is not fetched again; an empty one is.
    runDetached(ctrl.ensureLoaded(&context, ctrl.tab()), QStringLiteral("t"));
    // That nothing is sent can't be waited for, so the test gives a wrong request 100 ms to show
    // itself and then compares the total over all lists.
    QTest::qWait(100);
    QCOMPARE(env.searches(), sortBy.isEmpty() ? 1 : 2);
    // A list that has not been loaded in this run: claims when the items were searched, otherwise
    // the items. Its one load raises the total from 1 to 2, or from 2 to 3 where a sort came
    // first.
    const WarrantiesTab other = tab == 0 ? WarrantiesTab::claims : WarrantiesTab::registrations;
    runDetached(ctrl.ensureLoaded(&context, other), QStringLiteral("t"));
    QTRY_COMPARE(env.searches(), sortBy.isEmpty() ? 2 : 3);
  }

  // The cards' lines: fallbacks, the lines left out when blank and the joined lines.
  void cardLines_data() {
    QTest::addColumn<CatalogListItemCardData>("card");
    QTest::addColumn<QStringList>("lines");  // title | subtitle | second | bold | right | pill
    // These go from JSON through the model to the card, so the rows below cover the parsing of
    // missing fields as well as the card's wording.
    const auto item = [](const Json& json) { return WarrantyRegistrationCard::data(WarrantyRegistration::fromJson(json)); };
    const auto claim = [](const Json& json) { return WarrantyClaimCard::data(WarrantyClaim::fromJson(json)); };
    const auto policy = [](const Json& json) { return WarrantyPolicyCard::data(WarrantyPolicy::fromJson(json)); };
    QTest::newRow("item") << item(wlItems()[0])
                          << QStringList{"Phone X", "WR-1", "-", "Ana Cruz", "Expires Mar 1, 2027", "Active"};
    // A product name of two blanks counts as missing and becomes "Unknown product". The code falls
    // back to a dash of the card's own, while the serial line is left out altogether.
    QTest::newRow("item without expiry or customer") << item(Json{{"id", 2}, {"product_name", "  "}, {"status", "voided"}})
        << QStringList{"Unknown product", "\u2014", "-", "-", "Expires N/A", "Voided"};
    // Serial and registration code are joined by a middle dot. The row with a code only must show
    // "WR-2" by itself, with no dot left over.
    QTest::newRow("claim") << claim(wlClaims()[0])
                           << QStringList{"CL-1", "Phone X", "SN1 \u00b7 WR-9", "Cracked", "-", "Open"};
    // A blank serial and a blank description drop their lines, the title falls back to "Claim",
    // and the pill still appears, with the card's dash for a missing status.
    QTest::newRow("bare claim") << claim(Json{{"id", 3}, {"serial_number", " "}, {"issue_description", "  "}})
                                << QStringList{"Claim", "-", "-", "-", "-", "\u2014"};
    QTest::newRow("claim with a code only") << claim(Json{{"id", 4}, {"warranty_registration_code", "WR-2"}})
                                            << QStringList{"Claim", "-", "WR-2", "-", "-", "\u2014"};
    // The unit follows the number: 12 with "month" reads "12 Months", and 1 with "year" in the
    // next row reads "1 Year". Without the default flag the dot and the words after it go too.
    QTest::newRow("default policy") << policy(wlPolicy())
                                    << QStringList{"Gold Cover", "Store", "12 Months \u00b7 Default policy", "-", "-", "Active"};
    QTest::newRow("plain policy") << policy(Json{{"id", 8}, {"duration_value", 1}, {"duration_unit", "year"},
                                                 {"status", "inactive"}})
                                  << QStringList{"Untitled", "-", "1 Year", "-", "-", "Inactive"};
  }
  void cardLines() {
    QFETCH(CatalogListItemCardData, card);
    QFETCH(QStringList, lines);
    // A plain hyphen marks an optional line that the card left out. The long dash in the expected
    // lists is different: it is text the card really shows, so the two must not be mixed up.
    const QString none = QStringLiteral("-");
    const QStringList got{card.title, card.subtitle.value_or(none), card.secondSubtitle.value_or(none),
                          card.amount.value_or(none), card.meta.value_or(none),
                          card.titleChip ? card.titleChip->label : none};
    QCOMPARE(got, lines);
  }

  // The first body; the columns; a dismissed picker; "Claims" searches the claims, back to the
  // items sends nothing; a searched tab keeps its rows after a tab change although the box is
  // emptied; each tab's hint.
  void desktopTabs() {
    WlEnv env;
    WarrantiesScreen* page = env.open(kWlDesktop);
    WarrantiesTableView* view = wlTable(page);
    QVERIFY(view);
    QCOMPARE(env.lastBody(kWlItems), wlBody(kWlItemsFirst));
    QTRY_COMPARE(wlRows(view), 2);
    QAbstractItemModel* model = view->table()->body()->model();
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c) headers << model->headerData(c, Qt::Horizontal).toString();
    // The ninth column has an empty header and still counts, so adding or moving a column breaks
    // this check as well as the fixed column numbers used below.
    QCOMPARE(headers, (QStringList{"Code", "Product", "Customer", "Order", "Policy", "Purchase", "Expires", "Status", ""}));
    QCOMPARE(wlCell(view, 0, 0).title, QStringLiteral("WR-1"));
    QCOMPARE(wlCell(view, 0, 1).subtitle, std::optional<QString>(QStringLiteral("SN-9")));
    QCOMPARE(wlCell(view, 0, 2).subtitle, std::optional<QString>(QStringLiteral("0917")));
    QCOMPARE(wlCell(view, 0, 5).title, QStringLiteral("Mar 1, 2026"));
    QCOMPARE(wlCell(view, 1, 1).title, QStringLiteral("Unknown product"));
    QCOMPARE(wlCell(view, 1, 6).title, QStringLiteral("N/A"));
    QCOMPARE(view->table()->searchInput()->placeholderText(), QStringLiteral("Search by code, product, or serial..."));
    QCOMPARE(view->createButton()->label(), QStringLiteral("Register"));
    // A dismissed order picker leaves the page as it was.
    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    // Closing may delete the picker, so it is held by a QPointer; the wait after Escape accepts
    // either a deleted or a hidden one.
    QPointer<QWidget> picker;
    QTRY_VERIFY((picker = page->window()->findChild<QWidget*>(QStringLiteral("select_warranty_order"))) &&
                picker->isVisible());
    QTest::keyClick(picker, Qt::Key_Escape);
    QTRY_VERIFY(!picker || !picker->isVisible());
    QTest::qWait(150);
    QCOMPARE(env.router->currentLocation(), WarrantiesScreen::basePath);
    // Still just the first page: neither opening nor dismissing the picker may search any of the
    // three lists.
    QCOMPARE(env.searches(), 1);

    // Purchase and Expires sort newest first on their first click.
    QHeaderView* header = view->table()->header();
    // Section 5 is "Purchase". The point lies 20 pixels inside its left edge, away from the border
    // where a press could start a resize instead of a sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(5) + 20, header->height() / 2));
    QTRY_COMPARE(env.hits(kWlItems), 2);
    QCOMPARE(env.lastBody(kWlItems),
             wlBody(R"({"keyword":"","page":1,"limit":20,"sort_by":"purchase_date","order_by":"DESC"})"));
    // The body can't prove that the click sorted, since purchase_date DESC is also the items' own
    // order. The second hit and a sort field that is now set are what show it.
    QVERIFY(page->controller()->registrations()->sortBy().has_value());

    WlEnv::tab(page, 1);
    QTRY_COMPARE(env.hits(kWlClaims), 1);
    QCOMPARE(env.lastBody(kWlClaims), wlBody(kWlClaimsFirst));
    QTRY_COMPARE(wlRows(view), 1);
    QCOMPARE(view->table()->searchInput()->placeholderText(), QStringLiteral("Search claims..."));
    QCOMPARE(view->createButton()->label(), QStringLiteral("New Claim"));
    WlEnv::tab(page, 0);
    QTRY_COMPARE(wlRows(view), 2);
    QTest::qWait(100);
    // Three in all: the items' first page, their sorted load and the claims' first page. Going
    // back to the items added none.
    QCOMPARE(env.searches(), 3);

    // Claims searched, then Policies and back: an empty box over the old keyword's rows.
    WlEnv::tab(page, 1);
    QLineEdit* box = view->table()->searchInput();
    QTest::keyClicks(box, QStringLiteral("crack"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.hits(kWlClaims), 2);
    // The searched rows must be in before the tab changes, otherwise the row count after coming
    // back might belong to an unfinished load.
    QTRY_VERIFY(!page->controller()->claims()->isLoading());
    WlEnv::tab(page, 2);
    QTRY_COMPARE(env.hits(kWlPolicies), 1);
    QCOMPARE(env.lastBody(kWlPolicies), wlBody(kWlPoliciesFirst));
    QCOMPARE(box->text(), QString());
    QCOMPARE(view->table()->searchInput()->placeholderText(), QStringLiteral("Search policies..."));
    WlEnv::tab(page, 1);
    QTest::qWait(150);
    // Two hits are the claims' first page and the search for "crack". A third would mean that
    // coming back fetched the list again, although its rows were kept.
    QCOMPARE(env.hits(kWlClaims), 2);
    QCOMPARE(box->text(), QString());
    QCOMPARE(wlRows(view), 1);
    // The box is shared by the tabs and was emptied, while the keyword belongs to the list. Rows
    // and keyword agree with each other here, not with the box.
    QCOMPARE(page->controller()->claims()->keyword(), QStringLiteral("crack"));
  }

  // Typing searches once about 800 ms after the last key (the table's 400 ms and the page's);
  // Enter at once with nothing after it; the clear mark at once with ""; a tab change drops a
  // pending search.
  void desktopSearchWaits() {
    WlEnv env;
    WarrantiesScreen* page = env.open(kWlDesktop);
    WarrantiesTableView* view = wlTable(page);
    QVERIFY(view);
    QLineEdit* box = view->table()->searchInput();
    QElapsedTimer clock;
    QTest::keyClicks(box, QStringLiteral("abc"));
    // Started after the last key so that the time measured is the pause after typing, not the
    // typing itself.
    clock.start();
    // At 650 ms the table's 400 ms are over and the page's wait is still running. One hit here
    // shows that the two waits follow each other rather than run side by side.
    QTest::qWait(650);
    QCOMPARE(env.hits(kWlItems), 1);
    QTRY_COMPARE_WITH_TIMEOUT(env.hits(kWlItems), 2, 2000);
    // The bound lies a little under 800 ms, since the clock starts just after the last key was
    // handled and timers may fire slightly early.
    QVERIFY2(clock.elapsed() >= 750, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.lastBody(kWlItems),
             wlBody(R"({"keyword":"abc","page":1,"limit":20,"sort_by":"purchase_date","order_by":"DESC"})"));
    // Longer than both waits together, so a second search for the same text would have been sent
    // by now.
    QTest::qWait(900);
    QCOMPARE(env.hits(kWlItems), 2);

    // The box still holds "abc", so it now reads "abc x " with a blank at the end. The keyword
    // sent is "abc x": the ends are trimmed and the blank inside stays.
    QTest::keyClicks(box, QStringLiteral(" x "));
    QTest::keyClick(box, Qt::Key_Return);
    // The 200 ms limit is shorter than the table's own 400 ms wait, so a search that had gone
    // through the waits would miss it.
    QTRY_COMPARE_WITH_TIMEOUT(env.hits(kWlItems), 3, 200);
    QCOMPARE(env.lastBody(kWlItems),
             wlBody(R"({"keyword":"abc x","page":1,"limit":20,"sort_by":"purchase_date","order_by":"DESC"})"));
    // Typing " x " had started the waits before Enter was pressed. A full second outlasts them, so
    // the unchanged count shows that Enter dropped them.
    QTest::qWait(1000);
    QCOMPARE(env.hits(kWlItems), 3);

    QAction* clear = box->findChild<QAction*>(QStringLiteral("datatable_search_clear"));
    QVERIFY(clear);
    clear->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(env.hits(kWlItems), 4, 200);
    QCOMPARE(env.lastBody(kWlItems), wlBody(kWlItemsFirst));
    QCOMPARE(box->text(), QString());

    // Typed, then the tab changes before either wait is over: only the claims' first page.
    QTest::keyClicks(box, QStringLiteral("zz"));
    // Well inside the first 400 ms, so the search for "zz" is still pending when the tab changes.
    QTest::qWait(100);
    WlEnv::tab(page, 1);
    QTRY_COMPARE(env.hits(kWlClaims), 1);
    QTest::qWait(1000);
    // Neither list got the dropped keyword: the items stay at four hits, and the claims' single
    // body has an empty keyword.
    QCOMPARE(env.hits(kWlItems), 4);
    QCOMPARE(env.hits(kWlClaims), 1);
    QCOMPARE(env.lastBody(kWlClaims), wlBody(kWlClaimsFirst));
  }

  // The policy quick view: closed without a change the list stays; after a delete (true) the
  // Policies list reloads page 1. The cashier sees no "New Policy" but still opens policies.
  void quickViewReloadsOnlyOnTrue() {
    {
      // The inner block ends this environment before the cashier's is built, as both set the API
      // base and sign in a user of their own.
      WlEnv env;
      WarrantiesScreen* page = env.open(kWlDesktop);
      WarrantiesTableView* view = wlTable(page);
      QVERIFY(view);
      WlEnv::tab(page, 2);
      QTRY_COMPARE(wlRows(view), 1);
      QVERIFY(view->createButton()->isVisible());
      QCOMPARE(view->createButton()->label(), QStringLiteral("New Policy"));
      wlClickRow(view, 0);
      auto* body = env.shown<PolicyDetailsSidebarBody>();
      QVERIFY(body);
      QTRY_VERIFY(!body->controller()->isLoading());
      body->_close();
      // A reload would need a moment to be sent, so the unchanged count is checked after a fixed
      // wait.
      QTest::qWait(300);
      QCOMPARE(env.hits(kWlPolicies), 1);

      wlClickRow(view, 0);
      // The earlier body may be gone after closing, so the pointer is looked up anew and not
      // reused.
      QTRY_VERIFY((body = env.window->findChild<PolicyDetailsSidebarBody*>()) != nullptr);
      // The delete button is waited for together with the load, because the accessor can still
      // answer null until then.
      QTRY_VERIFY(!body->controller()->isLoading() && body->deleteButton());
      QTest::mouseClick(body->deleteButton(), Qt::LeftButton);
      WarningDialog* dialog = nullptr;
      QTRY_VERIFY((dialog = env.window->findChild<WarningDialog*>()) != nullptr);
      QTest::mouseClick(dialog->footer()->primaryButton(), Qt::LeftButton);
      // The second hit is the reload after the confirmed delete. The items stay at one, so just
      // the list that changed is read again.
      QTRY_COMPARE(env.hits(kWlPolicies), 2);
      QCOMPARE(env.lastBody(kWlPolicies), wlBody(kWlPoliciesFirst));
      QCOMPARE(env.hits(kWlItems), 1);
    }

    WlEnv cashier(QStringLiteral("cashier"));
    WarrantiesScreen* cashierPage = cashier.open(kWlDesktop);
    WarrantiesTableView* cashierView = wlTable(cashierPage);
    QVERIFY(cashierView);
    WlEnv::tab(cashierPage, 2);
    QTRY_COMPARE(wlRows(cashierView), 1);
    // On the desktop the button doesn't exist for a cashier on this tab, it isn't merely hidden.
    // Ask createButton() again after each tab change instead of keeping its pointer.
    QVERIFY(!cashierView->createButton());
    // Straight back to the items: their "Register" is there again.
    WlEnv::tab(cashierPage, 0);
    QTest::qWait(100);
    QVERIFY(cashierView->createButton() && cashierView->createButton()->isVisible());
    QCOMPARE(cashierView->createButton()->label(), QStringLiteral("Register"));
    WlEnv::tab(cashierPage, 2);
    QTRY_COMPARE(wlRows(cashierView), 1);
    // Called directly since there is no button to click; the role has to be checked in the action
    // too, not just in the toolbar.
    runDetached(cashierPage->_openCreate(), QStringLiteral("t"));  // does nothing for a cashier
    QTest::qWait(100);
    QVERIFY(!cashier.window->findChild<WarningDialog*>());
    QCOMPARE(cashier.router->currentLocation(), WarrantiesScreen::basePath);
    wlClickRow(cashierView, 0);
    QTRY_VERIFY(cashier.window->findChild<PolicyDetailsSidebarBody*>() != nullptr);
  }

  // "New Policy" whose create the server took without a policy in its answer: the dialog closes
  // without one and the policies read page 1 again, one request sent. One that got no answer
  // keeps the typed name and the dialog busy until the policies have been read again.
  void newPolicyWithoutItsRecord_data() {
    QTest::addColumn<bool>("answered");
    QTest::newRow("accepted without a policy") << true;
    QTest::newRow("no answer") << false;
  }
  void newPolicyWithoutItsRecord() {
    QFETCH(bool, answered);
    WlEnv env;
    QStringList messages;
    UserMessages::connectSink([&messages](UserMessages::Kind, const QString& text) { messages << text; });
    // Declared after messages and so run before that list is destroyed, also when a failed check
    // returns early. The sink holds a reference to the list and must not outlive it.
    const auto sinkOff = qScopeGuard([] { UserMessages::connectSink({}); });
    const QByteArray createPath = "/admin/5/warranties/policies";
    if (answered) env.server.on("POST", createPath).reply(201, Json{{"message", "ok"}});
    else env.server.on("POST", createPath).closeBeforeReply();
    WarrantiesScreen* page = env.open(kWlDesktop);
    WarrantiesTableView* view = wlTable(page);
    QVERIFY(view);
    WlEnv::tab(page, 2);
    QTRY_COMPARE(env.hits(kWlPolicies), 1);
    QTRY_VERIFY(!page->controller()->policies()->isLoading());
    QTRY_COMPARE(view->createButton()->label(), QStringLiteral("New Policy"));
    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    // In the answered case the dialog closes itself and may be deleted, so the later check has to
    // tell a gone dialog from a hidden one.
    QPointer<CreatePolicyDialogForm> dialog = env.shown<CreatePolicyDialogForm>();
    QVERIFY(dialog);
    QTest::keyClicks(dialog->fields()->nameField()->editor(), QStringLiteral("Basic"));
    QTest::keyClicks(dialog->fields()->durationField()->editor(), QStringLiteral("6"));
    // Set after the first load so that just the reload is slow. The half second leaves time to see
    // the dialog busy while the policies are being read.
    if (!answered) env.server.on("POST", kWlPolicies).delay(std::chrono::milliseconds(500));
    QAbstractButton* submit = dialog->dialogFooter()->primaryButton();
    QTest::mouseClick(submit, Qt::LeftButton);
    // Both cases get here: the first hit came from opening the tab, the second is the reload after
    // the create, whether or not it was answered.
    QTRY_COMPARE(env.hits(kWlPolicies), 2);
    if (answered) {
      QTRY_VERIFY(!dialog || !dialog->isVisible());
      QTest::qWait(100);
      QCOMPARE(env.server.hits("POST", createPath), 1);
      // The user is told that the policy couldn't be read; the server's own "ok" must not appear,
      // as it would pass for a normal success.
      QVERIFY(messages.contains(WarrantiesApi::kPolicyUnreadable));
      QVERIFY(!messages.contains(QStringLiteral("ok")));
      return;
    }
    QVERIFY(dialog->isBusy());
    QTRY_VERIFY(!dialog->isBusy());
    // The dialog may come free just after the reload has ended. Were it free earlier, the user
    // could send the policy again before seeing whether the first one was recorded.
    QVERIFY(!page->controller()->policies()->isLoading());
    QCOMPARE(dialog->fields()->nameField()->text(), QStringLiteral("Basic"));
    QVERIFY(messages.contains(api_messages::kMayHaveBeenRecorded));
    QCOMPARE(env.server.hits("POST", createPath), 1);
    // With the dialog open and the text kept, the same button sends a second create. The count of
    // one just above shows that nothing was resent without this click.
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE(env.server.hits("POST", createPath), 2);
  }

  // Phone: cards per tab; a card pushes its page and only a true answer reloads; "New Claim"
  // pushes the form and a created claim reloads; the search toggle opens the keyword page with
  // the tab's hint and searches what it returns; the cashier has no floating "New Policy".
  void phoneCardsOpenCreateAndSearch() {
    {
      WlEnv env(QStringLiteral("manager"));
      WarrantiesScreen* page = env.open(kWlPhone);
      WarrantiesPhoneView* view = wlPhone(page);
      QVERIFY(view);
      QTRY_COMPARE(view->list(WarrantiesTab::registrations)->model()->rowCount(), 2);
      QCOMPARE(view->floatingButton()->label(), QStringLiteral("Register"));
      WlEnv::tab(page, 1);
      QTRY_COMPARE(env.hits(kWlClaims), 1);
      QTRY_COMPARE(view->list(WarrantiesTab::claims)->model()->rowCount(), 1);
      QVERIFY(view->list(WarrantiesTab::claims)->isVisible());
      QCOMPARE(view->floatingButton()->label(), QStringLiteral("New Claim"));

      // The signal is emitted instead of a touch, so the row number is exact and no scrolling or
      // hit testing is involved. Row 0 is claim 77.
      emit view->list(WarrantiesTab::claims)->rowTapped(0);
      QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/warranties/claims/77"));
      // The pushed page's answer decides: false keeps the list at one hit, and the same steps with
      // true below bring the second.
      env.router->pop(QVariant(false));
      QTRY_COMPARE(env.router->currentLocation(), WarrantiesScreen::basePath);
      QTest::qWait(150);
      QCOMPARE(env.hits(kWlClaims), 1);
      emit view->list(WarrantiesTab::claims)->rowTapped(0);
      QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/warranties/claims/77"));
      env.router->pop(QVariant(true));
      QTRY_COMPARE(env.hits(kWlClaims), 2);

      QTest::mouseClick(view->floatingButton(), Qt::LeftButton);
      QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/warranties/claims/create"));
      // Leaving the form without a result counts as nothing created. Further down the form answers
      // with a claim, and that brings the reload.
      env.router->pop();
      QTRY_COMPARE(env.router->currentLocation(), WarrantiesScreen::basePath);
      QTest::qWait(150);
      QCOMPARE(env.hits(kWlClaims), 2);
      QTest::mouseClick(view->floatingButton(), Qt::LeftButton);
      QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/warranties/claims/create"));
      env.router->pop(QVariant::fromValue(WarrantyClaim::fromJson(wlClaims()[0])));
      QTRY_COMPARE(env.hits(kWlClaims), 3);
      QCOMPARE(env.lastBody(kWlClaims), wlBody(kWlClaimsFirst));

      QTest::mouseClick(view->searchButton(), Qt::LeftButton);
      KeywordSearchScreen* search = env.shown<KeywordSearchScreen>();
      QVERIFY(search);
      QCOMPARE(search->findChild<QLineEdit*>()->placeholderText(), QStringLiteral("Search claims..."));
      // The blanks around the keyword are trimmed before it is sent, as the desktop box does.
      search->submit(QStringLiteral(" SN1 "));
      QTRY_COMPARE(env.hits(kWlClaims), 4);
      QCOMPARE(env.lastBody(kWlClaims),
               wlBody(R"({"keyword":"SN1","page":1,"limit":20,"sort_by":"created_at","order_by":"DESC"})"));
      QVERIFY(view->phoneSearch()->isOpen());
      // A tab change empties the search; the claims keep their keyword.
      WlEnv::tab(page, 2);
      QTRY_COMPARE(env.hits(kWlPolicies), 1);
      QVERIFY(!view->phoneSearch()->isOpen());
      QCOMPARE(view->floatingButton()->label(), QStringLiteral("New Policy"));
      QVERIFY(view->floatingButton()->isVisible());
      // As on the desktop, closing the search on a tab change doesn't touch the keyword the claims
      // list was loaded with.
      QCOMPARE(page->controller()->claims()->keyword(), QStringLiteral("SN1"));
    }

    WlEnv cashier(QStringLiteral("cashier"));
    WarrantiesScreen* cashierPage = cashier.open(kWlPhone);
    WlEnv::tab(cashierPage, 2);
    // Here the button exists and is hidden, unlike the desktop's, which is null for the same user.
    QVERIFY(!wlPhone(cashierPage)->floatingButton()->isVisible());
  }

  void screenshots() {
    const Screenshots shots{QStringLiteral("warranties-list")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      // Declared before the environment, so the theme outlives the window that is drawn with it.
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      WlEnv env;
      WarrantiesScreen* page = env.open(size);
      // Inside the lambda a failed check returns from this case alone, not from the whole test.
      QVERIFY(page);
      QTest::qWait(250);
      shots.grab(env.window.get(), QStringLiteral("items"), size, dark);
      WlEnv::tab(page, 1);
      // The count is waited for as well as the load, so the picture shows the row and not a list
      // that hasn't started loading.
      QTRY_VERIFY(!page->controller()->claims()->isLoading() && page->controller()->claims()->itemCount() == 1);
      QTest::qWait(250);
      shots.grab(env.window.get(), QStringLiteral("claims"), size, dark);
      WlEnv::tab(page, 2);
      QTRY_VERIFY(!page->controller()->policies()->isLoading() && page->controller()->policies()->itemCount() == 1);
      QTest::qWait(250);
      shots.grab(env.window.get(), QStringLiteral("policies"), size, dark);
    });
    // The cases may end on the dark theme; this puts the light one back for whatever runs next in
    // the same process.
    ThemeService light;
    useScreenshotTheme(light, false);
  }
};

TAVORO_TEST_MAIN(TstWarrantiesList)
#include "tst_warranties_list.moc"
