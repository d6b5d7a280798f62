// The services list against the fake server:
//   - the desktop start (categories, then page 1 without archived services), filter, clear and
//     sort bodies, the category label → id rule;
//   - the cells, the Membership column only with membership features, the row actions by role,
//     status changes, the details page's and the add dialog's service put into the list, a create
//     taken without its service or without an answer reading the list again;
//   - the debounced search and Enter;
//   - the phone start and its painted cards; no request without a store; screenshots.
#include "screens/admin/services/add_service/add_service_dialog.h"
#include "screens/admin/services/add_service/add_service_fields.h"
#include "screens/admin/services/services_api.h"
#include "screens/admin/services/services_controller.h"
#include "screens/admin/services/services_screen.h"
#include "screens/admin/services/widgets/service_card.h"

#include "app/interceptor/api/api_messages.h"
#include "app/services/theme_service.h"
#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "screens/admin/shared/catalog_list_screen.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/router_test_window.h"
#include "support/screenshots.h"
#include "accessible_names.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/app_data_table.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/catalog_list_item_delegate.h"
#include "widgets/shared/dialog/dialog_footer.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QByteArray kSvSearchPath = "/admin/5/services/all/search";
const QByteArray kSvCategoriesPath = "/admin/5/services/categories/search";
const QSize kSvPhoneSize{390, 844};
const QSize kSvDesktopSize{1366, 768};
const char* const kSvFirstBody = R"({"keyword":"","page":1,"limit":20,"filters":{"exclude_status":"Archived"}})";

QByteArray svJson(const char* text) { return QByteArray::fromStdString(Json::parse(text).dump()); }

// A full membership service hidden from the counter, a nameless one whose status is "active" in
// lower case, and a "Pending" one (no such status: Draft) without category name.
Json svRows() {
  return Json::parse(R"([
    {"id":1,"name":"Haircut","code":" HC-1 ","status":"Coming Soon","category":{"id":3,"name":"Hair"},
     "is_membership":true,"show_in_counter":false,"min_price":"150","max_price":"250"},
    {"id":"2","name":"  ","status":"active","min_price":"99.5","max_price":"99.5"},
    {"id":3,"name":"Nail care","status":"Pending","category":{"id":4,"name":" "}}
  ])");
}

Json svPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1},
                            {"limit", 20}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

// Two categories share the label "Hair"; the third has no id.
Json svCategories() {
  return svPage(Json::parse(R"([{"id":"7","name":" Hair "},{"id":8,"name":"Hair"},{"name":"Nails"}])"));
}

struct SvEnv {
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window;
  std::unique_ptr<AppRouter> router;
  QStringList messages;

  explicit SvEnv(const QString& role = QStringLiteral("admin"), bool membership = true, bool store = true) {
    if (!useApiBase(server.apiUrl())) qWarning("the REST base was not taken");
    auth = std::make_unique<AuthTestEnv>();
    QStringList modules{QStringLiteral("services")};
    if (membership) modules << QStringLiteral("subscriptions");
    auth->auth().login(QStringLiteral("token"), false, modules, {}, userWith(role));
    if (store) auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Toaster::clearHistory();
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    server.on("POST", kSvCategoriesPath).reply(200, svCategories());
    server.on("POST", kSvSearchPath).reply(200, svPage(svRows()));
  }
  ~SvEnv() {
    router.reset();
    window.reset();
    UserMessages::connectSink({});
  }

  ServicesScreen* open(QSize size, bool waitForPage = true) {
    if (!openRouterWindow(window, router, auth->auth(), size, ServicesScreen::basePath)) qWarning("window not exposed");
    ServicesScreen* page = nullptr;
    if (!QTest::qWaitFor([&] { return (page = window->findChild<ServicesScreen*>()) != nullptr; })) return nullptr;
    if (waitForPage && !QTest::qWaitFor([&] { return searches() >= 1 && !page->controller()->isLoading(); }))
      qWarning("no first page");
    return page;
  }

