// One service's page and quick view against the fake REST server.
#include "screens/admin/services/service_details/service_details_controller.h"
#include "screens/admin/services/service_details/service_details_screen.h"
#include "screens/admin/services/service_details/service_details_sidebar.h"

#include "app/helpers/detached_task.h"
#include "app/router/page_registry.h"
#include "app/services/theme_service.h"
#include "auth_test_env.h"
#include "screens/admin/shared/details_page_frame.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "support/recording_navigation.h"
#include "support/screenshots.h"
#include "test_registry.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/app_bar/app_refresh_action.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/navigation/app_tab_bar.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"
#include "widgets/shared/toaster.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::test;

// This file's fixtures (named, so the test class's lambdas may hold them).
namespace svdt {

// Store 5 and service 9 are fixed here and must match the store SdvEnv selects and the serviceId
// its route carries; otherwise the replies are registered under paths the page does not ask for.
// The images path is built from this constant, so it has to stay below it.
const QByteArray kSdvPath = "/admin/5/services/9";
const QByteArray kSdvImagesPath = kSdvPath + "/images/search";

// Starts from a complete active service and lays the changes over it key by key, top level only.
// {"status":"Archived"} thus gives service 9, still "Haircut" at 150, but archived; without an
// argument the service goes out as it stands.
Json sdvProductReply(const Json& changes = Json::object()) {
  Json service{{"id", 9}, {"name", "Haircut"}, {"status", "Active"}, {"variant_id", 31}, {"min_price", 150}};
  for (auto it = changes.begin(); it != changes.end(); ++it) service[it.key()] = it.value();
  return Json{{"data", Json{{"product", service}}}};
}

// A single finished page with one picture: total 1 and no next page, so nothing in the answer asks
// for a second read.
Json sdvImagesReply() {
  return Json{{"data", Json{{"data", Json::array({Json{{"id", 1}, {"name", "front.png"}}})},
                            {"total", 1},
                            {"page", 1},
                            {"last_page", 1},
                            {"limit", 200},
                            {"has_next_page", false},
                            {"has_previous_page", false}}}};
}

// The list with the page of service 9 over it.
const QStringList kSdvStack{QStringLiteral("/pos/services"), QStringLiteral("/pos/services/9")};

// A signed-in role with store 5, the fake server serving service 9, and a window for the views.
struct SdvEnv {
  // Members are destroyed from the bottom up: the window with its page goes first, then the login,
  // and the server last. Keep this order, or a page could outlive the login and server it works
  // with.
  FakeRestServer server;
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  // Not owned here: the window's layout makes the page a child of the window, which deletes it. It
  // stays null until open() has run, and ctrl() and menuEntries() use it without a check.
  ServiceDetailsScreen* page = nullptr;

  // The fields in "service" override those of the default service, and an empty role list of
  // modules is enough for these views. Both replies are registered before any view exists, so a
  // test can still replace one with another on() before it opens the page. The toast history is
  // shared by the whole process and is cleared so that toasts() holds this environment's messages
  // only.
  explicit SdvEnv(const QString& role = QStringLiteral("admin"), const Json& service = Json::object()) {
    useApiBase(server.apiUrl());
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    server.on("GET", kSdvPath).reply(200, sdvProductReply(service));
    server.on("POST", kSdvImagesPath).reply(200, sdvImagesReply());
    Toaster::clearHistory();
    auto* layout = new QVBoxLayout(window.get());
    // Without margins the page gets the full size given to showWindow(), which the desktop and
    // phone checks depend on.
    layout->setContentsMargins(0, 0, 0, 0);
  }

  void showWindow(QSize size) {
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("window not exposed");
  }

