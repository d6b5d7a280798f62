// The phone filter sheet of the inventory list, tapped through on a phone-sized window against
// the fake server at store 5: when "Apply Filters" is enabled and "Clear All" shows, the sort
// section's direction, the wholesale option, the lookup sections following the lists, and what
// the one reload after Apply or Clear All sends.
#include "screens/admin/inventory/widgets/inventory_filter_sheet.h"

#include "inventory_list_test_env.h"
#include "inventory_record_test_env.h"
#include "inventory_test_json.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/filter_chip.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace tavoro;
using namespace tavoro::test;

// QTest keeps the values of a data table in QVariant, so a custom type used as a column needs its
// metatype declared. The macro has to stand at global scope and name the type with its namespace,
// in spite of the using directives above.
Q_DECLARE_METATYPE(tavoro::InventoryController::SheetStart)

class TstInventoryFilterSheet : public InventoryRecordTest {
  Q_OBJECT

  std::unique_ptr<QObject> _context;

  // The answers are registered before init because init sends the first requests itself. Clearing
  // comes last, once those six requests are in and settled, so that a test counts from zero. A
  // QVERIFY that fails in here ends this helper and not the calling test.
  void start(InventoryController& controller, const InventoryListStubs& stubs = {}) {
    stubInventoryListStart(*_server, stubs);
    controller.init(_context.get());
    QVERIFY(_server->waitForRequests(6));
    QVERIFY(settleInventoryList(controller));
    _server->clearRequests();
  }

  // Gives the sheet found under the topmost overlay route, or null when there is no route or no
  // sheet in it, so callers check the result before use. The widget belongs to the window held in
  // _window: another call replaces that window, and a sheet pointer from the earlier call must not
  // be used after it.
  InventoryFilterSheet* open(InventoryController& controller) {
    _window = std::make_unique<OverlayTestWindow>(QSize(420, 860));
    InventoryFilterSheet::show(_window->window.get(), &controller);
    settle();
    OverlayRoute* route = _window->topRoute();
    return route ? route->findChild<InventoryFilterSheet*>() : nullptr;
  }

  // Looks the button up by object name at the time of the tap, so no pointer is kept over a
  // rebuild of the sheet. The name goes into the failure message, and settle() runs before the
  // caller reads the new state.
  static void tap(InventoryFilterSheet* sheet, const QString& name) {
    auto* button = sheet->findChild<QAbstractButton*>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }

  // The two chip classes are tried one after the other. A name that finds no widget gives a null
  // button, both casts then give null, and the answer is false, the same as for a chip that is not
  // selected.
  static bool selected(InventoryFilterSheet* sheet, const QString& name) {
    auto* button = sheet->findChild<QAbstractButton*>(name);
    if (auto* chip = qobject_cast<FilterChoiceChip*>(button)) return chip->isSelected();
    if (auto* chip = qobject_cast<DotFilterChip*>(button)) return chip->isSelected();
    return false;
  }

  // Reads what the user sees, the enabled state of the button. The rule behind it is tested apart
  // from the widget in applyRule.
  static bool canApply(InventoryFilterSheet* sheet) { return sheet->applyButton()->isEnabled(); }
  // isVisible() is true only while the parents are shown as well, so this needs the sheet open in
  // its window.
  static bool showsClearAll(InventoryFilterSheet* sheet) { return sheet->clearAllButton()->isVisible(); }

 private slots:
  // Runs before each test function and each data row, so no test starts with the context or server
  // state of another.
  void init() {
    QVERIFY(startInventoryEnv());
    _context = std::make_unique<QObject>();
  }
  // The controllers are locals of the test functions and are gone by now, so the context they were
  // given at init can be released here.
  void cleanup() {
    stopInventoryEnv();
    _context.reset();
  }