  int searches() const { return server.hits("POST", kSvSearchPath); }
  QList<QByteArray> bodiesOf(const QByteArray& path) const {
    QList<QByteArray> bodies;
    for (const RecordedRequest& request : server.requests())
      if (request.path == path) bodies << QByteArray::fromStdString(request.json().dump());
    return bodies;
  }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

ServicesTableView* svTable(ServicesScreen* screen) {
  return screen ? qobject_cast<ServicesTableView*>(screen->host()->desktopView()) : nullptr;
}
ServicesPhoneView* svPhone(ServicesScreen* screen) {
  return screen ? qobject_cast<ServicesPhoneView*>(screen->host()->phoneView()) : nullptr;
}
DatatableCell svCell(ServicesTableView* view, int row, int column) {
  return view->table()->body()->model()->index(row, column).data(datatableCellRole).value<DatatableCell>();
}
int svColumns(ServicesTableView* view) { return view->table()->body()->model()->columnCount(); }
CatalogListItemCardData svCard(ServicesPhoneView* view, int row) {
  return view->list()->view()->model()->index(row, 0).data(CatalogListItemDelegate::cardRole).value<CatalogListItemCardData>();
}
QStringList svActionLabels(const QList<DatatableRowAction>& actions) {
  QStringList labels;
  for (const DatatableRowAction& action : actions) labels << action.label + (action.enabled ? "" : " (off)");
  return labels;
}
void svClickHeader(ServicesTableView* view, int section) {
  QHeaderView* header = view->table()->header();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2));
}

}  // namespace

