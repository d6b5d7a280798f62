// The variant page and its Details tab against the fake REST server, driven as a user would: the
// tabs by the supplies module and the loads they start, the title (query stand-ins, skeleton,
// copy), the status menu, the breadcrumb, the phone's floating button, the edits (one key per
// PATCH; an editor stays open when its save is refused), the option rows, the wholesale row and
// the picture card's place by width.
#include <QtTest>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QStyleHints>

#include <memory>

#include "overlay_test_window.h"
#include "auth_test_env.h"
#include "screens/admin/products/variant_details/variant_details_screen.h"
#include "screens/admin/products/variant_details/widgets/variant_details_info_tab.h"
#include "shared/helpers/variant_details_view_rules.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "widgets/desktop/edit_in_place/desktop_edit_in_place_dialog_field.h"
#include "widgets/desktop/edit_in_place/edit_in_place_popover.h"
#include "widgets/shared/buttons/action_dropdown_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/edit_in_place/compact_edit_in_place_value_display.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/navigation/tab_controller.h"
#include "widgets/shared/responsive_host.h"
#include "widgets/shared/toaster.h"
#include "widgets/shared/zoomable_image_viewer.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

// The paths hold the ids that the fixtures below use: store 5, product 9 and variant 12. Each
// serves both to register a reply and to count or read the requests sent there, so these ids must
// change together with the ones given to the session and the screen.
const QByteArray kVsVariantPath = "/admin/5/products/9/variants/12";
const QByteArray kVsStatusPath = "/admin/5/products/9/variants/12/status";
const QByteArray kVsTypesPath = "/admin/5/products/9/variant-types/search";
const QByteArray kVsUnitsLookupPath = "/admin/5/products/units/search";
const QByteArray kVsSettingsPath = "/admin/5/counter/settings";
const QByteArray kVsUnitsPath = "/admin/5/products/9/variants/12/units/search";
const QByteArray kVsIngredientsPath = "/admin/5/products/9/variants/12/ingredients/search";

// Wraps rows as one complete page, with the rows under "data.data" and the paging facts beside
// them. Two rows give a total of 2 on page 1 of 1, and an empty array gives a total of 0, still
// with no next page.
Json vsPage(Json rows) {
  // Counted before the rows are moved into the reply, because a moved-from Json no longer holds
  // them.
  const int count = int(rows.size());
  return Json{{"data", Json{{"data", std::move(rows)}, {"total", count}, {"page", 1}, {"last_page", 1},
                            {"limit", 100}, {"has_next_page", false}, {"has_previous_page", false}}}};
}

// The same envelope answers the GET and both PATCH paths, so one variant fixture serves loads and
// saves.
Json vsVariantReply(Json variant) { return Json{{"data", Json{{"variant", std::move(variant)}}}}; }

// The ids tie in with the other fixtures: options 101 and 201 are "S" and "Red" in vsTypes(), and
// base unit 3 is the Kilogram row of the units lookup. Barcode, description and cost prices are
// left out on purpose for the "-" checks. Tests take a copy and change single keys.
Json vsVariant() {
  return Json{{"id", 12}, {"product_id", 9}, {"name", "Large Red"}, {"sku", "LR-1"}, {"status", "active"},
              {"price", 10}, {"base_unit_id", 3},
              {"product", Json{{"id", 9}, {"name", "Shirt"}}},
              {"options", Json::array({Json{{"product_variant_value_id", 101}}, Json{{"product_variant_value_id", 201}}})}};
}

// Size (S 101, M 102, Medium 103) and a type without a name (Red 201, deleted Blue 202).
Json vsTypes() {
  // "M" and "Medium" are there so that a search for "M" has two hits and skips "S". The name of
  // two spaces tests the "Option" fallback, and Blue tests that a deleted value is not offered.
  return vsPage(Json::array(
      {Json{{"id", 1}, {"status", "Active"}, {"variant_type", Json{{"id", 50}, {"name", "Size"}}},
            {"values", Json::array({Json{{"id", 101}, {"value", "S"}}, Json{{"id", 102}, {"value", "M"}},
                                    Json{{"id", 103}, {"value", "Medium"}}})}},
       Json{{"id", 2}, {"status", "Active"}, {"variant_type", Json{{"id", 51}, {"name", "  "}}},
            {"values", Json::array({Json{{"id", 201}, {"value", "Red"}},
                                    Json{{"id", 202}, {"value", "Blue"}, {"is_deleted", true}}})}}}));
}

// One test's whole world: a fake server, a signed-in session, a window and the screen in it.
// Construct it, register any special replies, then call open(), since the page begins to load
// there and a later reply would miss the first request.
struct VariantScreenEnv {
  // Made by the member initializer, so that the server's URL is ready when the constructor body
  // starts.
  std::unique_ptr<FakeRestServer> server = std::make_unique<FakeRestServer>();
  std::unique_ptr<AuthTestEnv> auth;
  std::unique_ptr<OverlayTestWindow> window;
  // The window is the screen's parent and may delete it, so this pointer must turn null by itself
  // when the screen goes.
  QPointer<VariantDetailsScreen> screen;