  // The page as the router builds it from the route's parameter and queries.
  ServiceDetailsScreen* open(QSize size = {1366, 768}, RouteQuery query = {}) {
    // Goes through the page registry by type name instead of calling the constructor, so the
    // page's registration is tested along with it. An unknown name or a page of another type ends
    // as null, which callers catch with QVERIFY.
    PageRoute route;
    route.pageType = QStringLiteral("ServiceDetailsScreen");
    route.params.insert(QStringLiteral("serviceId"), QStringLiteral("9"));
    route.query = std::move(query);
    page = qobject_cast<ServiceDetailsScreen*>(PageRegistry::build(route, window.get()));
    if (!page) return nullptr;
    window->layout()->addWidget(page);
    showWindow(size);
    // Ready means that the service is there and neither read is under way. On a timeout this only
    // warns and still returns the page, so a test whose service never loads builds its page
    // itself.
    if (!QTest::qWaitFor([&] { return ctrl()->service() && !ctrl()->isLoadingDetails() && !ctrl()->isLoadingImages(); }))
      qWarning("the service did not load");
    QTest::qWait(20);
    return page;
  }
  // Needs a page from open(); tests of the quick view ask the panel body for its controller
  // instead.
  ServiceDetailsController* ctrl() const { return page->controller(); }
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all;
  }
  // Opens the real menu, reads it and closes it again. The result is empty both when the page has
  // no status menu and when the menu does not open in time, so a caller that expects entries on a
  // slow machine should retry.
  QStringList menuEntries() const {
    ActionDropdownButton* menu = page->statusMenu();
    if (!menu) return {};
    menu->showMenu();
    if (!QTest::qWaitFor([menu] { return menu->openMenu() != nullptr; })) return {};
    QStringList shown;
    // Entries without text, such as separators, are left out, so the positions in the list are
    // those of the status actions. A disabled entry gets " (off)", for example "Set as Active
    // (off)".
    for (QAction* action : menu->openMenu()->actions())
      if (!action->text().isEmpty()) shown << action->text() + (action->isEnabled() ? "" : " (off)");
    // An open popup would take the next mouse clicks away from the page.
    menu->openMenu()->close();
    return shown;
  }
};

// Turns the trail into comparable texts: " >" marks a segment that can be clicked, so {"Services
// >", "Haircut"} means only the first one leads anywhere.
QStringList sdvCrumbs(ServiceDetailsScreen* page) {
  QStringList labels;
  for (BreadcrumbSegment* segment : page->breadcrumbSlot()->breadcrumb()->segments())
    labels << segment->text() + (segment->isTappable() ? " >" : "");
  return labels;
}

}  // namespace svdt

using namespace svdt;

// Each test builds its own SdvEnv, so the request counts start at zero and can be compared
// exactly. A slot ending in _data supplies the rows for the test of the same name.
class TstServiceDetailsViews : public QObject {
  Q_OBJECT