class TstServicesList : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { Toaster::clearHistory(); }

  // The lookup goes first and the page waits for it, answered or failed; then a shared category
  // label filters by the first one's id (a digit text read as an integer), "Archived" replaces
  // the exclusion, the Service header sorts A to Z then Z to A, and "Clear" restores the
  // exclusion (the sort stays).
  void desktopStartFiltersAndSorts_data() {
    QTest::addColumn<bool>("categoriesFail");
    QTest::newRow("categories answered") << false;
    QTest::newRow("categories failed") << true;
  }
  void desktopStartFiltersAndSorts() {
    QFETCH(bool, categoriesFail);
    SvEnv env;
    if (categoriesFail) env.server.on("POST", kSvCategoriesPath).reply(500, Json{{"message", "Lookup down"}});
    ServicesScreen* screen = env.open(kSvDesktopSize);
    ServicesTableView* view = svTable(screen);
    QVERIFY(view);
    QCOMPARE(env.server.requests().value(0).path, kSvCategoriesPath);
    QCOMPARE(env.bodiesOf(kSvSearchPath), QList<QByteArray>{svJson(kSvFirstBody)});
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    if (categoriesFail) {
      QVERIFY(env.toasts().contains(QStringLiteral("Lookup down")));
      QVERIFY(screen->controller()->categories().isEmpty());
      QCOMPARE(screen->_filterFields().value(0).options, QStringList{});
      return;
    }
    QCOMPARE(screen->_filterFields().value(0).options, (QStringList{"Hair", "Hair", "Nails"}));
    QCOMPARE(screen->_filterFields().value(1).options,
             (QStringList{"Draft", "Active", "Archived", "Discontinued", "Coming Soon"}));

    screen->_onFilterValuesChanged(AppFilterValues{{"category", "Hair"}, {"status", "Archived"}});
    QTRY_COMPARE(env.searches(), 2);
    QTRY_VERIFY(!screen->controller()->isLoading());
    screen->_onFilterValuesChanged(AppFilterValues{{"category", "Nails"}});  // no id; "status" put back
    QTRY_COMPARE(env.searches(), 3);
    QCOMPARE(screen->filterValues().value("status"), std::nullopt);
    QTRY_VERIFY(!screen->controller()->isLoading());
    QTest::qWait(50);  // the table rebuilt
    svClickHeader(view, 0);
    QTRY_COMPARE(env.searches(), 4);
    QTRY_VERIFY(!screen->controller()->isLoading());
    QTest::qWait(50);
    svClickHeader(view, 0);
    QTRY_COMPARE(env.searches(), 5);
    QTRY_VERIFY(!screen->controller()->isLoading());
    screen->_clearFilters();
    QTRY_COMPARE(env.searches(), 6);
    const QList<QByteArray> expected{
        svJson(kSvFirstBody),
        svJson(R"({"keyword":"","page":1,"limit":20,"filters":{"category_id":7,"status":"Archived"}})"),
        svJson(kSvFirstBody),
        svJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"ASC","filters":{"exclude_status":"Archived"}})"),
        svJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"DESC","filters":{"exclude_status":"Archived"}})"),
        svJson(R"({"keyword":"","page":1,"limit":20,"sort_by":"name","order_by":"DESC","filters":{"exclude_status":"Archived"}})"),
    };
    QCOMPARE(env.bodiesOf(kSvSearchPath), expected);
    QCOMPARE(env.server.hits("POST", kSvCategoriesPath), 1);
  }

  // The cells; the Membership column only with membership features.
  void desktopCells_data() {
    QTest::addColumn<bool>("membership");
    QTest::newRow("membership features") << true;
    QTest::newRow("none") << false;
  }
  void desktopCells() {
    QFETCH(bool, membership);
    SvEnv env(QStringLiteral("admin"), membership);
    ServicesTableView* view = svTable(env.open(kSvDesktopSize));
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    QCOMPARE(svColumns(view), membership ? 6 : 5);
    QCOMPARE(svCell(view, 0, 0).title, QStringLiteral("Haircut"));
    QCOMPARE(svCell(view, 0, 0).subtitle, std::optional<QString>(QStringLiteral("HC-1")));
    QCOMPARE(svCell(view, 0, 0).fontWeight, 600);
    QCOMPARE(svCell(view, 1, 0).title, QStringLiteral("Unnamed service"));
    QCOMPARE(svCell(view, 1, 0).subtitle, std::nullopt);
    QCOMPARE(svCell(view, 0, 1).title, QStringLiteral("Hair"));
    QCOMPARE(svCell(view, 1, 1).title, QStringLiteral("\u2014"));
    QCOMPARE(svCell(view, 2, 1).title, QStringLiteral("\u2014"));
    QCOMPARE(svCell(view, 0, 2).title, QStringLiteral("\u20B1150.00 - 250.00"));
    QCOMPARE(svCell(view, 1, 2).title, QStringLiteral("\u20B199.50"));
    QCOMPARE(svCell(view, 2, 2).title, QStringLiteral("\u20B10.00"));
    const int status = membership ? 4 : 3;
    if (membership) {
      QCOMPARE(svCell(view, 0, 3).status, std::optional<QString>(QStringLiteral("Member")));
      QCOMPARE(svCell(view, 1, 3).status, std::optional<QString>(QStringLiteral("Standard")));
    }
    // The pill shows the text as it came.
    QCOMPARE(svCell(view, 1, status).status, std::optional<QString>(QStringLiteral("active")));
    QCOMPARE(svCell(view, 2, status).status, std::optional<QString>(QStringLiteral("Pending")));
    QCOMPARE(view->table()->searchInput()->placeholderText(), ServicesScreen::searchHint);
  }

  // Managers get the five "Set as" actions, the current status (exact label, Draft otherwise)
  // off; a cashier only the two views and no "Add Service".
  void rowActionsByRole_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("manager");
    QTest::newRow("admin") << "admin" << true;
    QTest::newRow("manager") << "manager" << true;
    QTest::newRow("cashier") << "cashier" << false;
  }
  void rowActionsByRole() {
    QFETCH(QString, role);
    QFETCH(bool, manager);
    SvEnv env(role);
    ServicesTableView* view = svTable(env.open(kSvDesktopSize));
    QVERIFY(view);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    const auto labels = [&](int row) { return svActionLabels(svCell(view, row, 5).actions); };
    QStringList views{"Quick View", "View Details"};
    if (!manager) {
      QCOMPARE(labels(0), views);
      QVERIFY(!view->addButton()->isVisible());
      return;
    }
    const QStringList comingSoonOff = views + QStringList{"Set as Draft", "Set as Active", "Set as Archived",
                                                          "Set as Discontinued", "Set as Coming Soon (off)"};
    QCOMPARE(labels(0), comingSoonOff);
    const QStringList draftOff = views + QStringList{"Set as Draft (off)", "Set as Active", "Set as Archived",
                                                     "Set as Discontinued", "Set as Coming Soon"};
    QCOMPARE(labels(1), draftOff);  // "active"
    QCOMPARE(labels(2), draftOff);  // "Pending"
    QVERIFY(view->addButton()->isVisible());
    QCOMPARE(view->addButton()->objectName(), QStringLiteral("add_service_button"));
    QCOMPARE(spokenName(view->addButton()), QStringLiteral("Add Service"));
    QCOMPARE(view->addButton()->size(), QSize(160, 40));
  }

  // A change sends {"status": label}, toasts "Service set as …" and replaces the row; an answer
  // without a service and a failure toast "Failed to update service status" and keep the row; the
  // current status sends nothing.
  void statusChanges() {
    SvEnv env;
    ServicesScreen* screen = env.open(kSvDesktopSize);
    ServicesTableView* view = svTable(screen);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    env.server.on("PATCH", "/admin/5/services/2/status")
        .reply(200, Json{{"data", {{"product", {{"id", 2}, {"name", "Beard trim"}, {"status", "Coming Soon"}}}}}});
    svCell(view, 1, 5).actions.at(6).onTap();
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Service set as Coming Soon")));
    QCOMPARE(env.bodiesOf("/admin/5/services/2/status"), QList<QByteArray>{svJson(R"({"status":"Coming Soon"})")});
    QTRY_COMPARE(svCell(view, 1, 0).title, QStringLiteral("Beard trim"));
    QCOMPARE(screen->controller()->items().size(), 3);

    // The row's own status: disabled, and refused when asked anyway.
    QVERIFY(awaitTask(screen->_setServiceStatus(screen->controller()->items().at(0), ProductStatus::comingSoon)).finished);
    Product noId;
    QVERIFY(awaitTask(screen->_setServiceStatus(noId, ProductStatus::active)).finished);
    QCOMPARE(env.server.requests().size(), 3);

    env.server.on("PATCH", "/admin/5/services/3/status").reply(200, Json{{"data", Json::object()}});
    svCell(view, 2, 5).actions.at(3).onTap();
    QTRY_VERIFY(env.toasts().contains(ServicesScreen::statusFailed));
    Toaster::clearHistory();
    env.messages.clear();
    env.server.on("PATCH", "/admin/5/services/3/status").reply(500, Json{{"message", "No way"}});
    svCell(view, 2, 5).actions.at(3).onTap();
    QTRY_VERIFY(env.toasts().contains(ServicesScreen::statusFailed));
    QVERIFY(env.toasts().contains(QStringLiteral("No way")));
    QCOMPARE(screen->controller()->items().at(2).status, QStringLiteral("Pending"));
  }

  // "View Details" pushes the service's page with its name; the service it hands back replaces
  // the row. A service from the add dialog replaces the row of the same id (text or number) and
  // a new one goes on top.
  void detailsAndAddResultsUpsert() {
    SvEnv env;
    ServicesScreen* screen = env.open(kSvDesktopSize);
    ServicesTableView* view = svTable(screen);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    svCell(view, 0, 5).actions.at(1).onTap();
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/services/1?name=Haircut"));
    Product edited = screen->controller()->items().at(0);
    edited.name = QStringLiteral("Haircut Deluxe");
    env.router->pop(QVariant::fromValue(edited));
    QTRY_COMPARE(svCell(view, 0, 0).title, QStringLiteral("Haircut Deluxe"));
    QCOMPARE(screen->controller()->items().size(), 3);

    svCell(view, 1, 5).actions.at(1).onTap();  // a blank name is still a name
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/services/2?name=%20%20"));
    env.router->pop();
    QTRY_COMPARE(env.router->currentLocation(), ServicesScreen::basePath);
    QCOMPARE(screen->controller()->items().size(), 3);

    ServicesController* ctrl = screen->controller();
    ctrl->upsertService(Product::fromJson(Json{{"id", 2}, {"name", "Shave"}}));
    QCOMPARE(ctrl->items().size(), 3);
    QCOMPARE(ctrl->items().at(1).name, std::optional<QString>(QStringLiteral("Shave")));
    ctrl->upsertService(Product::fromJson(Json{{"id", 9}, {"name", "Massage"}}));
    QCOMPARE(ctrl->items().size(), 4);
    QCOMPARE(ctrl->total(), 4);
    QTRY_COMPARE(svCell(view, 0, 0).title, QStringLiteral("Massage"));
    QCOMPARE(env.searches(), 1);
  }

  // "Add Service" whose create the server took without a service in its answer: the dialog
  // closes without one, the list reads page 1 again, nothing is sent twice and the message says
  // the answer could not be read. A create that got no answer keeps the typed values and the
  // dialog busy until the list has been read again, then offers it again.
  void addServiceWithoutItsRecord_data() {
    QTest::addColumn<bool>("answered");
    QTest::newRow("accepted without a service") << true;
    QTest::newRow("no answer") << false;
  }
  void addServiceWithoutItsRecord() {
    QFETCH(bool, answered);
    SvEnv env;
    const QByteArray createPath = "/admin/5/services";
    if (answered) env.server.on("POST", createPath).reply(201, Json{{"message", "ok"}});
    else env.server.on("POST", createPath).closeBeforeReply();
    ServicesScreen* screen = env.open(kSvDesktopSize);
    auto* add = env.window->findChild<PrimaryButton*>(QStringLiteral("add_service_button"));
    QVERIFY(add && add->isVisible());
    QTest::mouseClick(add, Qt::LeftButton);
    QPointer<AddServiceDialogForm> dialog;
    QTRY_VERIFY((dialog = env.window->findChild<AddServiceDialogForm*>()) && dialog->isVisible());
    QTest::keyClicks(dialog->fields()->nameField()->lineEdit(), QStringLiteral("Shave"));
    QTest::keyClicks(dialog->fields()->priceField()->lineEdit(), QStringLiteral("80"));
    if (!answered) env.server.on("POST", kSvSearchPath).delay(std::chrono::milliseconds(500));
    QAbstractButton* save = dialog->dialogFooter()->primaryButton();
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(env.searches(), 2);
    const auto creates = [&env, &createPath] { return env.server.hits("POST", createPath); };
    if (answered) {
      QTRY_VERIFY(!dialog || !dialog->isVisible());
      QTRY_VERIFY(!screen->controller()->isLoading());
      QTest::qWait(100);
      QCOMPARE(creates(), 1);
      QVERIFY(env.toasts().contains(ServicesApi::kCreatedUnreadable));
      QVERIFY(!env.toasts().contains(QStringLiteral("ok")));
      QCOMPARE(screen->controller()->items().size(), 3);
      return;
    }
    QVERIFY(dialog->isBusy());
    QVERIFY(!save->isEnabled());
    QTRY_VERIFY(!dialog->isBusy());
    QVERIFY(!screen->controller()->isLoading());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->fields()->nameField()->text(), QStringLiteral("Shave"));
    QCOMPARE(dialog->fields()->priceField()->text(), QStringLiteral("80"));
    QVERIFY(env.toasts().contains(api_messages::kMayHaveBeenRecorded));
    QCOMPARE(creates(), 1);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_COMPARE(creates(), 2);
  }

  // One search about 800 ms after the last key; Enter at once; the clear mark searches for "".
  void desktopSearch() {
    SvEnv env;
    ServicesScreen* screen = env.open(kSvDesktopSize);
    ServicesTableView* view = svTable(screen);
    QTRY_COMPARE(view->table()->body()->model()->rowCount(), 3);
    QLineEdit* box = view->table()->searchInput();
    QElapsedTimer clock;
    QTest::keyClicks(box, QStringLiteral(" hair "));
    clock.start();
    QTest::qWait(600);
    QCOMPARE(env.searches(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(env.searches(), 2, 2000);
    QVERIFY2(clock.elapsed() >= 700, qPrintable(QString::number(clock.elapsed())));
    QTest::qWait(500);
    QCOMPARE(env.searches(), 2);
    QCOMPARE(env.bodiesOf(kSvSearchPath).value(1),
             svJson(R"({"keyword":"hair","page":1,"limit":20,"filters":{"exclude_status":"Archived"}})"));

    QTest::keyClicks(box, QStringLiteral("cut"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(env.searches(), 3);
    QTest::qWait(1000);
    QCOMPARE(env.searches(), 3);
    QCOMPARE(screen->controller()->keyword(), QStringLiteral("hair cut"));
  }

  // The phone start loads the categories too and its first page hides archived services; the
  // cards' texts and pills as the delegate gets them; the "Member" pill only with membership
  // features; the floating "Add Service" for managers.
  void phoneStartAndCards_data() {
    QTest::addColumn<bool>("membership");
    QTest::newRow("membership features") << true;
    QTest::newRow("none") << false;
  }
  void phoneStartAndCards() {
    QFETCH(bool, membership);
    SvEnv env(QStringLiteral("admin"), membership);
    ServicesScreen* screen = env.open(kSvPhoneSize);
    ServicesPhoneView* phone = svPhone(screen);
    QVERIFY(phone);
    QTRY_COMPARE(phone->list()->view()->model()->rowCount(), 3);
    QCOMPARE(env.bodiesOf(kSvSearchPath), QList<QByteArray>{svJson(kSvFirstBody)});
    QTRY_COMPARE(screen->controller()->categories().size(), 3);
    QCOMPARE(env.server.hits("POST", kSvCategoriesPath), 1);

    const CatalogListItemCardData haircut = svCard(phone, 0);
    QCOMPARE(haircut.title, QStringLiteral("Haircut"));
    QCOMPARE(haircut.subtitle, std::optional<QString>(QStringLiteral("HC-1 \u00b7 Hair \u00b7 Hidden from counter")));
    QCOMPARE(haircut.amount, std::optional<QString>(QStringLiteral("\u20B1150.00 - 250.00")));
    QCOMPARE(haircut.titleChip->label, QStringLiteral("Coming Soon"));
    QCOMPARE(haircut.titleChip->tone, StatusTone::info);
    QCOMPARE(haircut.leadingTitleChip.has_value(), membership);
    const CatalogListItemCardData unnamed = svCard(phone, 1);
    QCOMPARE(unnamed.title, QString());
    QCOMPARE(unnamed.subtitle, std::nullopt);
    QCOMPARE(unnamed.titleChip->label, QStringLiteral("Draft"));  // "active" is no label
    QCOMPARE(svCard(phone, 2).subtitle, std::nullopt);

    // Painted: the "Member" pill sits between the title and the status pill.
    const QModelIndex first = phone->list()->view()->model()->index(0, 0);
    QVERIFY(first.data(Qt::AccessibleTextRole).toString().contains(membership ? "Haircut, Member, Coming Soon" : "Haircut, Coming Soon"));
    const CatalogListItemCardPainter painter{QSizeF(kSvPhoneSize)};
    const CatalogListItemPreparedCard card = painter.prepare(haircut, QSizeF(390, 108));
    QCOMPARE(card.leadingChip.has_value(), membership);
    QCOMPARE(card.chip->text, QStringLiteral("Coming Soon"));
    if (membership) {
      QCOMPARE(card.leadingChip->text, QStringLiteral("Member"));
      QVERIFY(card.layout.title.right() <= card.layout.leadingTitleElement->left());
      QVERIFY(card.layout.leadingTitleElement->right() < card.layout.titleElement->left());
    }

    QVERIFY(phone->floatingButton());
    QCOMPARE(phone->floatingButton()->objectName(), QStringLiteral("add_service_button"));
    QCOMPARE(spokenName(phone->floatingButton()), QStringLiteral("Add Service"));
    QCOMPARE(phone->list()->searchField()->placeholderText(), ServicesScreen::searchHint);
  }

  // The phone's "Add Service" opens the add page; coming back reloads page 1.
  void phoneAddReloads() {
    SvEnv env;
    ServicesScreen* screen = env.open(kSvPhoneSize);
    ServicesPhoneView* phone = svPhone(screen);
    QTRY_COMPARE(phone->list()->view()->model()->rowCount(), 3);
    QTest::mouseClick(phone->floatingButton(), Qt::LeftButton);
    QTRY_COMPARE(env.router->currentLocation(), QStringLiteral("/pos/services/add"));
    env.router->pop();
    QTRY_COMPARE(env.searches(), 2);
    QCOMPARE(env.bodiesOf(kSvSearchPath).value(1), svJson(kSvFirstBody));
  }

  // Without a selected store nothing reaches the server: the list shows the failure.
  void noRequestWithoutAStore() {
    SvEnv env(QStringLiteral("admin"), true, false);
    ServicesScreen* screen = env.open(kSvDesktopSize, false);
    QVERIFY(screen);
    QTRY_COMPARE(screen->controller()->errorMessage(), std::optional<QString>(QStringLiteral("No store selected")));
    QCOMPARE(env.server.requests().size(), 0);
  }

  // Pictures of the table and the cards at both sizes, light and dark (build/tests/services/screenshots).
  void screenshotsOfBothThemes() {
    const Screenshots shots{QStringLiteral("services")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      SvEnv env;
      env.open(size);
      QTest::qWait(150);
      shots.grab(env.window.get(), QStringLiteral("list"), size, dark);
    });
  }

};

TAVORO_TEST_MAIN(TstServicesList)
#include "tst_services_list.moc"
