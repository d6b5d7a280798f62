// The supplier list page against the fake server, opened through the app's router: the table's
// columns and cells, the page's own search wait and Enter, adding by role, opening a supplier
// and reloading on true; the phone cards, sort button, chip and keyword search; and the
// screenshots (build/tests/suppliers/screenshots, "supplier_list-*").
#include "screens/admin/suppliers/suppliers/suppliers_screen.h"

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "auth_test_env.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "shared/models/inventory_models.h"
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
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Runs the supplier list page in a shown window and checks it from both ends: what its views hold
// and what search bodies the fake server recorded. SupListScreenEnv owns one test's server,
// session, window and router, and its open() waits for the first page, so search counts in the
// tests start from 1. Small helpers then read table cells, phone cards and chips from their
// models, while clicks and keys go to the real widgets. A check that something happened polls with
// QTRY_COMPARE; a check that nothing happened waits a fixed time first and then compares the
// count.
const QByteArray kSupListSearch = "/admin/5/suppliers/search";
// The width decides which face the page shows: 1366 gives the table, 390 the cards.
// addIsOfferedByRole resizes one window from the first to the second to see both.
const QSize kSupListDesktop{1366, 768};
const QSize kSupListPhone{390, 844};
// What the table puts in a blank contact cell. The phone cards use no dash; they leave the blank
// part out.
const QString kSupListDash = QStringLiteral("\u2014");

// Tests address these rows by index, so their order matters. Row 0 is complete with a padded name,
// row 1 has an empty name and row 2 a null one: the table shows "Supplier" for both of the last
// two, the cards only for the null.
Json supListRows() {
  return Json::array({
      Json{{"id", 3}, {"name", " Acme "}, {"email", "sales@acme.test"}, {"phone", "0917 555 0101"},
           {"address", "12 Dock Road"}, {"store", Json{{"name", "Main Branch"}}}},
      // A blank name, no contact, no store.
      Json{{"id", 4}, {"name", ""}, {"email", "  "}, {"phone", nullptr}},
      Json{{"id", "s-5"}, {"name", nullptr}, {"phone", "0900"}, {"address", " "}, {"store", Json{{"name", " "}}}},
  });
}

// Parsing and dumping again drops the whitespace, so an expected body may be wrapped over two
// lines in the source and still equal what lastBody() returns.
QByteArray supListBody(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

// The body sent on opening. The page also returns to it when the keyword is cleared or the sort
// chip removed, so several tests compare against it at their end.
const char* kSupListFirstBody =
    R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"is_deleted":false}})";

// A user of `role` signed in with store 5, the search answered with `rows`, the page opened
// through the router in a shown window.
struct SupListScreenEnv {
  // Declared first and so destroyed last: the session, window and router built against this server
  // are gone before it is.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  // The window and the router stay null until open() fills them.
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;

  // Everything the page needs is set before open(): the API base, then the session, the store and
  // the search reply. The role name goes in exactly as given, which lets a test try other
  // spellings.
  explicit SupListScreenEnv(const char* role = "admin", const Json& rows = supListRows()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    Json user{{"id", 17}, {"email", "ana@example.com"}, {"company_id", 3},
              {"company", Json{{"id", 3}, {"name", "Tavoro"}}}, {"role", Json{{"id", 1}, {"name", role}}}};
    auth->auth().login(QStringLiteral("token"), false, {}, {}, User::fromJson(user));
    // This id is the 5 in kSupListSearch. With another id the page would search on a path for
    // which no reply is set below.
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    // The toast history is static, so toasts of an earlier test would still be in it.
    Toaster::clearHistory();
    // The same rows answer whatever keyword or sort is sent, so tests tell one search from the
    // next by its body and the count, not by the rows.
    server.on("POST", kSupListSearch).reply(200, onePageReply(rows));
  }
  // Member order alone would also destroy the router before the window. Doing it by hand lets the
  // history be cleared after both are gone, so toasts raised while they close don't reach the next
  // test.
  ~SupListScreenEnv() {
    router.reset();
    window.reset();
    Toaster::clearHistory();
  }

  int searches() const { return server.hits("POST", kSupListSearch); }
  // The newest search body, dumped like supListBody() does. It walks back from the end because
  // requests to other paths may have come later; the signed index lets an empty list end the loop
  // at -1, and the answer is then an empty array.
  QByteArray lastBody() const {
    for (qsizetype i = server.requests().size() - 1; i >= 0; --i)
      if (server.requests().at(i).path == kSupListSearch)
        return QByteArray::fromStdString(server.requests().at(i).json().dump());
    return {};
  }