 private slots:
  // The "tab" query opens Images in any case and spacing and then reads both tabs; anything
  // else opens Details and reads only the service.
  void openingTab_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("index");
    // The number of image searches expected by the time the page has settled.
    QTest::addColumn<int>("imageReads");
    QTest::newRow("images, spaced and cased") << " Images " << 1 << 1;
    QTest::newRow("details") << "details" << 0 << 0;
    QTest::newRow("unknown") << "pricing" << 0 << 0;
    QTest::newRow("none") << "" << 0 << 0;
  }
  void openingTab() {
    QFETCH(QString, tab);
    QFETCH(int, index);
    QFETCH(int, imageReads);
    SdvEnv env;
    RouteQuery query;
    // An empty tab stands for a route without the query, not for a query with an empty value.
    if (!tab.isEmpty()) query << qMakePair(QStringLiteral("tab"), tab);
    QVERIFY(env.open({1366, 768}, query));
    // Leaves time for a surplus read to arrive, since the counts below would otherwise pass too
    // early.
    QTest::qWait(100);
    QCOMPARE(env.page->tabController()->index(), index);
    QCOMPARE(env.server.hits("GET", kSdvPath), 1);
    QCOMPARE(env.server.hits("POST", kSdvImagesPath), imageReads);
    if (imageReads) {
      // This also checks the order: the image search is the last request only if the service was
      // asked for before it.
      QCOMPARE(env.server.lastRequest().json(), ServiceDetailsController::imagesSearchBody());
      QCOMPARE(env.ctrl()->images().size(), 1);
    }
  }

  // A tab reads its data the first time it shows, a failed read too is not repeated by
  // switching; refresh reads the shown tab again.
  void lazyTabsAndRefresh() {
    SdvEnv env;
    // Replaces the good reply from the constructor. Opening on Details does not touch it, so the
    // first click on Images is the one that meets the error.
    env.server.on("POST", kSdvImagesPath).reply(500, Json{{"message", "Down"}});
    QVERIFY(env.open());
    QCOMPARE(env.server.hits("POST", kSdvImagesPath), 0);
    auto* tabs = env.page->findChild<AppTabBar*>(QStringLiteral("service_details_tabs"));
    QVERIFY(tabs);
    auto* imagesTab = tabs->findChild<QWidget*>(QStringLiteral("tab_1"));
    QVERIFY(imagesTab);
    QTest::mouseClick(imagesTab, Qt::LeftButton);
    QCOMPARE(env.page->tabController()->index(), 1);
    // The view's error is the controller's own text, not the server's "Down".
    QTRY_COMPARE(env.ctrl()->imagesError(), std::optional<QString>(ServiceDetailsController::kImagesFailed));
    // Leaves Images and comes back to it. The count stays at 1 after the wait, so a failed read
    // counts as done and only a refresh tries again.
    env.page->tabController()->setIndex(0);
    env.page->tabController()->setIndex(1);
    QTest::qWait(100);
    QCOMPARE(env.server.hits("POST", kSdvImagesPath), 1);
    QCOMPARE(env.server.hits("GET", kSdvPath), 1);

    // From here the search succeeds, so the refresh has to clear the old error as well as read
    // again.
    env.server.on("POST", kSdvImagesPath).reply(200, sdvImagesReply());
    auto* refresh = env.page->findChild<AppRefreshAction*>(QStringLiteral("service_details_refresh"));
    QVERIFY(refresh);
    QTest::mouseClick(refresh->button(), Qt::LeftButton);
    QTRY_COMPARE(env.server.hits("POST", kSdvImagesPath), 2);
    QTRY_VERIFY(!env.ctrl()->imagesError());
    QCOMPARE(env.server.hits("GET", kSdvPath), 1);
    env.page->tabController()->setIndex(0);
    // The first refresh must be over before the next click, so that this click starts one of its
    // own.
    QTRY_VERIFY(!refresh->isRunning());
    QTest::mouseClick(refresh->button(), Qt::LeftButton);
    QTRY_COMPARE(env.server.hits("GET", kSdvPath), 2);
    // Still 2: refreshing Details has left the images alone, just as refreshing Images left the
    // service at one read above.
    QCOMPARE(env.server.hits("POST", kSdvImagesPath), 2);
  }

  // "Set as …" for the five statuses in order, the current one off whatever its case; a status
  // outside the five leaves all on; readers (a super admin too) get no menu.
  void statusMenuEntries_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("entries");
    // The order matters, as the variants below mark entries by position: 1 is Active and 4 is
    // Coming Soon.
    const QStringList all{"Set as Draft", "Set as Active", "Set as Archived", "Set as Discontinued", "Set as Coming Soon"};
    QStringList activeOff = all;
    activeOff[1] += " (off)";
    QStringList soonOff = all;
    soonOff[4] += " (off)";
    QTest::newRow("Active") << "admin" << "Active" << activeOff;
    QTest::newRow("active, manager") << "manager" << "active" << activeOff;
    QTest::newRow("COMING SOON") << "admin" << "COMING SOON" << soonOff;
    QTest::newRow("Pending") << "admin" << "Pending" << all;
    QTest::newRow("super admin") << "super_admin" << "Active" << QStringList{};
    QTest::newRow("cashier") << "cashier" << "Active" << QStringList{};
  }
  void statusMenuEntries() {
    QFETCH(QString, role);
    QFETCH(QString, status);
    QFETCH(QStringList, entries);
    // One size for each layout, with a fresh environment for each, so both the desktop bar and the
    // phone header have to offer the same entries.
    for (const QSize size : {QSize(1366, 768), QSize(390, 844)}) {
      SdvEnv env(role, Json{{"status", status.toStdString()}});
      QVERIFY(env.open(size));
      // The 1000 only separates the two sizes of this test, 1366 and 390; it does not say where
      // the page itself switches.
      QCOMPARE(env.page->usesDesktopChrome(), size.width() > 1000);
      QCOMPARE(env.menuEntries(), entries);
    }
  }

  // An entry sends the status label, shows the spinner meanwhile, reads the service again and
  // toasts.
  void statusChange() {
    SdvEnv env;
    // The delay keeps the change under way long enough for the spinner to be seen; an immediate
    // answer could bring the menu back before the check.
    env.server.on("PATCH", kSdvPath + "/status").reply(200, sdvProductReply({{"status", "Archived"}})).delay(std::chrono::milliseconds(300));
    QVERIFY(env.open());
    // Changed only after the page has loaded, so it starts out Active and the second read is the
    // one that brings Archived.
    env.server.on("GET", kSdvPath).reply(200, sdvProductReply({{"status", "Archived"}}));
    ActionDropdownButton* menu = env.page->statusMenu();
    QVERIFY(menu);
    menu->showMenu();
    QTRY_VERIFY(menu->openMenu());
    QAction* archive = nullptr;
    for (QAction* action : menu->openMenu()->actions())
      if (action->text() == QStringLiteral("Set as Archived")) archive = action;
    QVERIFY(archive);
    archive->trigger();
    QTRY_VERIFY(env.page->findChild<QWidget*>(QStringLiteral("service_status_updating")));
    // The spinner takes the menu's place. The menu pointer fetched above must not be used from
    // here on; the page is asked for its menu again below.
    QVERIFY(!env.page->statusMenu());
    QTRY_COMPARE(env.toasts(), QStringList{"Service set as Archived"});
    QCOMPARE(env.server.hits("PATCH", kSdvPath + "/status"), 1);
    // Request 0 is the first read, 1 the change and 2 the second read, so the index also proves
    // that the change came before the reread.
    const RecordedRequest patch = env.server.requests().at(1);
    QCOMPARE(patch.path, kSdvPath + "/status");
    QCOMPARE(QString::fromStdString(patch.json().dump()), QStringLiteral(R"({"status":"Archived"})"));
    QCOMPARE(env.server.hits("GET", kSdvPath), 2);
    QTRY_VERIFY(env.page->statusMenu());
    // The menu may take a while to open on a busy machine: wait for its entries, never index none.
    QStringList entries;
    QTRY_VERIFY((entries = env.menuEntries()).size() > 2);
    QCOMPARE(entries.at(2), QStringLiteral("Set as Archived (off)"));
  }

  // A long press on the title copies it and toasts; a blank name copies nothing. A short press
  // does nothing.
  void longPressCopiesTheTitle_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("copied");  // empty: nothing
    QTest::newRow("name") << "  Haircut  " << "Haircut";
    QTest::newRow("blank") << "   " << "";
  }
  void longPressCopiesTheTitle() {
    QFETCH(QString, name);
    QFETCH(QString, copied);
    SdvEnv env(QStringLiteral("admin"), Json{{"name", name.toStdString()}});
    QVERIFY(env.open());
    // The clipboard is shared, so it gets a known text first: "before" still there means that
    // nothing was copied, which an empty clipboard could not show.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    AppBarTitle* title = env.page->titleBlock();
    QVERIFY(title);
    // A blank name shows the fallback title, yet the long press must not copy that fallback.
    QCOMPARE(title->titleLabel()->text(), copied.isEmpty() ? QStringLiteral("Service Details") : copied);
    QTest::mousePress(title, Qt::LeftButton);
    QTest::mouseRelease(title, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QTest::mousePress(title, Qt::LeftButton);
    // Holds the button for 560 ms, long enough to count as a long press; the press above is
    // released at once.
    QTest::qWait(560);
    QTest::mouseRelease(title, Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), copied.isEmpty() ? QStringLiteral("before") : copied);
    // Compares the whole list, so the short press must not have toasted either.
    QCOMPARE(env.toasts(), copied.isEmpty() ? QStringList{} : QStringList{"Service name copied"});
  }

  // The back button, a system back, Escape and the breadcrumb's "Services" all pop with the
  // service shown, also while an edit is being saved; a page whose service never loaded pops
  // with nothing.
  void everyWayOutReturnsTheService() {
    SdvEnv env;
    // Takes the router's place and records the pops. The page stays open after each one, which
    // lets a single page go through all four ways.
    RecordingNavigation navigation(kSdvStack);
    env.server.on("PATCH", kSdvPath).reply(200, sdvProductReply({{"name", "Trim"}})).delay(std::chrono::milliseconds(600));
    QVERIFY(env.open());
    // Resets the stack and the record, runs one way out and hands back what it popped. With no pop
    // or more than one it returns a plain text, which fails the Product check of the caller.
    const auto popOf = [&](const std::function<void()>& way) {
      navigation.stack = kSdvStack;
      navigation.pops.clear();
      way();
      return navigation.pops.size() == 1 ? navigation.pops.first() : QVariant(QStringLiteral("no single pop"));
    };
    const QList<std::pair<const char*, std::function<void()>>> ways{
        {"back", [&] { QTest::mouseClick(env.page->findChild<QWidget*>(QStringLiteral("service_details_back")), Qt::LeftButton); }},
        {"system back", [&] { QTest::keyClick(env.page, Qt::Key_Back); }},
        {"escape", [&] { QTest::keyClick(env.page, Qt::Key_Escape); }},
        {"breadcrumb", [&] { QTest::mouseClick(env.page->breadcrumbSlot()->breadcrumb()->segments().first(), Qt::LeftButton); }},
    };
    for (const auto& [what, way] : ways) {
      const QVariant result = popOf(way);
      QVERIFY2(result.canConvert<Product>(), what);
      QCOMPARE(result.value<Product>().id.toText(), QStringLiteral("9"));
      QCOMPARE(result.value<Product>().name, std::optional<QString>("Haircut"));
    }
    // Started without waiting, so that Escape can be pressed while the server still holds back its
    // answer for 600 ms. The pop must then carry the old name "Haircut", not the unsaved "Trim".
    runDetached(env.ctrl()->patchField(Json{{"name", "Trim"}}), QStringLiteral("test edit"));
    QTRY_VERIFY(env.ctrl()->isSaving());
    const QVariant during = popOf([&] { QTest::keyClick(env.page, Qt::Key_Escape); });
    QCOMPARE(during.value<Product>().name, std::optional<QString>("Haircut"));
    // The save has to end before the next environment passes its own server to useApiBase.
    QTRY_VERIFY(!env.ctrl()->isSaving());

    SdvEnv missing;
    // A successful answer without a product: the read itself works, but the page has no service to
    // show or to return.
    missing.server.on("GET", kSdvPath).reply(200, Json{{"data", Json::object()}});
    // Built by hand because open() would wait for a service that never comes.
    PageRoute route;
    route.pageType = QStringLiteral("ServiceDetailsScreen");
    route.params.insert(QStringLiteral("serviceId"), QStringLiteral("9"));
    // The name from the route serves as the title as long as no service has been loaded.
    route.query << qMakePair(QStringLiteral("name"), QStringLiteral("Passed name"));
    auto* page = qobject_cast<ServiceDetailsScreen*>(PageRegistry::build(route, missing.window.get()));
    QVERIFY(page);
    missing.window->layout()->addWidget(page);
    missing.showWindow({1366, 768});
    QTRY_COMPARE(page->controller()->detailsError(), std::optional<QString>(ServiceDetailsController::kNotFound));
    QCOMPARE(page->_title(), QStringLiteral("Passed name"));
    navigation.stack = kSdvStack;
    navigation.pops.clear();
    QTest::keyClick(page, Qt::Key_Escape);
    QCOMPARE(navigation.pops.size(), 1);
    // An invalid QVariant is a pop without a result, which the list can tell from a returned
    // service.
    QVERIFY(!navigation.pops.first().isValid());
  }

  // Two pages and two quick views of one service: four controllers under four tags.
  void oneControllerPerView() {
    // Not used by name, but it provides the login, the store and the server behind the views
    // below. Declared first, it also outlives them.
    SdvEnv env;
    ServiceDetailsScreen first(QStringLiteral("9"), std::nullopt);
    ServiceDetailsScreen second(QStringLiteral("9"), std::nullopt);
    ServiceDetailsSidebarBody panelA(QString(), QStringLiteral("9"));
    ServiceDetailsSidebarBody panelB(QString(), QStringLiteral("9"));
    const QList<std::pair<QString, ServiceDetailsController*>> views{{first.tag(), first.controller()},
                                                                       {second.tag(), second.controller()},
                                                                       {panelA.tag(), panelA.controller()},
                                                                       {panelB.tag(), panelB.controller()}};
    QSet<QString> tags;
    QSet<ServiceDetailsController*> controllers;
    for (const auto& [tag, controller] : views) {
      tags << tag;
      controllers << controller;
      QCOMPARE(Locator::instance().find<ServiceDetailsController>(tag), controller);
    }
    // Four different entries in each set prove that no two views share a tag or a controller, even
    // for the same service id.
    QCOMPARE(tags.size(), 4);
    QCOMPARE(controllers.size(), 4);
    QVERIFY(first.tag().startsWith(QStringLiteral("service-details-9-")));
    QVERIFY(panelA.tag().startsWith(QStringLiteral("service-details-sidebar-9-")));
    // A closed view takes its controller out of the registry; the others stay.
    auto* closed = new ServiceDetailsScreen(QStringLiteral("9"), std::nullopt);
    // Copied before the delete, as the page can no longer be asked for it afterwards.
    const QString tag = closed->tag();
    QVERIFY(Locator::instance().find<ServiceDetailsController>(tag));
    delete closed;
    QVERIFY(!Locator::instance().find<ServiceDetailsController>(tag));
    // Holds the tag of the first page, which is still open, so its controller must still be found.
    const QString gone = first.tag();
    QVERIFY(Locator::instance().find<ServiceDetailsController>(gone));
  }

  // The breadcrumb: "Services" › title on Details; on Images the title leads back to Details.
  void breadcrumbFollowsTheTab() {
    SdvEnv env;
    QVERIFY(env.open());
    QCOMPARE(sdvCrumbs(env.page), (QStringList{"Services >", "Haircut"}));
    env.page->tabController()->setIndex(1);
    QCOMPARE(sdvCrumbs(env.page), (QStringList{"Services >", "Haircut >", "Images"}));
    QTest::mouseClick(env.page->breadcrumbSlot()->breadcrumb()->segments().at(1), Qt::LeftButton);
    QCOMPARE(env.page->tabController()->index(), 0);
    QCOMPARE(sdvCrumbs(env.page), (QStringList{"Services >", "Haircut"}));
  }

  // The quick view: the collapsed title (name and status pill) comes in as the header is
  // scrolled shut and goes again when it opens; the camera button is there only for editors.
  void quickViewHeader() {
    // An admin may edit and a super admin only reads, so the two runs cover the header with and
    // without the camera button.
    for (const QString& role : {QStringLiteral("admin"), QStringLiteral("super_admin")}) {
      SdvEnv env(role);
      // Only the window is shown; env.page stays null here, so the service is reached through the
      // panel's body.
      env.showWindow({1366, 768});
      runDetached(ServiceDetailsSidebar::show(env.window.get(), QStringLiteral("Passed"), QStringLiteral("9")),
                  QStringLiteral("test panel"));
      QTRY_VERIFY(env.window->findChild<ServiceDetailsSidebarBody*>());
      auto* body = env.window->findChild<ServiceDetailsSidebarBody*>();
      QTRY_VERIFY(body->controller()->service());
      QTest::qWait(300);
      QCOMPARE(env.server.hits("POST", kSdvImagesPath), 0);
      QTRY_VERIFY(body->header());
      QCOMPARE(body->header()->maxExtent(), 280);
      QCOMPARE(body->header()->minExtent(), 56);
      QCOMPARE(body->header()->headerBackground()->cameraButton() != nullptr, role == QStringLiteral("admin"));
      QVERIFY(!body->collapsedFlag()->value());
      QScrollBar* scroll = body->frame()->area()->verticalScrollBar();
      // The way from open to shut is 280 - 56 = 224 pixels, and the scroll range must be exactly
      // that for the header to close fully.
      QTRY_COMPARE(scroll->maximum(), 224);
      scroll->setValue(224);
      QTRY_VERIFY(body->collapsedFlag()->value());
      QTRY_COMPARE(body->header()->titleOpacity(), 1.0);
      auto* title = body->header()->findChild<ElidedLabel*>(QStringLiteral("service_details_sidebar_title_text"));
      QVERIFY(title);
      QCOMPARE(title->text(), QStringLiteral("Haircut"));
      QVERIFY(body->header()->findChild<QWidget*>(QStringLiteral("service_details_sidebar_status")));
      if (role == QStringLiteral("admin"))
        Screenshots{QStringLiteral("service-details")}.grab(env.window.get(), QStringLiteral("quick-view-collapsed"), {1366, 768}, false);
      // Back to 30 % collapsed: still shut (it opens below 20 %).
      scroll->setValue(67);
      // 67 of 224 is just under 30 %, while 20 % would be about 45 pixels, so the flag has to stay
      // set. The wait gives a wrong change time to show.
      QTest::qWait(50);
      QVERIFY(body->collapsedFlag()->value());
      scroll->setValue(0);
      QTRY_VERIFY(!body->collapsedFlag()->value());
      AppRightSidebar::dismiss(body);
      // Lets the panel finish closing before the environment of this round is destroyed.
      QTest::qWait(300);
    }
  }

  // Pictures of the page on Images (1366×768, 390×844) and of the quick view, light and dark; the
  // phone page has the picture header with the tab bar as its bottom and the status menu.
  void screenshots() {
    const Screenshots shots{QStringLiteral("service-details")};
    forEachScreenshotCase([&](bool dark, QSize size) {
      ThemeService theme;
      useScreenshotTheme(theme, dark);
      {
        // The inner block ends the page's window, login and server before the quick view below
        // sets up its own.
        SdvEnv env;
        QVERIFY(env.open(size, {{QStringLiteral("tab"), QStringLiteral("images")}}));
        if (!env.page->usesDesktopChrome()) {
          QVERIFY(env.page->hero());
          QVERIFY(env.page->hero()->findChild<AppTabBar*>(QStringLiteral("service_details_tabs")));
          QVERIFY(env.page->statusMenu());
        }
        shots.grab(env.window.get(), QStringLiteral("page"), size, dark);
      }
      // The quick view is pictured at the desktop size only. This return, like a failed QVERIFY in
      // here, leaves just the current case and not the whole test.
      if (size.width() < 1000) return;
      SdvEnv env;
      env.showWindow(size);
      // Carries no more than an id and a name; the panel's controller still has to load the rest,
      // which is waited for before the picture is taken.
      Product service;
      service.id = Id::ofInteger(9);
      service.name = QStringLiteral("Haircut");
      runDetached(ServiceDetailsSidebar::showForService(env.window.get(), service), QStringLiteral("test panel"));
      QTRY_VERIFY(env.window->findChild<ServiceDetailsSidebarBody*>());
      auto* body = env.window->findChild<ServiceDetailsSidebarBody*>();
      QTRY_VERIFY(body->controller()->service());
      QTest::qWait(250);
      shots.grab(env.window.get(), QStringLiteral("quick-view"), size, dark);
      AppRightSidebar::dismiss(body);
      QTest::qWait(300);
    });
    // Puts the light theme back after the last case, so that a dark one does not stay on.
    ThemeService light;
    useScreenshotTheme(light, false);
  }
};

// Supplies the program's entry point. The moc include has to follow because the Q_OBJECT class is
// defined in this source file and not in a header.
TAVORO_TEST_MAIN(TstServiceDetailsViews)
#include "tst_service_details_views.moc"