  // Each variant is a copy of one set of choices with a single field changed, so a failing row
  // points at the field that the comparison gets wrong.
  void applyRule_data() {
    using Choices = InventoryFilterSheet::Choices;
    QTest::addColumn<Choices>("working");
    QTest::addColumn<Choices>("current");
    QTest::addColumn<bool>("canApply");
    // In order: category 3, no brand, availability, status, sort key, and descending as the
    // direction.
    const Choices start{Id::ofInteger(3), Id(), QStringLiteral("LOW_STOCK"), QStringLiteral("Active"),
                        QStringLiteral("price"), false};
    Choices textId = start;
    // The same category number held as text. Row "same id as text" expects no difference, so 3 and
    // "3" have to compare equal.
    textId.categoryId = Id::ofText(QStringLiteral("3"));
    Choices otherBrand = start;
    otherBrand.brandId = Id::ofInteger(4);
    Choices noStatus = start;
    // An empty optional stands for "All" here, which is a different choice from "Active" and so
    // enables Apply.
    noStatus.status.reset();
    Choices otherAvailability = start;
    otherAvailability.availability = QStringLiteral("IN_STOCK");
    Choices ascending = start;
    ascending.sortAscending = true;
    Choices otherKey = start;
    otherKey.sortKey = QStringLiteral("product_name");
    Choices noKey = start;
    noKey.sortKey.reset();
    Choices blankKey = noKey;
    // This optional holds a value, a blank string, while noKey holds none. Comparing the optionals
    // directly would call them different; the rule has to treat both as no sort.
    blankKey.sortKey = QString();
    QTest::addRow("same") << start << start << false;
    QTest::addRow("same id as text") << textId << start << false;
    QTest::addRow("brand") << otherBrand << start << true;
    QTest::addRow("status") << noStatus << start << true;
    QTest::addRow("availability") << otherAvailability << start << true;
    QTest::addRow("direction") << ascending << start << true;
    QTest::addRow("key") << otherKey << start << true;
    QTest::addRow("blank key is none") << blankKey << noKey << false;
  }
  void applyRule() {
    QFETCH(InventoryFilterSheet::Choices, working);
    QFETCH(InventoryFilterSheet::Choices, current);
    QFETCH(bool, canApply);
    // The qualified name reaches the sheet's own two-argument rule. It is static, so no window or
    // controller is needed for these rows.
    QCOMPARE(InventoryFilterSheet::canApply(working, current), canApply);
  }

  // At open Apply is off and "Clear All" shows for the status "Active"; "All" everywhere hides it;
  // the chips toggle as they should; nothing is sent while choosing.
  void openingStateAndChipRules() {
    InventoryController controller;
    start(controller);
    InventoryFilterSheet* sheet = open(controller);
    QVERIFY(sheet);
    QVERIFY(sheet->findChild<QWidget*>("inventory_filter_title"));
    QVERIFY(!canApply(sheet));
    QVERIFY(showsClearAll(sheet));
    QVERIFY(selected(sheet, "inventory_filter_status_1"));  // Active
    QVERIFY(selected(sheet, "inventory_filter_availability_all"));

    // "Clear All" hides once none of the four filters holds a choice. In this start state the taps
    // on "All" change the status alone, the other three being at "All" already.
    for (const char* all : {"inventory_filter_status_all", "inventory_filter_availability_all",
                            "inventory_filter_category_all", "inventory_filter_brand_all"}) {
      tap(sheet, all);
    }
    QVERIFY(!showsClearAll(sheet));
    QVERIFY(canApply(sheet));  // the status differs from the list's
    QVERIFY(!sheet->working().status);

    // One choice in one section is enough to bring "Clear All" back.
    tap(sheet, "inventory_filter_availability_LOW_STOCK");
    QCOMPARE(sheet->working().availability, std::optional<QString>(QStringLiteral("LOW_STOCK")));
    QVERIFY(showsClearAll(sheet));
    tap(sheet, "inventory_filter_availability_LOW_STOCK");  // the chosen one again: "All"
    QVERIFY(!sheet->working().availability);
    QVERIFY(selected(sheet, "inventory_filter_availability_all"));
    tap(sheet, "inventory_filter_status_3");  // Discontinued
    QCOMPARE(sheet->working().status, std::optional<QString>(QStringLiteral("Discontinued")));
    tap(sheet, "inventory_filter_status_3");
    QVERIFY(!sheet->working().status);
    // Apply goes by comparing the choices with the list's, not by whether a chip was touched.
    // After all the taps above, the status "Active" with nothing else chosen equals the list again
    // and the button turns off.
    tap(sheet, "inventory_filter_status_1");
    QVERIFY(!canApply(sheet));  // back to what the list has

    // Brand chips do not toggle off as the availability and status chips do; the way back is the
    // "All" chip of the section.
    tap(sheet, "inventory_filter_brand_4");
    tap(sheet, "inventory_filter_brand_4");  // the chosen brand again stays chosen
    QCOMPARE(sheet->working().brandId.toText(), QStringLiteral("4"));
    QVERIFY(selected(sheet, "inventory_filter_brand_4"));
    QVERIFY(!selected(sheet, "inventory_filter_brand_all"));
    QVERIFY(canApply(sheet));
    // The pause gives a request sent by mistake time to reach the server; without it the check
    // could pass before the request arrives.
    QTest::qWait(50);
    QVERIFY(_server->requests().isEmpty());
  }

