// The customer list page against the fake server, opened through the app's router: the table's
// cells and columns with and without a membership module, the bodies of its sorts and filters,
// the page's own search wait, creating from the table (page 1 again only after a create), a row
// opening the customer's page with the name, and the phone cards with their floating button.
#include "screens/admin/customers/customers_screen.h"

#include "app/config/timings.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/customers/add_customer/add_customer_form.h"
#include "screens/admin/customers/customer_details/customer_details_screen.h"
#include "screens/admin/customers/customer_details/customer_details_view.h"
#include "screens/admin/customers/widgets/customer_card.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "shared/helpers/format_helper.h"
#include "support/api_test_env.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kCustomersSearch = "/admin/customers/search";
// The search path begins with this one, so requests are told apart by comparing the whole path.
const QByteArray kCustomersCreate = "/admin/customers";
// The window's size decides which view the page shows: the tests find the table at this one and
// the cards at the phone's.
const QSize kCustomersDesktop{1366, 768};
const QSize kCustomersPhone{390, 844};

// Three degrees of completeness. The first row has everything. The second has blanks for name and
// e-mail, a padded code and no "is_member", but two active subscriptions. The third has only an id
// and a null e-mail. The tests compare the picture's address as text and do not need the picture
// itself.
Json customersRows() {
  return Json::array({
      Json{{"id", 7}, {"code", "C00000007"}, {"name", "Ana Cruz"}, {"email", "ana@example.com"}, {"phone", "0917 555"},
           {"total_orders", 1204}, {"total_spent", 15250.5}, {"is_member", true},
           {"orvel", Json{{"username", "ana"}, {"avatar_url", "http://127.0.0.1:1/ana.png"}}}},
      Json{{"id", 8}, {"code", " C00000008 "}, {"name", "  "}, {"email", " "}, {"phone", "0918 222"},
           {"active_subscriptions", 2}},
      Json{{"id", 9}, {"email", nullptr}},
  });
}

// The page says it is the only one, so the list has no further page to ask for and the tests can
// count searches exactly. The size is cast because Json gives it as an unsigned type.
Json customersPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// searchBodies() parses and dumps the recorded requests in the same way, so the two sides differ
// only when their contents do.
QByteArray customersJson(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

// The body of a list with no keyword, sort or filter chosen; kept as text and passed through
// customersJson where it is compared.
const char* kCustomersFirstBody = R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})";

// An admin signed in with a store selected, the modules given (none: every module), the search
// answered with the rows above, the page opened through the router in a shown window.
struct CustomersScreenEnv {
  // Declared first, so destroyed last: the session, the window and the router are gone before the
  // server they talk to.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  // Set by the member's initializer, so it is in force before the constructor's body runs and
  // before open() makes a window, and it is lifted only after the window is gone.
  std::unique_ptr<TimingsOverride> timings = std::make_unique<TimingsOverride>(instantOverlays());
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;

  // The API base has to point at the server before the session is made, and the search route has
  // to be there before open() shows the page, which asks for its first page by itself.
  explicit CustomersScreenEnv(const QStringList& modules = {}) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(QStringLiteral("admin")));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    // An empty list applies no store option at all, which is not the same as applying an option
    // with no modules.
    if (!modules.isEmpty()) {
      AuthStoreOption option;
      option.effectiveModules = modules;
      auth->auth().applyModulesFromStoreOption(option, false);
    }
    Toaster::clearHistory();
    server.on("POST", kCustomersSearch).reply(200, customersPage(customersRows()));
  }
  // The router goes while its window still stands. The history is cleared after both, so a message
  // raised while they close does not reach the next test.
  ~CustomersScreenEnv() {
    router.reset();
    window.reset();
    Toaster::clearHistory();
  }

  // The first page counts too: after open() the number is 1, and each later step is awaited as one
  // more.
  int searches() const { return server.hits("POST", kCustomersSearch); }
  // In the order they arrived, with the creates and other requests left out.
  QList<QByteArray> searchBodies() const {
    QList<QByteArray> bodies;
    for (const RecordedRequest& request : server.requests())
      if (request.path == kCustomersSearch) bodies << QByteArray::fromStdString(request.json().dump());
    return bodies;
  }
  QList<RecordedRequest> creates() const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
      if (request.path == kCustomersCreate) found << request;
    return found;
  }

  // Gives null when the page never appears, which the callers check through the view they take
  // from it. The other two troubles only warn, because QVERIFY returns without a value and cannot
  // be used in a function that has one.
  CustomersScreen* open(QSize size) {
    if (!openRouterWindow(window, router, auth->auth(), size, CustomersScreen::basePath))
      qWarning("test window not exposed");
    CustomersScreen* page = nullptr;
    // The search for the page is part of the condition, so the pointer found by the last try is
    // the one kept.
    if (!QTest::qWaitFor([&] { return (page = window->findChild<CustomersScreen*>()) != nullptr; })) return nullptr;
    // The server counts a request before the page has handled the reply, so the count alone would
    // return too early; the controller must have stopped loading as well.
    if (!QTest::qWaitFor([&] { return searches() >= 1 && !page->controller()->isLoading(); })) qWarning("no first page");
    return page;
  }
};