  // Opens the page and returns it after its first search. Null means the page never appeared
  // within the wait; an unexposed window or a late first page only warns, and the test's own
  // checks decide.
  SuppliersScreen* open(QSize size) {
    if (!openRouterWindow(window, router, auth->auth(), size, SuppliersScreen::basePath))
      qWarning("test window not exposed");
    SuppliersScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<SuppliersScreen*>()) != nullptr; })) return nullptr;
    // Both halves are needed: the request count alone would pass while the reply is still on its
    // way, and the loading flag alone could be false before the first search starts.
    if (!QTest::qWaitFor([&] { return searches() >= 1 && !page->controller()->isLoading(); }))
      qWarning("no first page");
    return page;
  }

  // Polls for a visible T below the window, since sheets and search screens come up some time
  // after the click. findChildren also returns hidden widgets, hence the visibility test; a null
  // name matches any name, the last match wins, and null comes back when the wait runs out.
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
};

// Null for a null screen, a view the host doesn't have or one of another type, so a single QVERIFY
// on the result covers a failed open() too.
SuppliersTableView* supListTable(SuppliersScreen* screen) {
  return screen ? qobject_cast<SuppliersTableView*>(screen->host()->desktopView()) : nullptr;
}
// The same for the cards. After a resize it has to be polled, as the phone view need not be there
// at once.
SuppliersPhoneView* supListPhone(SuppliersScreen* screen) {
  return screen ? qobject_cast<SuppliersPhoneView*>(screen->host()->phoneView()) : nullptr;
}

// Reads the model rather than the painted table, so a cell need not be scrolled into view. The
// rows must have arrived first: a missing index yields a default cell.
DatatableCell supListCell(SuppliersTableView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

// A card is one item: all its texts sit in column 0 under a single role.
CatalogListItemCardData supListCard(SuppliersPhoneView* view, int row) {
  return view->list()->model()->index(row, 0).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
}

QStringList supListChips(const ActiveFiltersBar* bar) {
  QStringList labels;
  for (const ActiveFilter& chip : bar->filters()) labels << chip.label;
  return labels;
}

// Clicks the middle of the e-mail cell. visualRect() is in viewport coordinates, so the event must
// go to the viewport and not to the table body itself.
void supListClickRow(SuppliersTableView* view, int row) {
  DatatableBody* body = view->table()->body();
  QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(row, 1)).center());
}

}  // namespace

// Each test function builds its own SupListScreenEnv, so search counts begin afresh and a function
// can be run alone.
class TstSuppliersScreen : public QObject {
  Q_OBJECT

 private slots:
  // The five columns with their widths and sort keys; "Supplier" for a blank or missing name, the
  // store under it only when not blank, "—" for blank contacts; the 40 px "Add Supplier".
  void tableColumnsAndCells() {
    SupListScreenEnv env;
    SuppliersTableView* view = supListTable(env.open(kSupListDesktop));
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    QAbstractItemModel* model = view->table()->body()->model();
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c) headers << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Supplier", "Email", "Phone", "Address", ""}));

    // The cell trims " Acme "; the name passed on in the route keeps its spaces, see
    // rowOpensTheSupplierAndTrueReloads().
    QCOMPARE(supListCell(view, 0, 0).title, QStringLiteral("Acme"));
    QCOMPARE(supListCell(view, 0, 0).subtitle, std::optional<QString>(QStringLiteral("Main Branch")));
    QCOMPARE(supListCell(view, 0, 0).fontWeight, 600);
    QCOMPARE(supListCell(view, 0, 1).title, QStringLiteral("sales@acme.test"));
    QCOMPARE(supListCell(view, 0, 2).title, QStringLiteral("0917 555 0101"));
    QCOMPARE(supListCell(view, 0, 3).title, QStringLiteral("12 Dock Road"));
    // Two kinds of blank with one outcome: row 1 has a spaces-only e-mail and neither address nor
    // store, row 2 has no e-mail, a spaces-only address and a store named " ".
    for (int row : {1, 2}) {
      QCOMPARE(supListCell(view, row, 0).title, QStringLiteral("Supplier"));
      QCOMPARE(supListCell(view, row, 0).subtitle, std::nullopt);
      QCOMPARE(supListCell(view, row, 1).title, kSupListDash);
      QCOMPARE(supListCell(view, row, 3).title, kSupListDash);
    }
    // Phone is checked outside the loop because the rows differ here: null in row 1, "0900" in row
    // 2.
    QCOMPARE(supListCell(view, 1, 2).title, kSupListDash);
    QCOMPARE(supListCell(view, 2, 2).title, QStringLiteral("0900"));