  // The default empty module list passes the supplies test, so a test that names no modules gets
  // all three tabs. `wholesale` reaches the page only through the settings reply.
  explicit VariantScreenEnv(const QString& role = QStringLiteral("admin"), const QStringList& modules = {},
                            bool wholesale = true) {
    // Requests must go to this env's own server. If the base cannot be set, no later check would
    // mean anything, so the run ends here.
    if (!useApiBase(server->apiUrl())) qFatal("API base not taken");
    auth = std::make_unique<AuthTestEnv>();
    auth->auth().login(QStringLiteral("t"), false, modules, {}, userWith(role));
    // Store 5 is the one in the paths above; with another store the registered replies would not
    // match.
    auth->auth().setSelectedStore(Store::fromJson(Json{{"id", 5}}), false);
    Toaster::receiveUserMessages();
    // The toast history is static and outlives a test, so it is emptied for toasts() to report
    // this test's messages alone.
    Toaster::clearHistory();
    // These are the default replies. A test changes one by registering the same method and path
    // again, and counts on the later registration being the one served.
    server->on("GET", kVsVariantPath).reply(200, vsVariantReply(vsVariant()));
    server->on("PATCH", kVsVariantPath).reply(200, vsVariantReply(vsVariant()));
    server->on("PATCH", kVsStatusPath).reply(200, vsVariantReply(vsVariant()));
    server->on("POST", kVsTypesPath).reply(200, vsTypes());
    server->on("POST", kVsUnitsLookupPath)
        .reply(200, vsPage(Json::array({Json{{"id", 3}, {"name", "Kilogram"}, {"abbreviation", "kg"}}})));
    server->on("GET", kVsSettingsPath)
        .reply(200, Json{{"data", Json{{"counter_setting", Json{{"show_wholesale_price", wholesale}}}}}});
    // Empty pages are enough for the two list tabs, because the tests count their requests and do
    // not read their rows.
    server->on("POST", kVsUnitsPath).reply(200, vsPage(Json::array()));
    server->on("POST", kVsIngredientsPath).reply(200, vsPage(Json::array()));
  }
  ~VariantScreenEnv() {
    // Taken down in the reverse order of use: the screen while its window, session and server
    // still exist, then the window, the session and the server last. If open() was never called
    // the pointer is null and the delete does nothing.
    delete screen.data();
    window.reset();
    auth.reset();
    server.reset();
  }

  // Opens the page in a window of `size`; waits for the details unless told not to.
  void open(QSize size = {1366, 768}, std::optional<QString> name = QStringLiteral("Large Red"),
            std::optional<QString> sku = std::nullopt, bool wait = true) {
    // The size picks the layout under test: 1366 wide gives the desktop view, 400 wide the phone
    // view.
    window = std::make_unique<OverlayTestWindow>(size);
    screen = new VariantDetailsScreen(QStringLiteral("9"), QStringLiteral("12"), name, sku, window->window.get());
    // The cast is unchecked, so it depends on the test window keeping a vertical box layout.
    auto* column = static_cast<QVBoxLayout*>(window->window->layout());
    // The screen goes in at position 1 and pushes what was there to position 2. That item's
    // stretch is then set to 0, so the spare height goes to the screen and not to the item below
    // it.
    column->insertWidget(1, screen, 1);
    column->setStretch(2, 0);
    settle();
    // Tests of the loading state pass false here and call waitForDetails() themselves later.
    if (wait) waitForDetails();
  }
  void waitForDetails() {
    // Waits for the request first. Before the load has begun isLoading() may still be false, and
    // the next check alone would then pass too early. On a timeout these macros record the failure
    // and return from this helper, not from the calling test.
    QTRY_VERIFY_WITH_TIMEOUT(server->hits("GET", kVsVariantPath) >= 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->controller()->isLoading(), 5000);
    settle();
  }
  VariantDetailsController* ctrl() const { return screen->controller(); }
  // Picks the view of the layout now in use, so that findChild() does not return a widget of the
  // other layout. A test that changed the width would have to ask again.
  QWidget* view() const { return screen->host()->isDesktop() ? screen->desktopView() : screen->phoneView(); }
  VariantInfoTab* infoTab() const { return view()->findChild<VariantInfoTab*>(); }
  int hits(const QByteArray& method, const QByteArray& path) const { return server->hits(method, path); }
  // Collects the bodies sent to one path in the order the server recorded them, so first() is the
  // earliest matching request.
  QList<Json> bodies(const QByteArray& method, const QByteArray& path) const {
    QList<Json> found;
    for (const RecordedRequest& r : server->requests())
      if (r.method == method && r.path == path) found << r.json();
    return found;
  }
  QStringList toasts() const {
    QStringList texts;
    for (const Toaster::Toast& t : Toaster::history()) texts << t.message;
    return texts;
  }
  // Gives null both when the label has no row and when its row is plain text, since qobject_cast
  // passes null through. A result therefore also proves that the row can be edited.
  EditInPlaceDialogField* textField(const QString& label) const {
    auto* row = qobject_cast<EditableDetailRow*>(infoTab()->row(label));
    return row ? qobject_cast<EditInPlaceDialogField*>(row->field()) : nullptr;
  }
  // T must be the type the row was built with, such as UnitOption for "Base Unit" or
  // ProductVariantValue for "Size"; another type gives null. The inner cast is a dynamic_cast
  // because a class template cannot have a Q_OBJECT of its own for qobject_cast to use.
  template <typename T>
  EditInPlaceSearchPickerField<T>* pickerField(const QString& label) const {
    auto* row = qobject_cast<EditableDetailRow*>(infoTab()->row(label));
    return row ? dynamic_cast<EditInPlaceSearchPickerField<T>*>(row->field()) : nullptr;
  }
  QString readOnlyText(const QString& label) const {
    auto* row = qobject_cast<LabeledDetailRow*>(infoTab()->row(label));
    // This text matches no expected value, so a missing or editable row fails the comparison with
    // a readable message instead of following a null pointer.
    return row ? row->valueView()->text() : QStringLiteral("<no read-only row>");
  }
};