// A null screen or a page showing the cards gives null, so a single QVERIFY on the view covers a
// failed open and a wrong layout.
CustomersTableView* customersTable(CustomersScreen* screen) {
  return screen ? qobject_cast<CustomersTableView*>(screen->host()->desktopView()) : nullptr;
}
CustomersPhoneView* customersPhone(CustomersScreen* screen) {
  return screen ? qobject_cast<CustomersPhoneView*>(screen->host()->phoneView()) : nullptr;
}

// Reads what the model hands to the painting code and not the painted pixels, so the check does
// not depend on fonts or scrolling.
DatatableCell customersCell(CustomersTableView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}

QStringList customersHeaders(CustomersTableView* view) {
  QStringList labels;
  QAbstractItemModel* model = view->table()->body()->model();
  for (int c = 0; c < model->columnCount(); ++c) labels << model->headerData(c, Qt::Horizontal).toString();
  return labels;
}

// Clicks the middle of the section, clear of the edges where a header takes the press as a resize.
// A scroll area takes its mouse events on the viewport, so the position is worked out in that
// widget's terms.
void clickCustomersHeader(CustomersTableView* view, int section) {
  QHeaderView* header = view->table()->header();
  const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

CatalogListItemCardData customersCard(CustomersPhoneView* phone, int row) {
  return phone->list()->model()->index(row).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
}

}  // namespace

// Each test builds its own CustomersScreenEnv, so the request counts start afresh. The steps
// follow one pattern: do something, wait until the number of searches has grown by one, then
// compare the recorded body.
class TstCustomersScreen : public QObject {
  Q_OBJECT