    QVERIFY(view->addButton() && view->addButton()->isVisible());
    QCOMPARE(view->addButton()->label(), QStringLiteral("Add Supplier"));
    QCOMPARE(view->addButton()->height(), 40);
    QCOMPARE(env.lastBody(), supListBody(kSupListFirstBody));

  }

  // Typing waits the table's and the page's own 400 ms and sends one search; Enter right after
  // typing searches at once and nothing follows; the clear mark searches "" at once.
  void searchWaitsThenEnterAtOnce() {
    SupListScreenEnv env;
    SuppliersTableView* view = supListTable(env.open(kSupListDesktop));
    QVERIFY(view);
    QLineEdit* box = view->table()->searchInput();
    QElapsedTimer clock;
    clock.start();
    // The 30 ms key delay stays well below the 400 ms wait, so every key restarts it and the whole
    // word makes one search.
    QTest::keyClicks(box, QStringLiteral(" acme "), Qt::NoModifier, 30);
    // 600 ms after the last key the table's 400 ms are over but the page's further 400 ms are not,
    // so the count must still be 1. A single wait would already have searched.
    QTest::qWait(600);
    QCOMPARE(env.searches(), 1);
    QTRY_COMPARE(env.searches(), 2);
    // The two waits add up to 800 ms; 780 leaves 20 ms for timer slack. The clock started before
    // the typing, so the real time is longer still.
    QVERIFY2(clock.elapsed() >= 780, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.lastBody(), supListBody(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"name","order_by":"ASC",
                 "filters":{"is_deleted":false}})"));
    QTest::qWait(900);
    QCOMPARE(env.searches(), 2);

    // The box still holds " acme ", so this makes " acme co". The keyword sent is trimmed at the
    // ends and keeps the inner space: "acme co".
    QTest::keyClicks(box, QStringLiteral("co"));
    clock.restart();
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 3);
    // Less than one 400 ms wait, so Enter can't have gone through either of them.
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.lastBody(), supListBody(R"({"keyword":"acme co","page":1,"limit":20,"sort_by":"name",
                 "order_by":"ASC","filters":{"is_deleted":false}})"));
    // Longer than both waits together: a search still pending from the typed "co" would show up as
    // a fourth.
    QTest::qWait(1000);
    QCOMPARE(env.searches(), 3);

    QTest::keyClicks(box, QStringLiteral("x"));
    // 500 ms puts the "x" past the table's wait and inside the page's, so the clear mark comes
    // while a search for it is pending. The 700 ms wait at the end shows that this pending search
    // was dropped.
    QTest::qWait(500);
    clock.restart();
    view->table()->toolbar()->clearAction()->trigger();
    QTRY_COMPARE(env.searches(), 4);
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(box->text(), QString());
    QCOMPARE(env.lastBody(), supListBody(kSupListFirstBody));
    QTest::qWait(700);
    QCOMPARE(env.searches(), 4);
  }

  // A row opens "/pos/suppliers/<id>" with the name (none for an empty name); a plain back keeps
  // the list, a true answer reloads page 1 with the keyword and sort held.
  void rowOpensTheSupplierAndTrueReloads() {
    SupListScreenEnv env;
    SuppliersScreen* screen = env.open(kSupListDesktop);
    SuppliersTableView* view = supListTable(screen);
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    supListClickRow(view, 0);
    // The name travels untrimmed and percent-encoded: " Acme " becomes %20Acme%20.
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/suppliers/3?name=%20Acme%20"));
    env.router->pop();
    QTRY_COMPARE(env.router->currentLocation(), SuppliersScreen::basePath);
    // An unchanged count can't be polled for, as it would match at once. The pause gives an
    // unwanted reload time to reach the server.
    QTest::qWait(150);
    QCOMPARE(env.searches(), 1);

    // Moves the sort away from the default; otherwise the reload at the end couldn't show that the
    // sort was held. The task isn't awaited here, so the count is polled next.
    runDetached(screen->controller()->applySort(screen, QStringLiteral("email"), false), QStringLiteral("test"));
    QTRY_COMPARE(env.searches(), 2);
    // The next click takes its position from the row's rectangle, so the rows have to be back
    // first.
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    supListClickRow(view, 1);
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/suppliers/4"));
    // An explicit false counts like a plain back: the reload depends on the value, not on there
    // being an answer.
    env.router->pop(QVariant(false));
    QTRY_COMPARE(env.router->currentLocation(), SuppliersScreen::basePath);
    QTest::qWait(150);
    QCOMPARE(env.searches(), 2);

    supListClickRow(view, 2);
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/suppliers/s-5"));
    env.router->pop(QVariant(true));
    QTRY_COMPARE(env.searches(), 3);
    QCOMPARE(env.lastBody(), supListBody(R"({"keyword":"","page":1,"limit":20,"sort_by":"email","order_by":"DESC",
                 "filters":{"is_deleted":false}})"));
  }

  // Adding is offered to admins, managers and inventory clerks only, on both faces.
  void addIsOfferedByRole_data() {
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<bool>("offered");
    QTest::newRow("admin") << QByteArray("admin") << true;
    // The capital M checks that letter case is ignored.
    QTest::newRow("manager") << QByteArray("Manager") << true;
    QTest::newRow("inventory clerk") << QByteArray("inventory clerk") << true;
    QTest::newRow("cashier") << QByteArray("cashier") << false;
    // Contains "admin" but isn't offered the button, so a match on part of the role name would
    // fail here.
    QTest::newRow("super admin") << QByteArray("super_admin") << false;
  }
  void addIsOfferedByRole() {
    QFETCH(QByteArray, role);
    QFETCH(bool, offered);
    SupListScreenEnv env(role.constData());
    SuppliersScreen* screen = env.open(kSupListDesktop);
    QVERIFY(supListTable(screen));
    // Without the right the button isn't created at all, rather than hidden: the pointer itself is
    // null.
    QCOMPARE(supListTable(screen)->addButton() != nullptr, offered);
    env.window->resize(kSupListPhone);
    QTRY_VERIFY(supListPhone(screen) && supListPhone(screen)->isVisible());
    QCOMPARE(supListPhone(screen)->floatingButton() != nullptr, offered);
    // findChild also sees hidden children, so for a refused role this covers the table face as
    // well as the cards.
    QCOMPARE(screen->findChild<PrimaryButton*>(QStringLiteral("add_supplier_button")) != nullptr, offered);
  }

  // On a phone the add button pushes the add page: back without a record reloads nothing, a
  // record reloads page 1 (the new supplier is not opened).
  void phoneAddReloadsOnARecord() {
    SupListScreenEnv env;
    SuppliersPhoneView* phone = supListPhone(env.open(kSupListPhone));
    QVERIFY(phone);
    PrimaryButton* fab = phone->floatingButton();
    QVERIFY(fab && fab->isVisible());
    QCOMPARE(fab->label(), QStringLiteral("Add Supplier"));
    QTest::mouseClick(fab, Qt::LeftButton);
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/suppliers/add"));
    env.router->pop();
    QTRY_COMPARE(env.router->currentLocation(), SuppliersScreen::basePath);
    QTest::qWait(150);
    QCOMPARE(env.searches(), 1);

    QTest::mouseClick(fab, Qt::LeftButton);
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/suppliers/add"));
    // Only a name is set: a SupplierDetail as the answer is enough for the reload, even without an
    // id.
    SupplierDetail created;
    created.name = QStringLiteral("New Co");
    env.router->pop(QVariant::fromValue(created));
    QTRY_COMPARE(env.searches(), 2);
    QCOMPARE(env.lastBody(), supListBody(kSupListFirstBody));
    QCOMPARE(env.router->currentLocation(), SuppliersScreen::basePath);
  }

  // The cards: the name trimmed, "Supplier" only for a name that is none (an empty one stays empty), the store,
  // e-mail · phone, the address in the amount slot; six skeleton cards; a tap opens the supplier.
  void phoneCardsOpenTheSupplier() {
    SupListScreenEnv env;
    SuppliersPhoneView* phone = supListPhone(env.open(kSupListPhone));
    QVERIFY(phone);
    QTRY_COMPARE(phone->list()->model()->rowCount(), 3);
    const CatalogListItemCardData first = supListCard(phone, 0);
    QCOMPARE(first.title, QStringLiteral("Acme"));
    QCOMPARE(first.subtitle, std::optional<QString>(QStringLiteral("Main Branch")));
    QCOMPARE(first.secondSubtitle, std::optional<QString>(QStringLiteral("sales@acme.test \u00B7 0917 555 0101")));
    QCOMPARE(first.amount, std::optional<QString>(QStringLiteral("12 Dock Road")));
    QCOMPARE(first.leadingIcon, AppIcon::groups);
    const CatalogListItemCardData second = supListCard(phone, 1);
    // An empty name stays empty on a card, while the table shows "Supplier" for this same row.
    QCOMPARE(second.title, QString());
    QCOMPARE(second.subtitle, std::nullopt);
    // With both contacts blank the line is none, not a lone separator; row 2, with just a phone,
    // shows "0900" without the dot.
    QCOMPARE(second.secondSubtitle, std::nullopt);
    QCOMPARE(second.amount, std::nullopt);
    const CatalogListItemCardData third = supListCard(phone, 2);
    QCOMPARE(third.title, QStringLiteral("Supplier"));
    QCOMPARE(third.subtitle, std::nullopt);
    QCOMPARE(third.secondSubtitle, std::optional<QString>(QStringLiteral("0900")));
    CardListView* list = phone->list()->view();
    QCOMPARE(list->model()->index(2, 0).data(ListRoles::automationId).toString(), QStringLiteral("list_row_2"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/suppliers/s-5"));
  }

  // The "Sort" button's choice goes into the body and shows as the chip; removing the chip is name
  // A to Z again. The search button's keyword searches, and closing the search searches "".
  void phoneSortChipAndSearch() {
    SupListScreenEnv env;
    SuppliersScreen* screen = env.open(kSupListPhone);
    SuppliersPhoneView* phone = supListPhone(screen);
    QVERIFY(phone);
    ActiveFiltersBar* chips = phone->list()->activeFiltersBar();
    QVERIFY(chips->filters().isEmpty());
    QVERIFY(phone->sortButton()->isVisible());

    QTest::mouseClick(phone->sortButton()->button(), Qt::LeftButton);
    QWidget* option = env.shown<QWidget>(QStringLiteral("sort_chip_phone"));
    QVERIFY(option);
    QTest::mouseClick(option, Qt::LeftButton);
    // The field and the direction are only chosen here; the search goes out on apply, which is why
    // the count rises by one for the three clicks.
    QTest::mouseClick(env.shown<QWidget>(QStringLiteral("sort_direction_descending")), Qt::LeftButton);
    QTest::mouseClick(env.shown<PrimaryButton>(QStringLiteral("filter_apply")), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 2);
    QCOMPARE(env.lastBody(), supListBody(R"({"keyword":"","page":1,"limit":20,"sort_by":"phone","order_by":"DESC",
                 "filters":{"is_deleted":false}})"));
    QTRY_COMPARE(supListChips(chips), QStringList{QStringLiteral("Sorted: Phone \u00B7 Z to A")});
    // Calls the chip's handler directly instead of clicking. The default sort has no chip, so the
    // bar ends up empty again.
    chips->filters().at(0).onRemove();
    QTRY_COMPARE(env.searches(), 3);
    QCOMPARE(env.lastBody(), supListBody(kSupListFirstBody));
    QTRY_VERIFY(chips->filters().isEmpty());

    QCOMPARE(phone->list()->searchButton()->objectName(), QStringLiteral("list_search_button"));
    QTest::mouseClick(phone->list()->searchButton(), Qt::LeftButton);
    KeywordSearchScreen* search = env.shown<KeywordSearchScreen>();
    QVERIFY(search);
    search->submit(QStringLiteral("acme"));
    QTRY_COMPARE(env.searches(), 4);
    QCOMPARE(env.lastBody(), supListBody(R"({"keyword":"acme","page":1,"limit":20,"sort_by":"name","order_by":"ASC",
                 "filters":{"is_deleted":false}})"));
    QTRY_VERIFY(phone->list()->isSearchOpen());
    QCOMPARE(phone->list()->searchField()->text(), QStringLiteral("acme"));
    // The same button that opened the search now closes it, because the search is open; closing
    // drops "acme" and loads the full list.
    QTest::mouseClick(phone->list()->searchButton(), Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 5);
    QCOMPARE(env.lastBody(), supListBody(kSupListFirstBody));
  }

  // The table and the cards at both sizes, light and dark, and the empty list.
  void screenshots() {
    const Screenshots shots{QStringLiteral("supplier_list")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        // This env lives in its own block so that it is gone before the empty one is made: both
        // set the API base and clear the shared toast history.
        SupListScreenEnv env;
        // Inside the lambda a failed QVERIFY returns from the lambda, not from the test function.
        QVERIFY(env.open(size));
        QTest::qWait(300);
        shots.grab(env.window.get(), QStringLiteral("list"), size, dark);
      }
      // An empty array is a good reply without rows, so this picture shows the empty list and not
      // an error.
      SupListScreenEnv empty("admin", Json::array());
      QVERIFY(empty.open(size));
      QTest::qWait(300);
      shots.grab(empty.window.get(), QStringLiteral("empty"), size, dark);
    });
  }
};

TAVORO_TEST_MAIN(TstSuppliersScreen)
#include "tst_suppliers_screen.moc"
