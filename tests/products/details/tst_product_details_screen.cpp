// The product page and its Details tab against a fake backend for store 5 and product 9: the
// requests of opening on each tab word, the title and its copy, the actions menu, the pop with the
// current product, the phone's floating button and search, and the Details tab's states, editors
// and saves.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QStackedWidget>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"

#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "app/services/user_messages.h"
#include "screens/admin/products/product_details/product_details_screen.h"
#include "screens/admin/products/product_details/widgets/product_details_tab.h"
#include "screens/admin/products/product_option_models.h"
#include "screens/admin/products/product_page_result.h"
#include "screens/admin/products/product_details_rules.h"
#include "shared/models/product_models.h"
#include "widgets/mobile/details_hero_sliver_app_bar.h"
#include "widgets/mobile/search/keyword_search_screen.h"
#include "widgets/shared/app_bar/app_bar_breadcrumb.h"
#include "widgets/shared/app_bar/app_bar_title.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/forms/app_switch.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Store 5 and product 9 are also fixed elsewhere: the constructor of ScreenEnv selects the store
// and open() passes the product id. The three have to agree, or the screen's requests miss the
// handlers registered under this path.
const QByteArray kScreenProductPath = "/admin/5/products/9";
// Tests at this size take desktopView() from the screen's host, and tests at the phone size below
// take phoneView(). Both casts are followed by checks that fail when the host picks the other
// layout.
const QSize kScreenDesktop{1366, 768};
const QSize kScreenPhone{420, 860};

// Builds the body the product requests are answered with, wrapped as data.product. The entries of
// `extra` are written last, so a key such as "code" in it replaces the default "P-9" instead of
// being added beside it.
Json screenProduct(const char* name, const char* status = "Draft", Json extra = Json::object()) {
  Json product{{"id", 9}, {"name", name}, {"status", status}, {"code", "P-9"}};
  for (auto it = extra.begin(); it != extra.end(); ++it) product[it.key()] = it.value();
  return Json{{"data", Json{{"product", product}}}};
}

// A search answer with no rows and nothing further to fetch: page 1 is also the last page, and
// both neighbour flags are false. The variants, variant types and images lists share it as their
// default.
Json screenEmptyPage() {
  return Json{{"data", Json{{"data", Json::array()}, {"total", 0}, {"page", 1}, {"last_page", 1}, {"limit", 20},
                            {"has_next_page", false}, {"has_previous_page", false}}}};
}

// Holds what one test needs: the fake server, the login, the window and the messages shown. The
// members depend on one another, so the constructor sets them up in a fixed order and the
// destructor takes them down by hand instead of leaving it to member order.
struct ScreenEnv {
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QStringList messages;

  explicit ScreenEnv(const QString& role, QSize size = kScreenDesktop, bool linked = false) {
    // Without the fake server's address no request of the test could be answered, so the whole run
    // stops here instead of letting every wait time out.
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("token"), false, {}, {}, userWith(role));
    // The selected store's id ends up in the request paths: id 5 gives "/admin/5/...".
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    // The toast history is shared by the whole process. A toast left from an earlier test could
    // make a toasts().contains() check pass by mistake.
    Toaster::clearHistory();
    // The sink keeps a pointer to this object, so it must be disconnected before the object goes;
    // the destructor does that first.
    UserMessages::connectSink([this](UserMessages::Kind, const QString& text) { messages << text; });
    // These are default answers. A test that needs another one registers the same method and path
    // again, before open() if the first load should see it, and relies on the later registration
    // taking over.
    server->on("GET", kScreenProductPath).reply(200, screenProduct("Nine"));
    server->on("GET", "/admin/5/products/orvel-hobbies")
        .reply(200, Json{{"data", Json{{"linked", linked},
                                       {"hobbies", Json::array({Json{{"slug", "board-games"}, {"name", "Board Games"}}})}}}});
    server->on("GET", kScreenProductPath + "/specification").reply(200, Json{{"data", Json{{"metadata", Json::array()}}}});
    server->on("POST", kScreenProductPath + "/variants/search").reply(200, screenEmptyPage());
    server->on("POST", kScreenProductPath + "/variant-types/search").reply(200, screenEmptyPage());
    server->on("POST", kScreenProductPath + "/images/search").reply(200, screenEmptyPage());
    auto* column = new QVBoxLayout(window.get());
    // With no margins the screen gets the window's full width, so the layout is chosen for 1366 or
    // 420 and not for a slightly smaller number.
    column->setContentsMargins(0, 0, 0, 0);
    window->resize(size);
  }
  // The order matters. The sink goes first because it writes into `messages`, then the widgets,
  // then the login and the server that the widgets and their controllers may still use while they
  // are destroyed.
  ~ScreenEnv() {
    UserMessages::connectSink({});
    window.reset();
    // Objects released with deleteLater() would otherwise wait for an event loop turn that comes
    // after the login and server are gone. Sending the deferred deletes here destroys them while
    // both still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auth.reset();
    server.reset();
  }

  // The default route name differs from the server's "Nine", so a test can tell which of the two a
  // title shows. The window is the screen's parent and deletes it, so the returned pointer is good
  // until the environment ends. The call returns once the window is exposed, which may be before
  // the product has loaded; tests therefore wait for the product themselves.
  ProductDetailsScreen* open(std::optional<QString> tab = std::nullopt, std::optional<QString> name = QStringLiteral("Route Nine")) {
    auto* screen = new ProductDetailsScreen(Id::ofInteger(9), std::move(name), std::move(tab), window.get());
    window->layout()->addWidget(screen);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qWarning("window not exposed");
    return screen;
  }

  // Gives lines such as "GET /admin/5/products/9", in the order the server recorded them and with
  // repeats kept.
  QStringList sent() const {
    QStringList lines;
    for (const RecordedRequest& r : server->requests()) lines << QString::fromLatin1(r.method + " " + r.path);
    return lines;
  }
  // The path has to match exactly, so a PATCH to ".../9/status" is not found when a test asks for
  // PATCH on ".../9". The list is empty when nothing matched; check that or wait before calling
  // first() or last().
  QList<RecordedRequest> sentTo(const QByteArray& method, const QByteArray& path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : server->requests())
      if (r.method == method && r.path == path) found << r;
    return found;
  }
  // Joins the toaster's history with the texts caught by the sink, so a test need not know by
  // which of the two ways a message was shown.
  QStringList toasts() const {
    QStringList all;
    for (const Toaster::Toast& toast : Toaster::history()) all << toast.message;
    return all + messages;
  }
};