  // With no sort staged the list reads "descending": "Default" (ascending) already differs, and
  // "Product" picked straight away is "Z to A".
  void sortDirectionWithNoSortStaged() {
    InventoryController controller;
    start(controller);
    InventoryFilterSheet* sheet = open(controller);
    QVERIFY(sheet);
    tap(sheet, "sort_chip_default");
    QVERIFY(canApply(sheet));

    // Opens a new window with a new sheet, which starts from the controller again. The "Default"
    // tap above was not applied, so it leaves no trace in this second sheet.
    sheet = open(controller);
    QVERIFY(sheet);
    tap(sheet, "sort_chip_product_name");
    QCOMPARE(sheet->working().sortKey, std::optional<QString>(QStringLiteral("product_name")));
    // The tap sets the key and leaves the direction at what the list had, false, which the section
    // shows as descending.
    QVERIFY(!sheet->working().sortAscending);
    QVERIFY(selected(sheet, "sort_direction_descending"));
    QVERIFY(canApply(sheet));
    // The start stubs are used as they come here, without the wholesale setting, so this is the
    // counterpart of wholesaleOnlyWithItsSetting.
    QVERIFY(!sheet->findChild<QAbstractButton*>("sort_chip_wholesale_price"));
    tap(sheet, "sort_direction_ascending");
    QVERIFY(sheet->working().sortAscending);
  }

  void wholesaleOnlyWithItsSetting() {
    InventoryController controller;
    InventoryListStubs stubs;
    // The setting goes into the stubs before start, since start registers them and runs init. The
    // price chip checked below shows that the sort section was built with the wholesale option
    // beside it.
    stubs.counterSetting = Json{{"show_wholesale_price", true}};
    start(controller, stubs);
    InventoryFilterSheet* sheet = open(controller);
    QVERIFY(sheet);
    QVERIFY(sheet->findChild<QAbstractButton*>("sort_chip_price"));
    QVERIFY(sheet->findChild<QAbstractButton*>("sort_chip_wholesale_price"));
  }