// Reduces the crumbs to their labels so that a whole trail can be compared at once; the tap
// handlers are checked apart.
QStringList vsCrumbLabels(const QList<BreadcrumbItem>& items) {
  QStringList labels;
  for (const BreadcrumbItem& item : items) labels << item.label;
  return labels;
}

}  // namespace

// Each slot builds its own VariantScreenEnv where it needs the page, and Qt Test calls a slot once
// per row of its "_data" partner. No row depends on the server, session or window of an earlier
// one.
class TstVariantDetailsScreen : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init() before each test row and cleanup() after it, so the overlay timings are
  // replaced for the length of one row. Popover checks then need not wait for animations.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // The tabs follow the supplies module test (a super admin or an empty list pass it); each
  // settled change loads its tab once, and a tab already loaded sends nothing.
  void tabsFollowTheSuppliesModule_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<bool>("manages");
    const QStringList three{"Details", "Ingredients", "Units"};
    QTest::newRow("admin, supplies") << "admin" << QStringList{"products", "supplies"} << three << true;
    QTest::newRow("admin, no supplies") << "admin" << QStringList{"products"} << QStringList{"Details", "Units"} << true;
    QTest::newRow("manager, empty list") << "manager" << QStringList{} << three << true;
    // The Ingredients tab and the right to manage are decided separately: a super admin sees the
    // tab without the module, yet cannot manage.
    QTest::newRow("super admin, no supplies") << "super admin" << QStringList{"products"} << three << false;
    QTest::newRow("cashier, no supplies") << "cashier" << QStringList{"products"} << QStringList{"Details", "Units"}
                                          << false;
  }
  void tabsFollowTheSuppliesModule() {
    QFETCH(QString, role);
    QFETCH(QStringList, modules);
    QFETCH(QStringList, tabs);
    QFETCH(bool, manages);
    VariantScreenEnv env(role, modules);
    env.open();
    QCOMPARE(env.screen->tabs(), tabs);
    QCOMPARE(env.screen->canManage(), manages);
    // Opening the page must load the details alone; the other tabs wait until they are chosen.
    QCOMPARE(env.hits("POST", kVsUnitsPath), 0);
    QCOMPARE(env.hits("POST", kVsIngredientsPath), 0);
    const bool withIngredients = tabs.size() == 3;
    // Units moves with the Ingredients tab: position 2 when it is there, 1 when it is not. The
    // test asks the screen for the position from here on.
    QCOMPARE(env.screen->_unitConversionsTabIndex(), withIngredients ? 2 : 1);

    // With three tabs this jumps from 0 to 2 past Ingredients, whose list is requested only after
    // the move to 1 below.
    env.screen->tabController()->setIndex(env.screen->_unitConversionsTabIndex());
    QTRY_COMPARE(env.hits("POST", kVsUnitsPath), 1);
    if (withIngredients) {
      env.screen->tabController()->setIndex(1);
      QTRY_COMPARE(env.hits("POST", kVsIngredientsPath), 1);
    }
    // Goes back to Units by way of Details, so that a real tab change happens and a second load
    // would have its chance.
    env.screen->tabController()->setIndex(0);
    env.screen->tabController()->setIndex(env.screen->_unitConversionsTabIndex());
    // Gives an unwanted request time to arrive; counting at once could miss it.
    settle();
    QCOMPARE(env.hits("POST", kVsUnitsPath), 1);
    QCOMPARE(env.hits("GET", kVsVariantPath), 1);
    QCOMPARE(env.hits("POST", kVsIngredientsPath), withIngredients ? 1 : 0);
    // Readers get no status menu.
    QCOMPARE(bool(env.view()->findChild<ActionDropdownButton*>("variant_status_menu")), manages);
  }

  // While the details load the title is the query's name, else its SKU, else a skeleton; the
  // loaded variant then decides.
  void titleStandsInUntilTheVariantLoads_data() {
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<std::optional<QString>>("sku");
    QTest::addColumn<QString>("waiting");
    QTest::addColumn<bool>("skeleton");
    QTest::newRow("name") << std::optional<QString>("Large Red") << std::optional<QString>("LR-1") << "Large Red"
                          << false;
    QTest::newRow("sku only") << std::optional<QString>() << std::optional<QString>("LR-1") << "LR-1" << false;
    QTest::newRow("neither") << std::optional<QString>() << std::optional<QString>() << "Variant Details" << true;
  }
  void titleStandsInUntilTheVariantLoads() {
    QFETCH(std::optional<QString>, name);
    QFETCH(std::optional<QString>, sku);
    QFETCH(QString, waiting);
    QFETCH(bool, skeleton);
    VariantScreenEnv env;
    Json variant = vsVariant();
    variant["name"] = "Loaded Name";
    env.server->on("GET", kVsVariantPath).reply(200, vsVariantReply(variant)).delay(std::chrono::milliseconds(400));
    env.open({1366, 768}, name, sku, false);
    QTRY_VERIFY(env.ctrl()->isLoading());
    auto* title = env.view()->findChild<VariantDetailsTitleView*>("variant_title");
    QVERIFY(title);
    QCOMPARE(title->title(), waiting);
    QCOMPARE(title->isSkeleton(), skeleton);
    QCOMPARE(env.infoTab()->view(), VariantInfoTab::View::skeleton);
    env.waitForDetails();
    // Reads the same widget as before the load, so the page has to update its title view in place;
    // replacing it would leave this pointer dangling.
    QCOMPARE(title->title(), QStringLiteral("Loaded Name"));
    QVERIFY(!title->isSkeleton());
  }

  // A blank name gives the SKU; neither gives "Variant Details", which is never copied.
  void titleCopy_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sku");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("copied");
    // Two spaces count as blank, so the title falls through to the SKU.
    QTest::newRow("blank name") << "  " << "ABC-1" << "ABC-1" << true;
    QTest::newRow("neither") << "" << " " << "Variant Details" << false;
  }
  void titleCopy() {
    QFETCH(QString, name);
    QFETCH(QString, sku);
    QFETCH(QString, title);
    QFETCH(bool, copied);
    VariantScreenEnv env;
    Json variant = vsVariant();
    variant["name"] = name.toStdString();
    variant["sku"] = sku.toStdString();
    env.server->on("GET", kVsVariantPath).reply(200, vsVariantReply(variant));
    env.open({1366, 768}, std::nullopt, std::nullopt);
    QCOMPARE(env.screen->_variantTitle(), title);
    // The clipboard is shared by the whole application, so a known text is put there first.
    // Finding "before" again proves that nothing was copied.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    auto* titleView = env.view()->findChild<VariantDetailsTitleView*>("variant_title");
    QTest::mousePress(titleView, Qt::LeftButton);
    // Copying takes a long press, so the button stays down past the platform's hold interval with
    // 150 ms to spare: an interval of 800 ms gives a wait of 950 ms.
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 150);
    QTest::mouseRelease(titleView, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied ? title : QStringLiteral("before"));
    QCOMPARE(env.toasts().contains(QStringLiteral("Variant name copied")), copied);
  }

  // The variant's own status (in any case) is the one entry that cannot be chosen; before a
  // variant is known all are open. A change shows a spinner in place of the menu and sends the
  // label.
  void statusMenu() {
    VariantScreenEnv env;
    // Keeps the variant unknown for 300 ms, the time in which all entries must be open.
    env.server->on("GET", kVsVariantPath).reply(200, vsVariantReply(vsVariant())).delay(std::chrono::milliseconds(300));
    env.open({1366, 768}, QStringLiteral("Large Red"), std::nullopt, false);
    for (const ActionMenuItem& item : env.screen->statusMenuItems()) QVERIFY2(item.enabled, qPrintable(item.value));
    env.waitForDetails();
    QStringList keys;
    QStringList disabled;
    for (const ActionMenuItem& item : env.screen->statusMenuItems()) {
      keys << item.value;
      if (!item.enabled) disabled << item.label;
    }
    QCOMPARE(keys, (QStringList{"Draft", "Active", "Archived", "Discontinued", "Coming Soon"}));
    // The fixture's status is "active" and the entry's value is "Active", so this holds only if
    // case is ignored.
    QCOMPARE(disabled, QStringList{"Set as Active"});
    auto* menu = env.view()->findChild<ActionDropdownButton*>("variant_status_menu");
    QVERIFY(menu);
    QCOMPARE(menu->options().tooltip.value_or(QString()), QStringLiteral("Variant actions"));

    // Without the delay the PATCH could finish before the spinner was ever seen.
    env.server->on("PATCH", kVsStatusPath).reply(200, vsVariantReply(vsVariant())).delay(std::chrono::milliseconds(400));
    env.screen->chooseStatus(QStringLiteral("Archived"));
    QTRY_VERIFY(env.view()->findChild<QWidget*>("variant_status_spinner"));
    QTRY_VERIFY(!env.ctrl()->isUpdatingStatus());
    QTRY_VERIFY(env.view()->findChild<ActionDropdownButton*>("variant_status_menu"));
    const QList<Json> sent = env.bodies("PATCH", kVsStatusPath);
    // One request, and its whole body compared as text, so an extra key or a second PATCH would
    // fail.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(QString::fromStdString(sent.first().dump()), QStringLiteral(R"({"status":"Archived"})"));
    QVERIFY(env.toasts().contains(QStringLiteral("Variant set as Archived")));
  }

  // Units (without supplies at position 1): five crumbs, the title leads back to Details.
  void breadcrumbOnAnotherTab() {
    VariantScreenEnv env(QStringLiteral("admin"), {QStringLiteral("products")});
    env.open();
    QCOMPARE(vsCrumbLabels(env.screen->breadcrumbItems()), (QStringList{"Products", "Shirt", "Variants", "Large Red"}));
    // The last crumb is the current page and has no tap handler.
    QVERIFY(!env.screen->breadcrumbItems().last().onTap);
    env.screen->tabController()->setIndex(1);
    const QList<BreadcrumbItem> items = env.screen->breadcrumbItems();
    QCOMPARE(vsCrumbLabels(items), (QStringList{"Products", "Shirt", "Variants", "Large Red", "Units"}));
    QVERIFY(!items.last().onTap);
    // Item 3 is the variant's title. It ends the trail on Details but can be tapped on another
    // tab, where "Units" comes after it.
    items.at(3).onTap();
    QCOMPARE(env.screen->tabController()->index(), 0);
    auto* crumbs = env.view()->findChild<AppBreadcrumb*>("variant_breadcrumb");
    QVERIFY(crumbs);
    // The widget has to follow the tab as well, back from five crumbs to four.
    QCOMPARE(crumbs->items().size(), 4);
  }

  // Phone: the floating button shows for managers on the Units and Ingredients tabs only.
  void phoneFloatingButton() {
    // The supplies module puts Ingredients at position 1 and Units at 2, the positions used below.
    VariantScreenEnv env(QStringLiteral("manager"), {QStringLiteral("supplies")});
    env.open({400, 800});
    QVERIFY(!env.screen->host()->isDesktop());
    auto* fab = env.view()->findChild<PrimaryButton*>("variant_add_fab");
    // The button exists on Details too but is hidden, so the later checks can read the same
    // pointer.
    QVERIFY(fab);
    QVERIFY(!fab->isVisible());
    env.screen->tabController()->setIndex(1);
    settle();
    QVERIFY(fab->isVisible());
    QCOMPARE(fab->label(), QStringLiteral("Add Ingredient"));
    env.screen->tabController()->setIndex(2);
    settle();
    QVERIFY(fab->isVisible());
    QCOMPARE(fab->label(), QStringLiteral("Add Unit"));
    // The phone view has no breadcrumb at all, not merely a hidden one.
    QVERIFY(!env.view()->findChild<QWidget*>("variant_breadcrumb"));
  }

  // A description that wraps on a phone shows whole, for editors (the compact value line) and for
  // readers (the plain row): its "Details" card takes the wrapped height.
  void wrappedDescriptionShowsWhole_data() {
    QTest::addColumn<QString>("role");
    QTest::newRow("editor") << "admin";
    QTest::newRow("reader") << "cashier";
  }
  void wrappedDescriptionShowsWhole() {
    QFETCH(QString, role);
    VariantScreenEnv env(role);
    Json v = vsVariant();
    v["description"] = "A heavy cotton shirt in a deep red, cut long in the body and washed soft before it is sewn";
    env.server->on("GET", kVsVariantPath).reply(200, vsVariantReply(v));
    // At 390 px the text above needs several lines, which the height check below confirms.
    env.open({390, 844});
    QWidget* row = env.infoTab()->row(QStringLiteral("Description"));
    QVERIFY(row);
    // An editor's row holds the compact display. In a reader's row this may find nothing, and the
    // next line then takes the plain row's own value view.
    QWidget* value = row->findChild<CompactEditInPlaceValueDisplay*>();
    if (auto* plain = qobject_cast<LabeledDetailRow*>(row)) value = plain->valueView();
    QVERIFY(value);
    // Proves that the text really wraps to more than two lines' height; the equality below would
    // also hold for a single line and show nothing.
    QVERIFY(value->heightForWidth(value->width()) > 2 * value->fontMetrics().height());
    // Equal heights mean that the text is neither cut off nor given spare room.
    QCOMPARE(value->height(), value->heightForWidth(value->width()));
    auto* card = env.infoTab()->findChild<SectionCard*>(QStringLiteral("variant_details_card"));
    QVERIFY(card);
    QCOMPARE(card->height(), card->heightForWidth(card->width()));
  }

  // An edit sends its one key (prices as numbers, cleared optional fields as null); the editor
  // closes after the reload. While another field save runs, the refusal keeps the editor open
  // with the typed text and sends nothing.
  void editsSendOneKey_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("body");
    QTest::newRow("price") << "Price" << "12.5" << R"({"price":12.5})";
    QTest::newRow("installment cleared") << "Installment" << "" << R"({"installment_price":null})";
    QTest::newRow("barcode cleared") << "Barcode" << "" << R"({"bar_code":null})";
    // A cleared SKU is sent as an empty text, unlike the installment price and barcode above,
    // which are sent as null.
    QTest::newRow("sku cleared") << "SKU" << "" << R"({"sku":""})";
    // The spaces around the typed name are trimmed before it is sent.
    QTest::newRow("name") << "Name" << " Small Red " << R"({"name":"Small Red"})";
  }
  void editsSendOneKey() {
    QFETCH(QString, label);
    QFETCH(QString, typed);
    QFETCH(QString, body);
    VariantScreenEnv env;
    Json variant = vsVariant();
    // The installment price and barcode start with values, so that clearing them is a real change.
    variant["installment_price"] = 8;
    variant["bar_code"] = "480001";
    env.server->on("GET", kVsVariantPath).reply(200, vsVariantReply(variant));
    env.open();
    EditInPlaceDialogField* field = env.textField(label);
    QVERIFY(field);
    // The popover has to be open and settled before its input can be fetched and typed into.
    field->desktopField()->openPopover();
    settle();
    EditInPlaceInputPopover* pop = field->desktopField()->inputPopover();
    QVERIFY(pop);
    pop->input()->setText(typed);
    pop->submit();
    QTRY_COMPARE(env.hits("PATCH", kVsVariantPath), 1);
    QCOMPARE(QString::fromStdString(env.bodies("PATCH", kVsVariantPath).first().dump()), body);
    QTRY_VERIFY(!field->desktopField()->popover()->isOpen());
    // The first GET came from opening the page, the second is the reload after the save.
    QTRY_COMPARE(env.hits("GET", kVsVariantPath), 2);
  }

  // The order matters: the Name editor is opened first, because the other save disables the
  // editors and it could not be opened afterwards. The refusal is then tested on a popover that
  // was already open.
  void refusedEditStaysOpen() {
    VariantScreenEnv env;
    env.open();
    EditInPlaceDialogField* name = env.textField(QStringLiteral("Name"));
    name->desktopField()->openPopover();
    settle();
    EditInPlaceInputPopover* pop = name->desktopField()->inputPopover();
    QVERIFY(pop);
    // Another field's save starts and holds its PATCH.
    env.server->on("PATCH", kVsVariantPath).reply(200, vsVariantReply(vsVariant())).delay(std::chrono::milliseconds(600));
    // The task is kept and awaited near the end, so that the held save is complete before the env
    // is taken down.
    auto other = env.ctrl()->patchField(Json{{"sku", "X"}});
    QTRY_VERIFY(env.ctrl()->isSavingField());
    settle();
    // Every editor is disabled meanwhile.
    QVERIFY(!env.textField(QStringLiteral("Price"))->params().enabled);
    QVERIFY(!env.pickerField<UnitOption>(QStringLiteral("Base Unit"))->params().enabled);
    pop->input()->setText(QStringLiteral("Renamed"));
    pop->submit();
    // Allows time for a wrong close or a wrong request to show before the popover is checked.
    settle(6);
    QVERIFY(name->desktopField()->popover()->isOpen());
    QCOMPARE(pop->text(), QStringLiteral("Renamed"));
    QTRY_VERIFY(!env.ctrl()->isSavingField());
    // Checked after the held save has ended: still one PATCH, and it is the SKU's, so the refused
    // name was not queued to be sent later.
    QCOMPARE(env.hits("PATCH", kVsVariantPath), 1);
    QCOMPARE(QString::fromStdString(env.bodies("PATCH", kVsVariantPath).first().dump()), QStringLiteral(R"({"sku":"X"})"));
    QVERIFY(awaitTask(std::move(other)).finished);
    settle();
    QVERIFY(env.textField(QStringLiteral("Price"))->params().enabled);
  }

  // Invalid prices stay in the editor with the validator's message; nothing is sent.
  void priceValidators_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("required");
    QTest::addColumn<QString>("optional");
    // Blank is the one input on which the two validators differ: a required price refuses it, an
    // optional one accepts it. An empty expected text stands for no message.
    QTest::newRow("blank") << "  " << "Price is required" << "";
    QTest::newRow("negative") << "-1" << "Enter a valid price" << "Enter a valid price";
    // A grouping comma is refused rather than read as 1000.
    QTest::newRow("comma") << "1,000" << "Enter a valid price" << "Enter a valid price";
    QTest::newRow("word") << "ten" << "Enter a valid price" << "Enter a valid price";
    QTest::newRow("zero") << "0" << "" << "";
    QTest::newRow("decimals") << " 12.50 " << "" << "";
  }
  void priceValidators() {
    QFETCH(QString, text);
    QFETCH(QString, required);
    QFETCH(QString, optional);
    QCOMPARE(validateVariantPrice(text).value_or(QString()), required);
    QCOMPARE(validateOptionalVariantPrice(text).value_or(QString()), optional);
  }

  // Amounts get the sign and two decimals with no grouping, so 1234567.891 becomes "₱1234567.89".
  // A missing amount is "-", while 0 is a real amount and prints as "₱0.00".
  void money_data() {
    QTest::addColumn<std::optional<double>>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << std::optional<double>() << "-";
    QTest::newRow("12.5") << std::optional<double>(12.5) << "₱12.50";
    QTest::newRow("no grouping") << std::optional<double>(1234567.891) << "₱1234567.89";
    QTest::newRow("zero") << std::optional<double>(0) << "₱0.00";
  }
  void money() {
    QFETCH(std::optional<double>, amount);
    QFETCH(QString, text);
    QCOMPARE(variantMoney(amount), text);
  }

  // Both stock costs above 0 and different: a range with the sign dropped from the high end;
  // otherwise one amount, the cost price, or "-".
  void costText_data() {
    QTest::addColumn<std::optional<double>>("low");
    QTest::addColumn<std::optional<double>>("high");
    QTest::addColumn<std::optional<double>>("cost");
    QTest::addColumn<QString>("text");
    using O = std::optional<double>;
    // The cost price of 3 must not appear, since the stock costs go before it.
    QTest::newRow("range") << O(10) << O(12) << O(3) << "₱10.00 - 12.00";
    QTest::newRow("equal") << O(10) << O(10) << O() << "₱10.00";
    QTest::newRow("only high") << O() << O(12) << O() << "₱12.00";
    QTest::newRow("cost price") << O() << O() << O(5) << "₱5.00";
    // A cost of 0 counts as unknown here and gives "-", although variantMoney() prints 0 as
    // "₱0.00".
    QTest::newRow("zero cost") << O() << O() << O(0) << "-";
  }
  void costText() {
    QFETCH(std::optional<double>, low);
    QFETCH(std::optional<double>, high);
    QFETCH(std::optional<double>, cost);
    QFETCH(QString, text);
    // The rule needs nothing but a Variant, so no server or window is built.
    Variant variant;
    variant.minCostPrice = low;
    variant.maxCostPrice = high;
    variant.costPrice = cost;
    QCOMPARE(variantCostText(variant), text);
  }

  // One row per active type ("Option" for a blank name) showing the live current value; the
  // value search filters locally; a pick sends the options body.
  void optionRows() {
    VariantScreenEnv env;
    env.open();
    const QStringList labels = env.infoTab()->rowLabels();
    // The option rows come right after "Base Unit", in the order of the types reply.
    QCOMPARE(labels.mid(0, 7), (QStringList{"Name", "SKU", "Barcode", "Description", "Base Unit", "Size", "Option"}));
    auto* size = env.pickerField<ProductVariantValue>(QStringLiteral("Size"));
    auto* option = env.pickerField<ProductVariantValue>(QStringLiteral("Option"));
    QVERIFY(size && option);
    QCOMPARE(size->params().valueText, QStringLiteral("S"));
    QCOMPARE(option->params().title, QStringLiteral("Select Option"));
    QCOMPARE(option->params().valueText, QStringLiteral("Red"));
    // The request count is noted here and compared after both searches, which proves that they
    // never reach the server.
    const int before = int(env.server->requests().size());
    // The spaces around the text are ignored: " M " finds "M" and "Medium" but not "S".
    const auto found = awaitTask(size->params().search(QStringLiteral(" M ")));
    QVERIFY(found.finished);
    QStringList values;
    for (const ProductVariantValue& v : found.value.value()) values << v.value.value_or(QString());
    QCOMPARE(values, (QStringList{"M", "Medium"}));
    const auto live = awaitTask(option->params().search(QString()));
    QCOMPARE(live.value.value().size(), 1);  // the deleted Blue is not offered
    QCOMPARE(int(env.server->requests().size()), before);

    // Picks the first hit, "M" with id 102. The body must list a value for both types, so 101
    // gives way to 102 while the untouched 201 is sent again.
    QVERIFY(awaitTask(size->params().onSave(found.value.value().first())).finished);
    QCOMPARE(QString::fromStdString(env.bodies("PATCH", kVsVariantPath).value(0).dump()),
             QStringLiteral(R"({"options":[{"product_variant_value_id":102},{"product_variant_value_id":201}]})"));

    // A reload that moves Size to M and gives it a new value: that row follows and its search
    // offers the new value; the other row keeps its value.
    Json moved = vsVariant();
    moved["options"] = Json::array({Json{{"product_variant_value_id", 102}}, Json{{"product_variant_value_id", 201}}});
    env.server->on("GET", kVsVariantPath).reply(200, vsVariantReply(moved));
    Json types = vsTypes();
    // Index 0 is the Size type, so XL joins its values and the other type stays as it was.
    types["data"]["data"][0]["values"].push_back(Json{{"id", 104}, {"value", "XL"}});
    env.server->on("POST", kVsTypesPath).reply(200, types);
    // Reading the variant must fetch the types again too, because XL appears only in the new types
    // reply.
    QVERIFY(awaitTask(env.ctrl()->readVariant()).finished);
    settle();
    // `size` and `option` are the pointers taken before the reload, so the rows have to be updated
    // in place and not rebuilt.
    QCOMPARE(size->params().valueText, QStringLiteral("M"));
    // The selected value must move together with the text, or the picker would still mark the old
    // one.
    QCOMPARE(size->params().selected.value().id.toText(), QStringLiteral("102"));
    QCOMPARE(option->params().valueText, QStringLiteral("Red"));
    // Typed in lower case, so the match must ignore case.
    QCOMPARE(awaitTask(size->params().search(QStringLiteral("xl"))).value.value().size(), 1);
  }

  // The wholesale row follows the store setting for editors and readers alike; readers see text
  // with "-" for blanks and no picture controls.
  void wholesaleRowBySetting_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("wholesale");
    QTest::newRow("admin, shown") << "admin" << true;
    QTest::newRow("admin, hidden") << "admin" << false;
    QTest::newRow("cashier, shown") << "cashier" << true;
    QTest::newRow("cashier, hidden") << "cashier" << false;
  }
  void wholesaleRowBySetting() {
    QFETCH(QString, role);
    QFETCH(bool, wholesale);
    VariantScreenEnv env(role, {}, wholesale);
    env.open();
    VariantInfoTab* tab = env.infoTab();
    QCOMPARE(tab->rowLabels().contains(QStringLiteral("Wholesale")), wholesale);
    QVERIFY(tab->rowLabels().contains(QStringLiteral("Cost Price")));
    // The cost price is plain text for admins too; an editable row would give the helper's
    // placeholder text here.
    QCOMPARE(env.readOnlyText(QStringLiteral("Cost Price")), QStringLiteral("-"));
    if (role == QLatin1String("cashier")) {
      // Readers see a formatted amount with the sign, whereas the editor below holds the bare
      // "10.00" that can be typed over.
      QCOMPARE(env.readOnlyText(QStringLiteral("Price")), QStringLiteral("₱10.00"));
      QCOMPARE(env.readOnlyText(QStringLiteral("Barcode")), QStringLiteral("-"));
      QCOMPARE(env.readOnlyText(QStringLiteral("Size")), QStringLiteral("S"));
      // For readers the picture buttons do not exist, so the check is for null and not for
      // visibility.
      QVERIFY(!tab->pictureCameraButton());
      QVERIFY(!tab->pictureDeleteButton());
      QCOMPARE(tab->pictureHint()->text(), QStringLiteral("No image uploaded yet"));
    } else {
      QCOMPARE(env.textField(QStringLiteral("Price"))->params().value, QStringLiteral("10.00"));
      QCOMPARE(tab->pictureHint()->text(), QStringLiteral("Tap to upload a variant image"));
    }
  }

  // With desktop chrome the picture card sits left of the cards from 820 px of tab width and
  // above them below that; a picture that only comes from the product has no delete button.
  void pictureCardByWidth_data() {
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("ownImage");
    // 819 and 820 stand on either side of the limit, so a limit moved by one pixel would fail a
    // row.
    QTest::newRow("819, product picture") << 819 << false << false;
    QTest::newRow("820, product picture") << 820 << true << false;
    QTest::newRow("820, own image") << 820 << true << true;
  }
  void pictureCardByWidth() {
    QFETCH(int, tabWidth);
    QFETCH(bool, beside);
    QFETCH(bool, ownImage);
    VariantScreenEnv env;
    Json variant = vsVariant();
    // A product picture is there to be viewed but does not belong to the variant, which is why it
    // brings no delete button.
    variant["product"]["thumbnail_url"] = "https://img.example/p.png";
    if (ownImage) {
      variant["images"] = Json::array({Json{{"id", 77}, {"url", "https://img.example/v.png"}, {"is_thumbnail", true}}});
    }
    env.server->on("GET", kVsVariantPath).reply(200, vsVariantReply(variant));
    env.open();
    VariantDetailsController* ctrl = env.ctrl();
    // The tab alone, at the width under test (desktop chrome from the window).
    auto* tab = createVariantDetailsInfoTab(ctrl, env.window->window.get());
    tab->setGeometry(0, 0, tabWidth, 700);
    tab->show();
    tab->refreshView();
    settle();
    // Makes sure the tab really has the width under test and was not resized on the way.
    QCOMPARE(tab->width(), tabWidth);
    QVERIFY(tab->pictureCard());
    QCOMPARE(tab->pictureBesideCards(), beside);
    // Both corners are mapped into the tab's coordinates, so they can be compared whatever their
    // parents are.
    const QPoint card = tab->pictureCard()->mapTo(tab, QPoint(0, 0));
    const QPoint cards = tab->cardsColumn()->mapTo(tab, QPoint(0, 0));
    if (beside) {
      QVERIFY(card.x() < cards.x());
      QCOMPARE(card.y(), cards.y());
    } else {
      QVERIFY(card.y() < cards.y());
    }
    QCOMPARE(tab->pictureDeleteButton()->isVisible(), ownImage);
    QVERIFY(tab->pictureCameraButton()->isVisible());
    QCOMPARE(tab->pictureHint()->text(), QStringLiteral("Tap image to view, or camera to change"));
    // The env deletes the screen before the window that is this tab's parent. Left to the window,
    // the tab would outlive the screen whose controller it uses.
    delete tab;
  }

  // A click on the picture opens the viewer with the picture; while an upload runs the picture
  // is a spinner, its controls are gone and a click does nothing.
  void pictureTapAndUpload() {
    VariantScreenEnv env;
    Json variant = vsVariant();
    variant["thumbnail_url"] = "https://img.example/v.png";
    env.server->on("GET", kVsVariantPath).reply(200, vsVariantReply(variant));
    // The upload goes to the product's images path, not to the variant's own. The 500 ms delay
    // leaves time to check the page while it runs.
    env.server->on("POST", "/admin/5/products/9/images")
        .reply(200, Json{{"data", Json{{"id", 90}}}})
        .delay(std::chrono::milliseconds(500));
    env.open();
    VariantInfoTab* tab = env.infoTab();
    QWidget* area = tab->findChild<QWidget*>("variant_picture_area");
    QVERIFY(area);
    QCOMPARE(tab->pictureHint()->text(), QStringLiteral("Tap image to view, or camera to change"));
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(60, 60));
    settle();
    ZoomableImageViewer* viewer = env.window->window->findChild<ZoomableImageViewer*>();
    QVERIFY(viewer);
    QCOMPARE(viewer->title(), QStringLiteral("Large Red"));
    // Removed by hand, so that a viewer found after the second click could only have been opened
    // by that click.
    delete viewer;

    auto upload = env.ctrl()->uploadVariantImage(env.screen.data(), QByteArray("png"), QStringLiteral("v.png"));
    QTRY_VERIFY(env.ctrl()->isUploadingImage());
    settle();
    QVERIFY(tab->findChild<QWidget*>("variant_picture_uploading")->isVisible());
    // During an upload the camera button is hidden but still exists, unlike for readers, who have
    // none.
    QVERIFY(!tab->pictureCameraButton()->isVisible());
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(60, 60));
    settle();
    QVERIFY(!env.window->window->findChild<ZoomableImageViewer*>());
    QVERIFY(awaitTask(std::move(upload)).finished);
    settle();
    QVERIFY(!tab->findChild<QWidget*>("variant_picture_uploading")->isVisible());
    QVERIFY(tab->pictureCameraButton()->isVisible());
  }

 private:
  // Set by init() and dropped by cleanup(), so the replaced timings never pass from one row to the
  // next.
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(TstVariantDetailsScreen)
#include "tst_variant_details_screen.moc"