// Null until the Details tab has been built. A screen opened on another tab builds it when index 0
// is first shown, so switch the tab before calling this.
ProductDetailsTab* detailsTabOf(ProductDetailsScreen* screen) { return screen->findChild<ProductDetailsTab*>(); }

// Opens the menu as a side effect and leaves it open. The result is keyed by entry text, and an
// absent menu gives an empty map. That is why callers waiting for a disabled entry read it with a
// default of true: a missing entry then counts as enabled and the wait goes on.
QMap<QString, bool> openMenuEntries(ActionDropdownButton* menu) {
  menu->showMenu();
  QMap<QString, bool> entries;
  if (!menu->openMenu()) return entries;
  for (QAction* action : menu->openMenu()->actions()) entries.insert(action->text(), action->isEnabled());
  return entries;
}

// Null while the page has no such button, which is what the cashier test checks. After a status
// change look the button up again, since the one held before may have been replaced by the
// spinner.
ActionDropdownButton* actionsMenuOf(ProductDetailsScreen* screen) {
  return screen->findChild<ActionDropdownButton*>(QStringLiteral("product_details_actions"));
}

// Opens the desktop text editor of `field`, types `text` and saves.
EditInPlaceInputPopover* submitDesktopText(EditInPlaceDialogField* field, const QString& text) {
  // A field without a desktop editor gives null here, and so does a popover that does not appear
  // in time. Callers have to check the result.
  DesktopEditInPlaceDialogField* desktop = field->desktopField();
  if (!desktop) return nullptr;
  desktop->openPopover();
  if (!QTest::qWaitFor([&] { return desktop->inputPopover() != nullptr; })) return nullptr;
  EditInPlaceInputPopover* popover = desktop->inputPopover();
  // The text goes in exactly as given, blanks included, so trimming is left to the code under
  // test.
  popover->input()->setText(text);
  // The save may still be running when this returns, and the popover can close and be deleted once
  // it ends. To see later whether the editor is open, ask the field for inputPopover() instead of
  // using the returned pointer.
  popover->submit();
  return popover;
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. The tests create their own ScreenEnv where they need a page, so nothing
// but process-wide state such as the toast history and the clipboard passes from one to the next.
class ProductDetailsScreenTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt runs this after every test function and data row, also when a failed check made the test
  // return early.
  void cleanup() { Toaster::clearHistory(); }

  // ---- the page's rules

  void tabWords_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("tab");  // -1: none
    QTest::newRow("details") << "details" << 0;
    QTest::newRow("specs") << "specs" << 1;
    QTest::newRow("specification any case") << "Specification" << 1;
    QTest::newRow("variants") << "variants" << 2;
    // Outer blanks and letter case do not count, and a blank, a hyphen or an underscore between
    // the two words are equal: this row and the next two all give tab 3.
    QTest::newRow("variant types, blanks and case") << "  Variant Types " << 3;
    QTest::newRow("variant-types") << "variant-types" << 3;
    QTest::newRow("variant_types") << "VARIANT_TYPES" << 3;
    QTest::newRow("images") << "images" << 4;
    // An unknown word gives no index at all, not 0. Falling back to Details is the screen's
    // decision, which the opening test covers with the same word.
    QTest::newRow("other word") << "stock" << -1;
    QTest::newRow("empty") << "" << -1;
  }
  void tabWords() {
    QFETCH(QString, word);
    QFETCH(int, tab);
    // Turning "no tab" into -1 lets one integer column describe both outcomes.
    QCOMPARE(productDetailsTabIndexFor(word).value_or(-1), tab);
    QVERIFY(!productDetailsTabIndexFor(std::nullopt));
  }

  void titlesAndMenuEntries() {
    const Product named = Product::fromJson(Json{{"id", 9}, {"name", "  Nine  "}});
    const Product blank = Product::fromJson(Json{{"id", 9}, {"name", " "}});
    // The title is the product's trimmed name once there is a product, before that the trimmed
    // route name, and otherwise the fixed "Product Details".
    QCOMPARE(productDetailsTitle(named, QStringLiteral("Route")), QStringLiteral("Nine"));
    QCOMPARE(productDetailsTitle(std::nullopt, QStringLiteral(" Route ")), QStringLiteral("Route"));
    // A loaded product with a blank name does not fall back to the route name: " " with route
    // "Route" gives "Product Details".
    QCOMPARE(productDetailsTitle(blank, QStringLiteral("Route")), QStringLiteral("Product Details"));
    QCOMPARE(productDetailsTitle(std::nullopt, std::nullopt), QStringLiteral("Product Details"));
    // With no usable name there is nothing to copy, so the fallback title is not offered as if it
    // were a name.
    QVERIFY(!productDetailsCopyableName(std::nullopt, QStringLiteral("  ")));

    // The current status is compared without regard to case; without a product all are enabled.
    const QList<ProductDetailsActionEntry> archived = productDetailsActionEntries(QStringLiteral("archived"));
    // Duplicate comes first and five statuses follow. An entry's first value is what
    // chooseAction() takes, its second is the menu text.
    QCOMPARE(archived.size(), 6);
    QCOMPARE(archived.first(), (ProductDetailsActionEntry{"__duplicate", "Duplicate", true}));
    QCOMPARE(archived.at(3), (ProductDetailsActionEntry{"Archived", "Set as Archived", false}));
    QCOMPARE(archived.at(5), (ProductDetailsActionEntry{"Coming Soon", "Set as Coming Soon", true}));
    for (const auto& entry : productDetailsActionEntries(std::nullopt)) QVERIFY(entry.enabled);

    // Splitting at the commas gives five pieces, three of them blank. The blank ones are dropped
    // and the others trimmed, which leaves "red" and "blue". The next check goes the other way and
    // joins with a comma and a blank.
    QCOMPARE(productDetailsTagsFromText(QStringLiteral("  red , , blue,,  ")), (QStringList{"red", "blue"}));
    QCOMPARE(productDetailsTagsText(QStringList{" red", "", "  ", "blue "}), QStringLiteral("red, blue"));
  }

  // ---- opening

  void openingOnATabWordLoadsThatTabWithTheProduct_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("extra");  // the one request beside the product and the hobbies
    QTest::newRow("variant types") << " Variant Types" << 3 << "POST /admin/5/products/9/variant-types/search";
    QTest::newRow("specs") << "specs" << 1 << "GET /admin/5/products/9/specification";
    QTest::newRow("variants") << "variants" << 2 << "POST /admin/5/products/9/variants/search";
    QTest::newRow("images") << "images" << 4 << "POST /admin/5/products/9/images/search";
    // Details is filled from the product itself, so this row expects no third request.
    QTest::newRow("another word opens Details") << "stock" << 0 << "";
  }
  void openingOnATabWordLoadsThatTabWithTheProduct() {
    QFETCH(QString, word);
    QFETCH(int, tab);
    QFETCH(QString, extra);
    ScreenEnv env(QStringLiteral("admin"));
    ProductDetailsScreen* screen = env.open(word);
    // The index is right as soon as the screen exists; it does not wait for a load.
    QCOMPARE(screen->tabController()->index(), tab);
    QTRY_VERIFY(screen->controller()->loadedTabs().contains(tab));
    // Tab 0 loads whatever tab is opened, because the page's title and menu need the product.
    QTRY_VERIFY(screen->controller()->loadedTabs().contains(0));
    // Gives an unwanted extra request time to arrive. Without the pause the exact comparison below
    // could pass before it was recorded.
    QTest::qWait(150);
    QStringList expected{"GET /admin/5/products/9", "GET /admin/5/products/orvel-hobbies"};
    if (!extra.isEmpty()) expected << extra;
    QStringList sent = env.sent();
    // The requests may arrive in any order, so both lists are sorted. Repeats survive the sorting,
    // so a request sent twice still fails the comparison.
    sent.sort();
    expected.sort();
    QCOMPARE(sent, expected);
    // The tag holds the product id and a further part after it, and the controller is registered
    // under the whole tag. Looking it up by the tag must give the very controller the screen uses.
    QVERIFY(screen->tag().startsWith(QStringLiteral("product-details-9-")));
    QCOMPARE(Locator::instance().find<ProductDetailsController>(screen->tag()), screen->controller());

    // Only the tab it opens on is built; another is built when it first shows.
    auto* stack = screen->findChild<QStackedWidget*>(QStringLiteral("product_details_tabs"));
    QVERIFY(stack);
    // All five pages exist from the start, each with an empty layout. A page's content is added to
    // its layout when it is first shown, so a count of 1 means built and 0 means not yet.
    for (int i = 0; i < 5; ++i) QCOMPARE(stack->widget(i)->layout()->count(), i == tab ? 1 : 0);
    // Moves to the neighbouring tab and wraps at the end: from Images, 4, the next is (4 + 1) % 5
    // = 0.
    const int next = (tab + 1) % 5;
    screen->tabController()->setIndex(next);
    QCOMPARE(stack->currentIndex(), next);
    QCOMPARE(stack->widget(next)->layout()->count(), 1);
  }

  // The route's name until the product loads, then the product's; a long press copies it.
  void titleFollowsTheProductAndCopies() {
    ScreenEnv env(QStringLiteral("admin"));
    // The delay leaves time to check the route name before the product replaces it. An immediate
    // answer could arrive before the first comparison.
    env.server->on("GET", kScreenProductPath).reply(200, screenProduct("Nine Loaded")).delay(std::chrono::milliseconds(400));
    ProductDetailsScreen* screen = env.open();
    auto* view = qobject_cast<ProductDetailsDesktopView*>(screen->host()->desktopView());
    QVERIFY(view);
    QCOMPARE(screen->productTitle(), QStringLiteral("Route Nine"));
    QCOMPARE(view->title()->titleLabel()->text(), QStringLiteral("Route Nine"));
    QTRY_COMPARE(view->title()->titleLabel()->text(), QStringLiteral("Nine Loaded"));

    QTest::mousePress(view->title(), Qt::LeftButton);
    // How long a press must last is a setting of the platform, so the wait is derived from it: an
    // interval of 800 ms gives 950 ms. The extra time lets the hold be noticed before the release.
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 150);
    QTest::mouseRelease(view->title(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Nine Loaded"));
    QVERIFY(env.toasts().contains(QStringLiteral("Product name copied")));

    // A short press copies nothing.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(view->title(), Qt::LeftButton);
    // Waits past the hold interval although the button is already up, to show that the release
    // stopped the long press and that no copy follows late.
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 100);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
  }

  // The current status's entry is disabled whatever its letter case; a change shows the spinner
  // while it runs and then disables the new status.
  void actionsMenuFollowsTheStatus() {
    // The role is written with a capital here and in lower case in other tests, so the check for
    // who gets the menu must not depend on letter case.
    ScreenEnv env(QStringLiteral("Manager"));
    // The status is in lower case while the menu's own value is "Archived". An exact comparison
    // would leave that entry enabled.
    env.server->on("GET", kScreenProductPath).reply(200, screenProduct("Nine", "archived"));
    env.server->on("PATCH", kScreenProductPath + "/status")
        .reply(200, screenProduct("Nine", "Active"))
        .delay(std::chrono::milliseconds(400));
    ProductDetailsScreen* screen = env.open();
    QTRY_VERIFY(screen->controller()->product().has_value());
    ActionDropdownButton* menu = nullptr;
    // The assignment sits inside the macro so that each try looks the button up again. The extra
    // parentheses mark it as intended.
    QTRY_VERIFY((menu = actionsMenuOf(screen)) != nullptr);
    QTRY_COMPARE(openMenuEntries(menu).value(QStringLiteral("Set as Archived"), true), false);
    const QMap<QString, bool> entries = openMenuEntries(menu);
    QCOMPARE(entries.keys().size(), 6);
    QVERIFY(entries.value(QStringLiteral("Duplicate")));
    QVERIFY(entries.value(QStringLiteral("Set as Active")));
    // Another tab's load leaves the open menu alone.
    QPointer<QMenu> open = menu->openMenu();
    // Loads the Images tab to the end while the menu is open. If the page rebuilt its actions on
    // any controller change, the menu would close under the user's pointer.
    QVERIFY(awaitTask(screen->controller()->refreshTab(4)).finished);
    QTest::qWait(50);
    // A QPointer turns null when its object is deleted, so this catches a destroyed menu as well
    // as a hidden one, without touching freed memory.
    QVERIFY(open && open->isVisible());
    QCOMPARE(actionsMenuOf(screen), menu);
    open->close();

    // Set before the action is chosen, so that a product load following the change agrees with it
    // and does not bring the archived status back.
    env.server->on("GET", kScreenProductPath).reply(200, screenProduct("Nine", "Active"));
    screen->chooseAction(QStringLiteral("Active"));
    // The PATCH answer is held back by 400 ms, which leaves the retries time to find the spinner
    // before it goes.
    QTRY_VERIFY(screen->findChild<QWidget*>(QStringLiteral("product_details_actions_busy")));
    QTRY_VERIFY(!screen->controller()->isUpdatingStatus());
    // The status is sent as the entry's value, "Active", and not as its text "Set as Active".
    QCOMPARE(env.sentTo("PATCH", kScreenProductPath + "/status").first().json(), (Json{{"status", "Active"}}));
    QTRY_VERIFY((menu = actionsMenuOf(screen)) != nullptr);
    QTRY_COMPARE(openMenuEntries(menu).value(QStringLiteral("Set as Active"), true), false);
    QVERIFY(openMenuEntries(menu).value(QStringLiteral("Set as Archived")));
    QTRY_VERIFY(env.toasts().contains(QStringLiteral("Product set as Active")));
  }

  // A cashier reads the page: no actions menu, no floating button, no camera button, no editors.
  void aCashierOnlyReads() {
    ScreenEnv env(QStringLiteral("cashier"), kScreenPhone);
    ProductDetailsScreen* screen = env.open(QStringLiteral("variants"));
    QTRY_VERIFY(screen->controller()->product().has_value());
    auto* phone = qobject_cast<ProductDetailsPhoneView*>(screen->host()->phoneView());
    QVERIFY(phone);
    // The page still has all five tabs for a cashier: what the role changes is the editing, not
    // the tabs.
    QCOMPARE(screen->findChildren<QStackedWidget*>(QStringLiteral("product_details_tabs")).first()->count(), 5);
    QVERIFY(!actionsMenuOf(screen));
    QVERIFY(!phone->floatingButton());
    QTRY_VERIFY(phone->hero());
    QVERIFY(!phone->hero()->headerBackground()->cameraButton());
    // The screen opened on Variants, so this switch is what builds the Details tab. Looking for it
    // earlier would give null.
    screen->tabController()->setIndex(0);
    ProductDetailsTab* tab = detailsTabOf(screen);
    QTRY_COMPARE(tab->shown(), ProductDetailsTab::Shown::content);
    // For this role the editors are not created at all, while the made-to-order switch is present
    // but does not react.
    QVERIFY(!tab->nameField() && !tab->codeField());
    QVERIFY(!tab->madeToOrderSwitch()->isInteractive());
    QStringList values;
    for (auto* row : tab->findChildren<LabeledDetailRow*>()) values << row->value();
    QVERIFY(values.contains(QStringLiteral("Nine")));
    // A missing value is shown as a dash, so the row stays in place instead of disappearing.
    QVERIFY(values.contains(QStringLiteral("-")));  // no category
  }

  // ---- leaving

  // Back hands the loaded product to the opener; the page's controller leaves the registry.
  void backPopsWithTheCurrentProduct() {
    ScreenEnv env(QStringLiteral("admin"));
    AppRouter router(env.auth->auth());
    // The router's navigator fills the window here in place of open(), because the pop result
    // exists only when the page was pushed as a route.
    env.window->layout()->addWidget(router.rootNavigator());
    env.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(env.window.get()));
    // Puts a page at the bottom of the stack, so that going back from the product has somewhere to
    // return to.
    router.go(QStringLiteral("/pos/customers"));
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/customers"));

    TaskOutcome<QVariant> result;
    // The task from pushPos() ends when the pushed page is popped, and its value, the page's
    // result, is stored in `result`. Until then result.finished stays false.
    auto pushed = captureTask(pushPos(env.window.get(), QStringLiteral("/pos/products/9?name=Nine&tab=specs")), &result);
    ProductDetailsScreen* screen = nullptr;
    QTRY_VERIFY((screen = env.window->findChild<ProductDetailsScreen*>()) != nullptr);
    QCOMPARE(screen->tabController()->index(), 1);
    // Back hands over the product loaded so far, so the test has to wait for it before leaving.
    QTRY_VERIFY(screen->controller()->product().has_value());
    // A copy is taken because the screen is gone by the time the registry is checked at the end.
    const QString tag = screen->tag();
    QVERIFY(Locator::instance().find<ProductDetailsController>(tag));

    // A duplicate opens the copy's page above this one; leaving it comes back here.
    env.server->on("POST", kScreenProductPath + "/duplicate")
        .reply(200, Json{{"data", Json{{"product", Json{{"id", 44}, {"name", "Nine Copy"}, {"status", "Draft"}}}}}});
    env.server->on("GET", "/admin/5/products/44").reply(200, screenProduct("Nine Copy"));
    screen->chooseAction(QStringLiteral("__duplicate"));
    // The copy's name travels in the query, with its blank encoded as %20.
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/products/44?name=Nine%20Copy"));
    QVERIFY(env.toasts().contains(QStringLiteral("Duplicated as Nine Copy")));
    router.pop();
    QTRY_COMPARE(router.currentLocation(), QStringLiteral("/pos/products/9?name=Nine&tab=specs"));
    // Leaving the copy's page ends that page's push alone. The one for product 9 must still be
    // waiting.
    QVERIFY(!result.finished);

    QWidget* back = screen->findChild<QWidget*>(QStringLiteral("product_details_back"));
    QVERIFY(back);
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_VERIFY(result.finished);
    // An absent result becomes an empty QVariant, so a page popped without a product fails the
    // next check instead of reading an empty optional.
    const std::optional<Product> product = productFromPageResult(result.value.value_or(QVariant()));
    QVERIFY(product);
    QCOMPARE(product->name.value_or(QString()), QStringLiteral("Nine"));
    // The page is destroyed some event loop turns after the pop, and its controller is
    // unregistered with it, so this has to retry.
    QTRY_VERIFY(!Locator::instance().find<ProductDetailsController>(tag));
  }

  void breadcrumbNamesTheTab() {
    ScreenEnv env(QStringLiteral("admin"));
    ProductDetailsScreen* screen = env.open();
    auto* view = qobject_cast<ProductDetailsDesktopView*>(screen->host()->desktopView());
    QTRY_VERIFY(screen->controller()->product().has_value());
    // On Details the path ends at the product's name, which is the current place and therefore not
    // tappable.
    QTRY_COMPARE(view->breadcrumb()->segments().size(), 2);
    QCOMPARE(view->breadcrumb()->segments().at(1)->text(), QStringLiteral("Nine"));
    QVERIFY(!view->breadcrumb()->segments().at(1)->isTappable());
    screen->tabController()->setIndex(2);
    // Any other tab adds its own segment at the end. The product's segment then becomes a link,
    // and tapping it leads back to Details.
    QTRY_COMPARE(view->breadcrumb()->segments().size(), 3);
    QCOMPARE(view->breadcrumb()->segments().at(2)->text(), QStringLiteral("Variants"));
    QVERIFY(view->breadcrumb()->segments().at(1)->isTappable());
    QTest::mouseClick(view->breadcrumb()->segments().at(1), Qt::LeftButton);
    QTRY_COMPARE(screen->tabController()->index(), 0);
  }

  // ---- phone

  void floatingButtonPerTab() {
    ScreenEnv env(QStringLiteral("admin"), kScreenPhone);
    ProductDetailsScreen* screen = env.open();
    auto* phone = qobject_cast<ProductDetailsPhoneView*>(screen->host()->phoneView());
    QVERIFY(phone);
    // Indexed by tab. The empty texts for Details and Images mean no button, because the loop
    // turns a missing button into an empty label.
    const QStringList labels{"", "Add Spec", "Create Variant", "Create Variant Type", ""};
    for (int tab = 0; tab < 5; ++tab) {
      screen->tabController()->setIndex(tab);
      const QString label = phone->floatingButton() ? phone->floatingButton()->label() : QString();
      QCOMPARE(label, labels.at(tab));
    }
    // A reported create on Variants reloads page 1 unfiltered and empties the box.
    QTRY_VERIFY(screen->controller()->loadedTabs().contains(2) && screen->controller()->loadedTabs().contains(3));
    // Puts a word in the search box so that emptying it can be seen; an empty box would pass the
    // last check even if nothing had been reset.
    screen->controller()->resetVariantsSearchBinding(QStringLiteral("red"));
    // Visiting the tab has already sent a search, so the check counts from here and expects
    // exactly one more.
    const int before = env.server->hits("POST", kScreenProductPath + "/variants/search");
    QVERIFY(awaitTask(screen->_afterCreate(2)).finished);
    QCOMPARE(env.server->hits("POST", kScreenProductPath + "/variants/search"), before + 1);
    const Json body = env.sentTo("POST", kScreenProductPath + "/variants/search").last().json();
    QCOMPARE(body["keyword"], Json(""));
    QCOMPARE(body["page"], Json(1));
    QCOMPARE(screen->controller()->variantsList().searchText, QString());
  }

  // The keyword search page's keyword opens the box and searches; leaving for Details closes and
  // empties the box while the list keeps its keyword.
  void phoneSearchClosesOnATabChange() {
    ScreenEnv env(QStringLiteral("admin"), kScreenPhone);
    ProductDetailsScreen* screen = env.open(QStringLiteral("variants"));
    auto* phone = qobject_cast<ProductDetailsPhoneView*>(screen->host()->phoneView());
    QTRY_VERIFY(screen->controller()->loadedTabs().contains(2));
    // The search button belongs to the list tabs: it is here on Variants and must be gone after
    // the switch to Details.
    QTRY_VERIFY(phone->searchButton());
    QTest::mouseClick(phone->searchButton(), Qt::LeftButton);
    KeywordSearchScreen* search = nullptr;
    // The search page opens outside the product screen, so it is looked up from the window.
    QTRY_VERIFY((search = env.window->findChild<KeywordSearchScreen*>()) != nullptr);
    QVERIFY(!search->hasHistory() && !search->hasSuggestions());
    search->submit(QStringLiteral("red"));
    QTRY_VERIFY(screen->isSearchOpen());
    // Calling last() is fine here because opening on Variants has already sent one search. The
    // retries wait for a newer one that carries the keyword.
    QTRY_COMPARE(env.sentTo("POST", kScreenProductPath + "/variants/search").last().json()["keyword"], Json("red"));
    QTRY_VERIFY(phone->searchField());
    QTRY_COMPARE(phone->searchField()->text(), QStringLiteral("red"));

    screen->tabController()->setIndex(0);
    // The search state closes in the same call as the tab change, so it is checked without
    // waiting. The widgets follow later, hence the retries at the end of the test.
    QVERIFY(!screen->isSearchOpen());
    // Two values are kept apart: searchText is what the box holds, keyword is what the loaded rows
    // were filtered by. Clearing both would leave filtered rows under a list that claims no
    // filter.
    QCOMPARE(screen->controller()->variantsList().searchText, QString());
    QCOMPARE(screen->controller()->variantsList().keyword, QStringLiteral("red"));
    QTRY_VERIFY(!phone->searchField());
    QTRY_VERIFY(!phone->searchButton());
  }

  void headerCollapsesAsThePageScrolls() {
    ScreenEnv env(QStringLiteral("admin"), kScreenPhone);
    ProductDetailsScreen* screen = env.open();
    auto* phone = qobject_cast<ProductDetailsPhoneView*>(screen->host()->phoneView());
    QTRY_VERIFY(screen->controller()->product().has_value());
    QTRY_VERIFY(phone->hero());
    QVERIFY(phone->hero()->headerBackground()->cameraButton());
    QVERIFY(!screen->headerCollapsed()->value());
    // The page may still be growing while it lays out (the bar clamps an early value): scroll
    // again on every try until the header has collapsed.
    QScrollBar* bar = phone->scrollArea()->verticalScrollBar();
    QTRY_VERIFY((bar->setValue(phone->hero()->maxExtent()), screen->headerCollapsed()->value()));
    // Fetched again after the scroll instead of being kept from before, in case the header was
    // rebuilt.
    QTRY_VERIFY(phone->hero());
    QCOMPARE(phone->hero()->height(), phone->hero()->minExtent());
  }

  // ---- the Details tab

  // The skeleton while the first load runs, the error block (over a product already shown), and
  // "Retry" bringing the content back.
  void detailsTabStates() {
    ScreenEnv env(QStringLiteral("admin"));
    // Keeps the first load open for 300 ms, so the check right after open() finds the skeleton and
    // not yet the content.
    env.server->on("GET", kScreenProductPath).reply(200, screenProduct("Nine")).delay(std::chrono::milliseconds(300));
    ProductDetailsScreen* screen = env.open();
    ProductDetailsTab* tab = detailsTabOf(screen);
    QCOMPARE(tab->shown(), ProductDetailsTab::Shown::skeleton);
    QTRY_COMPARE(tab->shown(), ProductDetailsTab::Shown::content);
    QVERIFY(tab->nameField());

    env.server->on("GET", kScreenProductPath).reply(500, Json{{"message", "Down"}});
    QVERIFY(awaitTask(screen->controller()->refreshTab(0)).finished);
    // A failed reload takes precedence over the product loaded before: the tab shows the error
    // although it still has something to show.
    QTRY_COMPARE(tab->shown(), ProductDetailsTab::Shown::error);
    QWidget* retry = tab->findChild<QWidget*>(QStringLiteral("details_retry"));
    QVERIFY(retry);
    QVERIFY(tab->findChild<QWidget*>(QStringLiteral("details_error_state")));

    // A successful answer without a product counts as an error too and gets its own text.
    env.server->on("GET", kScreenProductPath).reply(200, Json{{"data", Json::object()}});
    QTest::mouseClick(retry, Qt::LeftButton);
    // The error text is compared first because the tab is already in the error state from the step
    // before. Checking the state alone would pass before the retry had been answered.
    QTRY_COMPARE(screen->controller()->detailsError().value_or(QString()), QStringLiteral("Product not found"));
    QTRY_COMPARE(tab->shown(), ProductDetailsTab::Shown::error);

    env.server->on("GET", kScreenProductPath).reply(200, screenProduct("Nine Again"));
    // The button is looked up again, since the failed retry may have rebuilt the error block and
    // deleted the earlier one.
    QTest::mouseClick(tab->findChild<QWidget*>(QStringLiteral("details_retry")), Qt::LeftButton);
    QTRY_COMPARE(tab->shown(), ProductDetailsTab::Shown::content);
    QTRY_COMPARE(tab->nameField()->params().value, QStringLiteral("Nine Again"));
  }

  // A rename sends one PATCH with the one key "name" and then a quiet GET; while it runs every
  // editor of the tab is disabled.
  void renameSendsOneKeyAndDisablesTheEditors() {
    ScreenEnv env(QStringLiteral("admin"), kScreenDesktop, true);
    // The PATCH answers "Ten" while the GET goes on answering "Nine". The different names show at
    // the end which answer the field took.
    env.server->on("PATCH", kScreenProductPath).reply(200, screenProduct("Ten")).delay(std::chrono::milliseconds(400));
    ProductDetailsScreen* screen = env.open();
    ProductDetailsTab* tab = detailsTabOf(screen);
    QTRY_VERIFY(tab->shopSwitch());  // the store is linked: the Orvel card shows
    QVERIFY(tab->codeField()->params().enabled);
    QVERIFY(tab->shopSwitch()->isInteractive());
    // Counted once the page has loaded, so that the reload after the save can be recognised as
    // exactly one more.
    const int gets = env.server->hits("GET", kScreenProductPath);

    EditInPlaceInputPopover* popover = submitDesktopText(tab->nameField(), QStringLiteral("  Ten  "));
    QVERIFY(popover);
    QTRY_VERIFY(screen->controller()->isSavingField());
    // Kept to check after the save that the same widget is still there. A rebuilt field would lose
    // its open editor.
    EditInPlaceDialogField* nameField = tab->nameField();
    // The other fields are locked while a save runs because the controller accepts one field save
    // at a time.
    QTRY_VERIFY(!tab->codeField()->params().enabled);
    QVERIFY(tab->nameField()->desktopField()->inputPopover());  // open while the save runs
    QVERIFY(!tab->categoryField()->params().enabled);
    QVERIFY(!tab->shopSwitch()->isInteractive());
    QVERIFY(!tab->madeToOrderSwitch()->isInteractive());
    QVERIFY(!tab->conditionField()->params().enabled);

    QTRY_VERIFY(!screen->controller()->isSavingField());
    const QList<RecordedRequest> patches = env.sentTo("PATCH", kScreenProductPath);
    QCOMPARE(patches.size(), 1);
    // The blanks around "  Ten  " are trimmed before sending, and no unchanged field goes along.
    QCOMPARE(patches.first().json(), (Json{{"name", "Ten"}}));
    QTRY_COMPARE(env.server->hits("GET", kScreenProductPath), gets + 1);
    QTRY_VERIFY(tab->codeField()->params().enabled);
    QCOMPARE(tab->nameField(), nameField);  // kept, not rebuilt
    QCOMPARE(tab->nameField()->params().value, QStringLiteral("Nine"));  // the quiet GET's answer
    QTRY_VERIFY(!tab->nameField()->desktopField()->inputPopover());
    QCOMPARE(tab->shown(), ProductDetailsTab::Shown::content);
  }

  // A save refused because another field save runs keeps its editor open with the text.
  void aRefusedSaveKeepsTheEditorOpen() {
    ScreenEnv env(QStringLiteral("admin"));
    env.server->on("PATCH", kScreenProductPath).reply(200, screenProduct("Nine")).delay(std::chrono::milliseconds(600));
    ProductDetailsScreen* screen = env.open();
    ProductDetailsTab* tab = detailsTabOf(screen);
    QTRY_VERIFY(tab->nameField());
    DesktopEditInPlaceDialogField* name = tab->nameField()->desktopField();
    QVERIFY(name);
    name->openPopover();
    QTRY_VERIFY(name->inputPopover());
    // The switch saves at once without an editor, which makes it an easy way to have a save
    // running while the name editor is already open.
    tab->madeToOrderSwitch()->toggle();  // starts a field save
    QTRY_VERIFY(screen->controller()->isSavingField());
    name->inputPopover()->input()->setText(QStringLiteral("Renamed"));
    name->inputPopover()->submit();
    // Well below the 600 ms of the running save, so the refusal is examined while its cause still
    // lasts.
    QTest::qWait(100);
    QVERIFY(name->inputPopover());
    QCOMPARE(name->inputPopover()->text(), QStringLiteral("Renamed"));
    QTRY_VERIFY(!screen->controller()->isSavingField());
    const QList<RecordedRequest> patches = env.sentTo("PATCH", kScreenProductPath);
    // Counted after the first save has ended: the refused one was dropped, not queued to be sent
    // later. The typed text stays in the editor for the user to submit again.
    QCOMPARE(patches.size(), 1);
    QCOMPARE(patches.first().json(), (Json{{"is_made_to_order", true}}));
  }

  void tagsAndBlankCode() {
    ScreenEnv env(QStringLiteral("admin"));
    env.server->on("PATCH", kScreenProductPath).reply(200, screenProduct("Nine"));
    ProductDetailsScreen* screen = env.open();
    ProductDetailsTab* tab = detailsTabOf(screen);
    QTRY_VERIFY(tab->tagsField());
    EditInPlaceInputPopover* code = submitDesktopText(tab->codeField(), QStringLiteral("   "));
    QVERIFY(code);
    // Time for a wrongly sent request to reach the server. Without it the empty list below would
    // prove little.
    QTest::qWait(100);
    // A blank code is refused before any request is made, and the editor stays open as it does for
    // a save that is turned down.
    QVERIFY(tab->codeField()->desktopField()->inputPopover());
    QVERIFY(env.sentTo("PATCH", kScreenProductPath).isEmpty());
    // The code editor is still open at this point, so it is closed and its closing awaited before
    // the next one opens.
    QVERIFY(awaitTask(tab->codeField()->desktopField()->closePopover()).finished);

    QVERIFY(submitDesktopText(tab->tagsField(), QStringLiteral(" red , , blue,, ")));
    QTRY_COMPARE(env.sentTo("PATCH", kScreenProductPath).size(), 1);
    // The tags are sent as a JSON array of cleaned words, not as the text that was typed.
    QCOMPARE(env.sentTo("PATCH", kScreenProductPath).first().json(), (Json{{"tags", Json::array({"red", "blue"})}}));
  }

  void photoCardBesideTheCardsFrom820() {
    ScreenEnv env(QStringLiteral("admin"));
    ProductDetailsScreen* screen = env.open();
    ProductDetailsTab* tab = detailsTabOf(screen);
    QTRY_COMPARE(tab->shown(), ProductDetailsTab::Shown::content);
    QVERIFY(tab->photoCard());
    // The width is set on the tab, not on the window, because the limit applies to the space the
    // tab itself gets. 819 and 820 test both sides: 820 already places the photo beside the cards.
    tab->setFixedWidth(819);
    QTRY_VERIFY(!tab->photoBesideCards());
    tab->setFixedWidth(820);
    QTRY_VERIFY(tab->photoBesideCards());
    // The default product has no image, so the photo card shows its invitation to upload one.
    auto* hint = tab->findChild<QLabel*>(QStringLiteral("product_details_photo_hint"));
    QVERIFY(hint);
    QCOMPARE(hint->text(), QStringLiteral("Tap to upload a product image"));
  }

  void statusChipAndEmptyState() {
    // A blank status is labelled "Draft", and a given one is trimmed before its label and tone are
    // chosen.
    ProductDetailsStatusChip blank(QStringLiteral("  "));
    QCOMPARE(blank.label(), QStringLiteral("Draft"));
    QCOMPARE(blank.pillSize(), StatusPillSize::compact);
    ProductDetailsStatusChip active(QStringLiteral(" Active "));
    QCOMPARE(active.label(), QStringLiteral("Active"));
    QCOMPARE(active.tone(), StatusTone::success);
    // The widget comes without a parent that would delete it, so the test owns it.
    std::unique_ptr<QWidget> empty(productDetailsEmptyState(Qt::gray));
    QVERIFY(empty->findChild<QLabel*>());
    QCOMPARE(empty->findChild<QLabel*>()->text(), QStringLiteral("Product not found"));
  }
};

// The class with Q_OBJECT is declared in this source file, so the generated .moc has to be
// included below it for the code to link.
TAVORO_TEST_MAIN(ProductDetailsScreenTest)
#include "tst_product_details_screen.moc"