  // A store without categories or brands shows neither section; they appear when the lists
  // arrive while the sheet is open, and a category held as text marks its chip.
  void lookupSectionsFollowTheLists() {
    // start() is not used here because it waits for the first loads to settle, while this test has
    // to open the sheet with the categories still on their way.
    stubInventoryListStart(*_server);
    // Registered after the common answers to take their place for this path. The 400 ms keep the
    // category list outstanding while the sheet opens.
    _server->on("POST", kInventoryListPrefix + "categories/search")
        .reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", 3}, {"name", "Rice"}}})}}}})
        .delay(std::chrono::milliseconds(400));
    _server->on("POST", kInventoryListPrefix + "brands/search")
        .reply(200, Json{{"data", Json{{"brands", Json::array()}}}});
    InventoryController controller;
    // Held as text while the server sends the number 3. It is set before init and has to match the
    // chip once the list arrives.
    controller.selectedCategoryId = Id::ofText(QStringLiteral("3"));
    controller.init(_context.get());
    InventoryFilterSheet* sheet = open(controller);
    QVERIFY(sheet);
    QVERIFY(!sheet->findChild<QWidget*>("inventory_filter_section_category"));
    QVERIFY(!sheet->findChild<QWidget*>("inventory_filter_section_brand"));
    // Retries until the delayed answer is in, so the section must appear in the sheet already
    // open, without opening it again.
    QTRY_VERIFY(sheet->findChild<QWidget*>("inventory_filter_section_category"));
    settle();
    QVERIFY(!sheet->findChild<QWidget*>("inventory_filter_section_brand"));
    QVERIFY(selected(sheet, "inventory_filter_category_3"));
    // The arrival of a list must not count as a change of the choices.
    QVERIFY(!canApply(sheet));
    // Lets loads still running finish, so that the check after the dismissal does not see a late
    // request from the start.
    settleInventoryList(controller);

    // Dismissed: the list stays as it was.
    tap(sheet, "inventory_filter_category_all");
    // The route may be deleted while it closes; a QPointer turns null then, where a plain pointer
    // would dangle.
    QPointer<OverlayRoute> route = _window->topRoute();
    _server->clearRequests();
    pressOutside(route);
    QTRY_VERIFY(isClosed(route));
    QTest::qWait(50);
    QVERIFY(_server->requests().isEmpty());
    // "All" was tapped in the sheet, yet the controller still has category 3: the taps change the
    // sheet's working copy, and dismissing drops it.
    QCOMPARE(controller.selectedCategoryId.toText(), QStringLiteral("3"));
  }

  // A list that failed to load says so in its section, and its "Retry" asks for that list alone.
  void failedListSaysItFailedAndRetries() {
    stubInventoryListStart(*_server);
    // Fails the category list alone, so the brand checks below show that one list's failure does
    // not spread to the other.
    _server->on("POST", kInventoryListPrefix + "categories/search").reply(500, Json{{"message", "Catalogue is down"}});
    InventoryController controller;
    controller.init(_context.get());
    QVERIFY(settleInventoryList(controller));
    QTRY_VERIFY(controller.categoriesFailureText().has_value());
    QVERIFY(!controller.brandsFailureText());
    InventoryFilterSheet* sheet = open(controller);
    QVERIFY(sheet);
    auto* failure = sheet->findChild<QLabel*>(QStringLiteral("inventory_filter_category_failure"));
    QVERIFY(failure);
    // The server's "message" is expected after the fixed text.
    QCOMPARE(failure->text(), QStringLiteral("Failed to load categories: Catalogue is down"));
    QVERIFY(sheet->findChild<QAbstractButton*>(QStringLiteral("inventory_filter_brand_4")));

    // Registers the working answers again, so the retry succeeds, and clears the requests after
    // that, so the count below starts at the tap.
    stubInventoryListStart(*_server);
    _server->clearRequests();
    tap(sheet, "inventory_filter_category_retry");
    QTRY_VERIFY(sheet->findChild<QAbstractButton*>(QStringLiteral("inventory_filter_category_3")));
    QVERIFY(!sheet->findChild<QLabel*>(QStringLiteral("inventory_filter_category_failure")));
    QVERIFY(!controller.categoriesFailureText());
    // Exactly one request: the retry reloads neither the brands nor the products.
    QCOMPARE(_server->requests().size(), 1);
    QVERIFY(_server->requests().front().path.endsWith("categories/search"));
  }