 private slots:
  // The cells: a blank name reads "Unnamed customer", a contact without e-mail is the phone alone
  // (or "—"), counts and money with their separators, the member pill by flag or subscription.
  // Then the bodies: Contact sorted twice (A to Z, Z to A), "Member", "All" (no filters key),
  // "Non-member", and "Clear".
  void tableCellsAndBodies() {
    CustomersScreenEnv env;
    CustomersTableView* view = customersTable(env.open(kCustomersDesktop));
    QVERIFY(view);
    // Waits for the rows and not only for the reply, since the cells below are read straight from
    // the model.
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    QCOMPARE(customersHeaders(view), (QStringList{"Name", "Contact", "Orders", "Total Spent", "Membership", ""}));
    const DatatableCell ana = customersCell(view, 0, 0);
    QCOMPARE(ana.kind, DatatableCellKind::name);
    QCOMPARE(ana.title, QStringLiteral("Ana Cruz"));
    QCOMPARE(ana.subtitle, std::optional<QString>(QStringLiteral("C00000007")));
    QCOMPARE(ana.imageUrl, std::optional<QString>(QStringLiteral("http://127.0.0.1:1/ana.png")));
    QCOMPARE(customersCell(view, 1, 0).title, QStringLiteral("Unnamed customer"));
    // The code was sent with a blank on each side and is shown trimmed.
    QCOMPARE(customersCell(view, 1, 0).subtitle, std::optional<QString>(QStringLiteral("C00000008")));
    QCOMPARE(customersCell(view, 2, 0).title, QStringLiteral("Unnamed customer"));
    QCOMPARE(customersCell(view, 0, 1).title, QStringLiteral("ana@example.com"));
    QCOMPARE(customersCell(view, 0, 1).subtitle, std::optional<QString>(QStringLiteral("0917 555")));
    // With no e-mail the phone moves up to the title, and the second line stays empty so that it
    // is not shown twice.
    QCOMPARE(customersCell(view, 1, 1).title, QStringLiteral("0918 222"));
    QCOMPARE(customersCell(view, 1, 1).subtitle, std::nullopt);
    QCOMPARE(customersCell(view, 2, 1).title, QStringLiteral("\u2014"));
    QCOMPARE(customersCell(view, 0, 2).title, FormatHelper::number(1204));
    // The third row has no "total_orders" at all; it reads 0 and not a dash, unlike the contact.
    QCOMPARE(customersCell(view, 2, 2).title, QStringLiteral("0"));
    QCOMPARE(customersCell(view, 0, 3).title, FormatHelper::currency(15250.5));
    QCOMPARE(customersCell(view, 0, 4).status, std::optional<QString>(QStringLiteral("Member")));
    // This row has no "is_member" flag: its two active subscriptions make it a member.
    QCOMPARE(customersCell(view, 1, 4).status, std::optional<QString>(QStringLiteral("Member")));
    QCOMPARE(customersCell(view, 2, 4).status, std::optional<QString>(QStringLiteral("Non-member")));
    QCOMPARE(view->createButton()->label(), QStringLiteral("Create Customer"));
    QCOMPARE(view->createButton()->size(), QSize(180, 40));

    // Two steps up, from the view to its host and from the host to the screen. Another widget put
    // between them would make the cast give null, which the next line catches.
    CustomersScreen* screen = qobject_cast<CustomersScreen*>(view->parentWidget()->parentWidget());
    QVERIFY(screen);
    // The first click on Contact sorts A to Z and the second turns it round. Each is awaited
    // before the next, so that every step leaves a body of its own.
    clickCustomersHeader(view, 1);
    QTRY_COMPARE(env.searches(), 2);
    clickCustomersHeader(view, 1);
    QTRY_COMPARE(env.searches(), 3);
    const QString key = CustomersScreen::membershipKey;
    // The screen's handlers are called directly, without opening the filter controls, so what is
    // tested here is the way from a chosen value to the request.
    screen->_onFilterValuesChanged(AppFilterValues{{key, QStringLiteral("Member")}});
    QTRY_COMPARE(env.searches(), 4);
    // The key is still in the map, but with no value: this is how "All" arrives.
    screen->_onFilterValuesChanged(AppFilterValues{{key, std::nullopt}});
    QTRY_COMPARE(env.searches(), 5);
    screen->_onFilterValuesChanged(AppFilterValues{{key, QStringLiteral("Non-member")}});
    QTRY_COMPARE(env.searches(), 6);
    screen->_clearFilters();
    QTRY_COMPARE(env.searches(), 7);
    // value() gives an empty optional both for a missing key and for a key without a value, so
    // either way of clearing passes.
    QCOMPARE(screen->filterValues().value(key), std::nullopt);
    // One body for the first load and one for each of the six steps. The e-mail sort, once chosen,
    // stays through all the filter changes, and "filters" is gone again after "All" and after
    // "Clear".
    const QList<QByteArray> expected{
        customersJson(kCustomersFirstBody),
        customersJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"email","order_by":"ASC"})"),
        customersJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"email","order_by":"DESC"})"),
        customersJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"email","order_by":"DESC","filters":{"membership":"member"}})"),
        customersJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"email","order_by":"DESC"})"),
        customersJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"email","order_by":"DESC","filters":{"membership":"non_member"}})"),
        customersJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"email","order_by":"DESC"})"),
    };
    QCOMPARE(env.searchBodies(), expected);
  }

  // Without "membership_plans" and "subscriptions": no column, no filter, and a stray membership
  // value sends no filters.
  void withoutMembershipModule() {
    // The list is not empty, so it is applied through the store option, and neither of the two
    // membership modules is in it.
    CustomersScreenEnv env({QStringLiteral("pos"), QStringLiteral("customers")});
    CustomersScreen* screen = env.open(kCustomersDesktop);
    CustomersTableView* view = customersTable(screen);
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    QCOMPARE(customersHeaders(view), (QStringList{"Name", "Contact", "Orders", "Total Spent", ""}));
    // A static function with no argument, so the missing module is learned from the session.
    QVERIFY(CustomersScreen::_filterFields().isEmpty());
    screen->_onFilterValuesChanged(AppFilterValues{{CustomersScreen::membershipKey, QStringLiteral("Member")}});
    // The list is still loaded again, but the body is the plain first one: the value is dropped
    // and not sent.
    QTRY_COMPARE(env.searches(), 2);
    QCOMPARE(env.searchBodies().last(), customersJson(kCustomersFirstBody));
    // The stray choice is not kept either, so it cannot come back with a later load.
    QVERIFY(!screen->filterValues().contains(CustomersScreen::membershipKey));
  }

  // Typing waits the table's and then the page's own 400 ms and sends one search with the
  // trimmed text; Enter searches at once and leaves nothing pending.
  void searchWaitsThenSendsOnce() {
    CustomersScreenEnv env;
    CustomersTableView* view = customersTable(env.open(kCustomersDesktop));
    QVERIFY(view);
    QLineEdit* box = view->table()->searchInput();
    QElapsedTimer clock;
    // Started before the first key, so the time measured covers the typing and both waits.
    clock.start();
    QTest::keyClicks(box, QStringLiteral(" an "));
    // Four keys are typed and one search is sent.
    QTRY_COMPARE(env.searches(), 2);
    // Two waits of 400 ms make 800; the limit of 750 leaves a little room for timers that fire
    // early. A single wait would stay well below it.
    QVERIFY2(clock.elapsed() >= 750, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(env.searchBodies().last(),
             customersJson(R"({"keyword":"an","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})"));
    // Selecting the text first makes the new word replace " an " instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("ana"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 3);
    QCOMPARE(env.searchBodies().last(),
             customersJson(R"({"keyword":"ana","page":1,"limit":20,"sort_by":"name","order_by":"ASC"})"));
    // Longer than the two waits together, so a search left pending by the typing would show up as
    // a fourth.
    QTest::qWait(1000);
    QCOMPARE(env.searches(), 3);
  }

  // "Create Customer" opens the dialog; the create is sent and page 1 comes again with the kept
  // keyword and filter; a dialog closed without saving reloads nothing.
  void createFromTheTableReloadsPageOne() {
    CustomersScreenEnv env;
    env.server.on("POST", kCustomersCreate)
        .reply(201, Json{{"message", "Customer created"}, {"data", Json{{"customer", Json{{"id", 30}, {"name", "Lea"}}}}}});
    CustomersScreen* screen = env.open(kCustomersDesktop);
    CustomersTableView* view = customersTable(screen);
    QVERIFY(view);
    // The keyword and then the filter are set before the create, so that the reload has something
    // to keep.
    QTest::keyClicks(view->table()->searchInput(), QStringLiteral("le"));
    QTest::keyClick(view->table()->searchInput(), Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 2);
    screen->_onFilterValuesChanged(AppFilterValues{{CustomersScreen::membershipKey, QStringLiteral("Member")}});
    QTRY_COMPARE(env.searches(), 3);

    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    AddCustomerDialog* dialog = nullptr;
    // The dialog is looked for again at each try and must also be visible, since the keys and
    // clicks below need it on the screen.
    QTRY_VERIFY((dialog = env.window->findChild<AddCustomerDialog*>()) && dialog->isVisible());
    QTest::keyClicks(dialog->fields()->nameField()->lineEdit(), QStringLiteral("Lea Santos"));
    QTest::keyClicks(dialog->fields()->emailField()->lineEdit(), QStringLiteral("lea@example.com"));
    QTest::mouseClick(dialog->dialogFooter()->primaryButton(), Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 1);
    // Compared as raw bytes: the name comes before the e-mail, and the fields left empty have no
    // key.
    QCOMPARE(env.creates().first().body, QByteArray(R"({"name":"Lea Santos","email":"lea@example.com"})"));
    QTRY_COMPARE(env.searches(), 4);
    QCOMPARE(env.searchBodies().last(),
             customersJson(R"({"keyword":"le","page":1,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"membership":"member"}})"));
    // findChild also finds hidden widgets, so this waits until the dialog is really gone.
    // Otherwise the second search for a dialog could return the first one.
    QTRY_VERIFY(!env.window->findChild<AddCustomerDialog*>());

    QTest::mouseClick(view->createButton(), Qt::LeftButton);
    QTRY_VERIFY((dialog = env.window->findChild<AddCustomerDialog*>()) && dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!env.window->findChild<AddCustomerDialog*>());
    // Nothing can be awaited when nothing should happen, so this gives an unwanted reload the time
    // to reach the server before the count is checked.
    QTest::qWait(200);
    QCOMPARE(env.searches(), 4);
  }

  // A row opens the customer's page with the name in the query; a customer without a name opens
  // it without the query.
  void rowOpensTheCustomer() {
    CustomersScreenEnv env;
    CustomersTableView* view = customersTable(env.open(kCustomersDesktop));
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    DatatableBody* body = view->table()->body();
    // The click lands in the Orders column, not on the name: the row as a whole leads to the
    // customer.
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(body->model()->index(0, 2)).center());
    // The id is a part of the path and the name goes into the query, its blank written as %20.
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/customers/7?name=Ana%20Cruz"));
    auto* details = qobject_cast<CustomerDetailsScreen*>(env.router->currentPage());
    QVERIFY(details);
    // The page gets its id from the path and its title from the query; this test sets up no reply
    // for the customer itself.
    QCOMPARE(details->view()->controller()->customerId(), QStringLiteral("7"));
    QCOMPARE(details->view()->titleText(), QStringLiteral("Ana Cruz"));
    env.router->pop();
    QTRY_COMPARE(env.router->currentLocation(), CustomersScreen::basePath);

    // The path is built directly here for cases the rows do not have. The slash in the id is
    // written as %2F, so that it stays one part of the path and is not taken for two.
    Customer unnamed;
    unnamed.id = Id::ofText(QStringLiteral("a/b"));
    QCOMPARE(customerDetailsPath(unnamed), QStringLiteral("/pos/customers/a%2Fb"));
    // A name set to a null text is treated like one never set: neither leaves an empty "?name="
    // behind.
    unnamed.name = QString();
    QCOMPARE(customerDetailsPath(unnamed), QStringLiteral("/pos/customers/a%2Fb"));
    // Without an id there is no page to open, and the path is empty.
    QCOMPARE(customerDetailsPath(Customer{}), QString());
  }

  // The cards: a blank name stays blank, the trimmed code, the phone without an e-mail, the count
  // with " orders", the "Member" ribbon, the avatar as the tile; the skeleton card; the floating
  // button opens the add page, whose save brings page 1 again.
  void phoneCardsAndAddPage() {
    CustomersScreenEnv env;
    env.server.on("POST", kCustomersCreate)
        .reply(201, Json{{"message", "Customer created"}, {"data", Json{{"customer", Json{{"id", 31}, {"name", "Mia"}}}}}});
    CustomersScreen* screen = env.open(kCustomersPhone);
    CustomersPhoneView* phone = customersPhone(screen);
    QVERIFY(phone);
    QTRY_COMPARE(phone->list()->model()->rowCount(), 3);
    const CatalogListItemCardData ana = customersCard(phone, 0);
    QCOMPARE(ana.title, QStringLiteral("Ana Cruz"));
    QCOMPARE(ana.secondSubtitle, std::optional<QString>(QStringLiteral("ana@example.com")));
    // The card writes the count in plain digits, 1204, where the table passes it through
    // FormatHelper::number.
    QCOMPARE(ana.meta, std::optional<QString>(QStringLiteral("1204 orders")));
    QVERIFY(ana.ribbon && ana.ribbon->label == QStringLiteral("Member"));
    QCOMPARE(ana.imageUrl, std::optional<QString>(QStringLiteral("http://127.0.0.1:1/ana.png")));
    const CatalogListItemCardData blank = customersCard(phone, 1);
    // Only a missing name is replaced on a card, as the third row shows; in the table a name of
    // blanks is replaced too.
    QCOMPARE(blank.title, QStringLiteral("  "));
    QCOMPARE(blank.subtitle, std::optional<QString>(QStringLiteral("C00000008")));
    QCOMPARE(blank.secondSubtitle, std::optional<QString>(QStringLiteral("0918 222")));
    QVERIFY(blank.ribbon);
    QVERIFY(!blank.imageUrl);
    const CatalogListItemCardData bare = customersCard(phone, 2);
    QCOMPARE(bare.title, QStringLiteral("Unnamed customer"));
    QCOMPARE(bare.meta, std::optional<QString>(QStringLiteral("0 orders")));
    // What is missing stays unset instead of becoming an empty text, so the card has no blank line
    // or ribbon to make room for.
    QVERIFY(!bare.ribbon && !bare.secondSubtitle && !bare.subtitle);
    // Built from fixed sample texts, with no customer behind it.
    const CatalogListItemCardData skeleton = customerSkeletonCardData();
    QCOMPARE(skeleton.title, QStringLiteral("Loading customer"));
    QCOMPARE(skeleton.subtitle, std::optional<QString>(QStringLiteral("C00000000")));
    QCOMPARE(skeleton.meta, std::optional<QString>(QStringLiteral("3 orders")));
    QVERIFY(skeleton.ribbon);

    // Chosen before the create, so that the reload after the save can show that the sort was kept.
    phone->list()->applySortChoice(QStringLiteral("email"), false);
    QTRY_COMPARE(env.searches(), 2);
    QCOMPARE(env.searchBodies().last(),
             customersJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"email","order_by":"DESC"})"));

    PrimaryButton* fab = phone->floatingButton();
    QVERIFY(fab && fab->isVisible());
    QCOMPARE(fab->label(), QStringLiteral("Add Customer"));
    QTest::mouseClick(fab, Qt::LeftButton);
    // On the phone the form is a page with a location of its own, where the desktop opens a dialog
    // over the table.
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/customers/add"));
    AddCustomerScreen* add = nullptr;
    QTRY_VERIFY((add = env.window->findChild<AddCustomerScreen*>()) && add->isVisible());
    QTest::keyClicks(add->fields()->nameField()->lineEdit(), QStringLiteral("Mia"));
    QTest::keyClicks(add->fields()->emailField()->lineEdit(), QStringLiteral("mia@example.com"));
    QTest::mouseClick(add->bottomSave(), Qt::LeftButton);
    QTRY_COMPARE(env.creates().size(), 1);
    // Saving leaves the add page by itself: the list's location is back without a pop from the
    // test, and the reload is awaited after it.
    QTRY_COMPARE(env.router->currentLocation(), CustomersScreen::basePath);
    QTRY_COMPARE(env.searches(), 3);
    QCOMPARE(env.searchBodies().last(),
             customersJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"email","order_by":"DESC"})"));
  }

  // Pictures of the table with the add dialog and of the cards with the add page, light and dark,
  // for the review of the looks (build/tests/customers/screenshots).
  void screenshotsOfBothThemes() {
    // Beside the test's own program, so the place does not depend on the directory the test is
    // started from.
    const QDir shots(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    // Makes the directory itself with any missing parents, and also succeeds when it is already
    // there; saving a picture does not create it.
    QVERIFY(shots.mkpath(QStringLiteral(".")));
    for (const bool dark : {false, true}) {
      ThemeService theme;
      // Toggled only when the service does not start in the wanted mode, so the result is the same
      // whichever mode it starts in.
      if (theme.isDarkMode() != dark) theme.toggleTheme();
      const QString suffix = dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
      {
        // The braces end this window and its server before the phone's are made, so the two never
        // stand side by side.
        CustomersScreenEnv env;
        CustomersTableView* view = customersTable(env.open(kCustomersDesktop));
        QVERIFY(view);
        QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
        // The rows are in the model before they are painted, so the window gets a moment to settle
        // before it is grabbed.
        QTest::qWait(150);
        // save() answers false when the file cannot be written, which fails the test instead of
        // leaving an old picture behind.
        QVERIFY(env.window->grab().save(shots.filePath(QStringLiteral("customers-table") + suffix)));
        QTest::mouseClick(view->createButton(), Qt::LeftButton);
        AddCustomerDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = env.window->findChild<AddCustomerDialog*>()) && dialog->isVisible());
        // Pressed with every field still empty, so the picture shows the form as it answers an
        // incomplete entry.
        QTest::mouseClick(dialog->dialogFooter()->primaryButton(), Qt::LeftButton);  // the messages
        QTest::qWait(300);
        QVERIFY(env.window->grab().save(shots.filePath(QStringLiteral("customers-add-dialog") + suffix)));
      }
      {
        CustomersScreenEnv env;
        CustomersPhoneView* phone = customersPhone(env.open(kCustomersPhone));
        QVERIFY(phone);
        QTRY_COMPARE(phone->list()->model()->rowCount(), 3);
        QTest::qWait(150);
        QVERIFY(env.window->grab().save(shots.filePath(QStringLiteral("customers-cards") + suffix)));
        QTest::mouseClick(phone->floatingButton(), Qt::LeftButton);
        QTRY_VERIFY(env.window->findChild<AddCustomerScreen*>());
        // The add page has been created by now but may not be drawn in full yet.
        QTest::qWait(400);
        QVERIFY(env.window->grab().save(shots.filePath(QStringLiteral("customers-add-page") + suffix)));
      }
    }
  }
};

TAVORO_TEST_MAIN(TstCustomersScreen)
#include "tst_customers_screen.moc"