  // Apply stages the sort, applies the four filters and sends one reload with both, then closes.
  void applySendsOneReloadWithFiltersAndSort() {
    InventoryController controller;
    start(controller);
    InventoryFilterSheet* sheet = open(controller);
    QVERIFY(sheet);
    // Taken before Apply, because afterwards the route is no longer there to be found through the
    // window.
    QPointer<OverlayRoute> route = _window->topRoute();
    // Picking the key leaves the direction descending, so ascending needs the second tap.
    tap(sheet, "sort_chip_price");
    tap(sheet, "sort_direction_ascending");
    tap(sheet, "inventory_filter_status_0");  // Draft
    tap(sheet, "inventory_filter_availability_OUT_OF_STOCK");
    tap(sheet, "inventory_filter_category_3");
    tap(sheet, "inventory_filter_brand_4");
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    QTRY_VERIFY(isClosed(route));
    QVERIFY(settleInventoryList(controller));
    const QList<Json> loads = inventoryTabLoads(*_server, "products/search");
    // Six choices were tapped, two for the sort and four filters, and they must reach the server
    // in a single load.
    QCOMPARE(loads.size(), 1);
    // The chip's code OUT_OF_STOCK travels as the label "Out of Stock", both at the top level and
    // inside "filters". The ids travel as numbers, and ascending becomes "ASC".
    INVENTORY_COMPARE_JSON(loads.first(), (Json{{"keyword", ""},
                                                {"page", 1},
                                                {"limit", 20},
                                                {"sort_by", "price"},
                                                {"order_by", "ASC"},
                                                {"availability", "Out of Stock"},
                                                {"filters", Json{{"category_id", 3},
                                                                 {"brand_id", 4},
                                                                 {"availability", "Out of Stock"},
                                                                 {"status", "Draft"}}}}));
    QCOMPARE(controller.sortBy(), std::optional<QString>(QStringLiteral("price")));
    QVERIFY(controller.sortAscending());
    QCOMPARE(controller.selectedStatus, std::optional<QString>(QStringLiteral("Draft")));
  }

  // "Clear All" removes the sort and puts the status back to "Active" (not "All"); one reload.
  void clearAllReturnsToActive() {
    InventoryController controller;
    start(controller);
    // Staging sends nothing by itself; the sort goes out with the load that applySheetFilters
    // starts.
    controller.stageSort(false, QStringLiteral("price"));
    // std::nullopt puts the status at "All", so the "Active" found at the end is set by "Clear
    // All" and not left over from the start.
    controller.applySheetFilters(QStringLiteral("IN_STOCK"), Id::ofInteger(4), Id(), std::nullopt);
    QVERIFY(settleInventoryList(controller));
    InventoryFilterSheet* sheet = open(controller);
    QVERIFY(sheet);
    QPointer<OverlayRoute> route = _window->topRoute();
    QVERIFY(selected(sheet, "inventory_filter_status_all"));
    QVERIFY(selected(sheet, "sort_chip_price"));
    QVERIFY(showsClearAll(sheet));
    // The sheet opened with the list's own filters and sort, so "Clear All" shows while there is
    // nothing to apply.
    QVERIFY(!canApply(sheet));
    _server->clearRequests();
    tap(sheet, "inventory_filter_clear_all");
    QTRY_VERIFY(isClosed(route));
    QVERIFY(settleInventoryList(controller));
    const QList<Json> loads = inventoryTabLoads(*_server, "products/search");
    QCOMPARE(loads.size(), 1);
    // Without a staged sort the request falls back to product_name ascending, and "availability"
    // is missing altogether instead of being sent empty.
    INVENTORY_COMPARE_JSON(loads.first(), (Json{{"keyword", ""},
                                                {"page", 1},
                                                {"limit", 20},
                                                {"sort_by", "product_name"},
                                                {"order_by", "ASC"},
                                                {"filters", Json{{"status", "Active"}}}}));
    QCOMPARE(controller.selectedStatus, std::optional<QString>(QStringLiteral("Active")));
    QVERIFY(!controller.sortBy());
    QVERIFY(controller.selectedBrandId.isNone() && !controller.selectedAvailability);
  }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the generated meta-object code would not be compiled with the class.
TAVORO_TEST_MAIN(TstInventoryFilterSheet)
#include "tst_inventory_filter_sheet.moc"
