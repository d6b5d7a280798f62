// The supplies list's phone filter sheet, tapped through on a 390 × 844 window against the fake
// server at store 5: the Apply rule as a table (the sort alone counts), "Clear All" from the
// start, the chip toggles, the lookup sections following the lists (and saying when they failed,
// with "Retry"), and the one reload of Apply and of Clear All.
#include "screens/admin/supplies/widgets/supplies_filter_sheet.h"

#include "supplies_test_env.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/filter_chip.h"
#include "widgets/shared/line_elided_label.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using namespace tavoro;
using namespace tavoro::supplies;
using namespace tavoro::test;

// QTest stores table values in QVariant, so addColumn and QFETCH need this type registered. The
// macro must stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(tavoro::supplies::SuppliesFilterSheet::Choices)

namespace {

// Fills Choices in the order of its fields. Category and brand are both Id, so swapping them
// compiles without a word; check the order when adding a case.
SuppliesFilterSheet::Choices supSheetChoices(std::optional<QString> sortKey, bool ascending, Id category, Id brand,
                                             std::optional<QString> availability, std::optional<QString> status) {
  return {AppSortValue{std::move(sortKey), ascending}, std::move(category), std::move(brand), std::move(availability),
          std::move(status)};
}

}  // namespace

// The tests tap the real sheet while a real controller sends its requests to the fake server. They
// check both sides: what the sheet shows and what reached the server or the controller.
class TstSuppliesFilterSheet : public SuppliesTest {
  Q_OBJECT

 private slots:
  // The controller is made after the environment is up and the user is signed in. It does not load
  // here: each test decides when init is called, since some need an open sheet with no lists yet.
  void init() {
    QVERIFY(startInventoryEnv());
    signInAs(QStringLiteral("admin"));
    _ctrl = std::make_unique<SuppliesController>();
    _context = std::make_unique<QObject>();
  }
  // The order matters: the sheet in the window works on a plain pointer to the controller, so the
  // window goes before it, and the environment goes last.
  void cleanup() {
    _window.reset();
    _ctrl.reset();
    _context.reset();
    stopInventoryEnv();
  }

  // Each row is compared with the same current state: no sort key, nothing chosen, status
  // "Active". Apart from "unchanged", a row differs from it in one respect, so a failure points at
  // one part of the rule.
  void applyRule_data() {
    QTest::addColumn<SuppliesFilterSheet::Choices>("working");
    QTest::addColumn<bool>("canApply");
    // Rows that are not about the status must carry "Active" too, or they would differ from the
    // current state by the status and pass for the wrong reason.
    const std::optional<QString> active = QStringLiteral("Active");
    QTest::newRow("unchanged") << supSheetChoices(std::nullopt, false, Id(), Id(), std::nullopt, active) << false;
    QTest::newRow("the sort alone") << supSheetChoices(QStringLiteral("name"), true, Id(), Id(), std::nullopt, active) << true;
    // Without a key the direction means nothing, so ascending true against false is no change.
    QTest::newRow("the default order's direction") << supSheetChoices(std::nullopt, true, Id(), Id(), std::nullopt, active)
                                                   << false;
    // The optional here does hold a value, an empty string, and must still be treated like
    // nullopt.
    QTest::newRow("a blank key is the default") << supSheetChoices(QString(), false, Id(), Id(), std::nullopt, active) << false;
    QTest::newRow("status") << supSheetChoices(std::nullopt, false, Id(), Id(), std::nullopt, std::nullopt) << true;
    QTest::newRow("availability") << supSheetChoices(std::nullopt, false, Id(), Id(), QStringLiteral("IN_STOCK"), active)
                                  << true;
    QTest::newRow("category") << supSheetChoices(std::nullopt, false, Id::ofInteger(3), Id(), std::nullopt, active) << true;
    QTest::newRow("brand") << supSheetChoices(std::nullopt, false, Id(), Id::ofInteger(4), std::nullopt, active) << true;
  }
  void applyRule() {
    QFETCH(SuppliesFilterSheet::Choices, working);
    QFETCH(bool, canApply);
    const SuppliesFilterSheet::Choices current = supSheetChoices(std::nullopt, false, Id(), Id(), std::nullopt, QStringLiteral("Active"));
    QCOMPARE(SuppliesFilterSheet::canApply(working, current), canApply);
    // With a sort key the direction counts; ids compare by their text.
    const SuppliesFilterSheet::Choices sorted =
        supSheetChoices(QStringLiteral("name"), true, Id::ofInteger(3), Id(), std::nullopt, std::nullopt);
    // Both sides sort by "name" and differ only in direction, descending against ascending, which
    // is enough to apply.
    QVERIFY(SuppliesFilterSheet::canApply(
        supSheetChoices(QStringLiteral("name"), false, Id::ofInteger(3), Id(), std::nullopt, std::nullopt), sorted));
    // The same category once as the number 3 and once as the text "3" must not count as a change.
    QVERIFY(!SuppliesFilterSheet::canApply(
        supSheetChoices(QStringLiteral("name"), true, Id::ofText(QStringLiteral("3")), Id(), std::nullopt, std::nullopt),
        sorted));
  }

  void openingStateAndChips() {
    SuppliesFilterSheet* sheet = startAndOpen();
    QVERIFY(sheet);
    QCOMPARE(sheet->findChild<LineElidedLabel*>(QStringLiteral("supplies_filter_title"))->text(),
             QStringLiteral("Filter Inventory"));
    // "Active" is staged from the start: "Clear All" shows, nothing to apply yet.
    QVERIFY(selected(sheet, QStringLiteral("supplies_filter_status_1")));
    QVERIFY(showsClearAll(sheet));
    QVERIFY(!sheet->applyButton()->isEnabled());
    // The staged status tapped again goes back to "All"; nothing staged hides "Clear All".
    tap(sheet, QStringLiteral("supplies_filter_status_1"));
    QVERIFY(selected(sheet, QStringLiteral("supplies_filter_status_all")));
    QVERIFY(!showsClearAll(sheet));
    // The two buttons use different measures. "Clear All" asks whether anything is staged, and
    // nothing is. Apply compares with the list, which is still on "Active", so going to "All" is a
    // change.
    QVERIFY(sheet->applyButton()->isEnabled());
    // Two taps on the same chip stage the choice and take it back, which leaves "All" selected.
    tap(sheet, QStringLiteral("supplies_filter_availability_LOW_STOCK"));
    tap(sheet, QStringLiteral("supplies_filter_availability_LOW_STOCK"));
    QVERIFY(selected(sheet, QStringLiteral("supplies_filter_availability_all")));
    // A category chip stays chosen when tapped again; its label is the bare name.
    tap(sheet, QStringLiteral("supplies_filter_category_3"));
    tap(sheet, QStringLiteral("supplies_filter_category_3"));
    QVERIFY(selected(sheet, QStringLiteral("supplies_filter_category_3")));
    // Category 8 is the one startAndOpen adds without a name. It still gets a chip, with an empty
    // text and no placeholder.
    QCOMPARE(sheet->findChild<QAbstractButton*>(QStringLiteral("supplies_filter_category_8"))->text(), QString());
    QVERIFY(showsClearAll(sheet));
    // Nothing reaches the list until Apply.
    QVERIFY(_server->requests().isEmpty());
    QCOMPARE(_ctrl->selectedStatus, std::optional<QString>(QStringLiteral("Active")));
  }

  // With both lists empty, startAndOpen opens the sheet without calling init, so this starts from
  // a controller that has loaded nothing.
  void lookupSectionsFollowTheLists() {
    SuppliesTestStubs stubs;
    stubs.categories = Json::array();
    stubs.brands = Json::array();
    SuppliesFilterSheet* sheet = startAndOpen(stubs);
    QVERIFY(sheet);
    QVERIFY(!sheet->findChild<QWidget*>(QStringLiteral("supplies_filter_section_category")));
    QVERIFY(!sheet->findChild<QWidget*>(QStringLiteral("supplies_filter_section_brand")));
    // The lists arrive while the sheet is open.
    _server->on("POST", kSuppliesTestPrefix + "categories/search")
        .reply(200, Json{{"data", Json{{"categories", Json::array({Json{{"id", 3}, {"name", "Baking"}}})}}}});
    // This is the first load, with the sheet already open. Categories now hold one entry and
    // brands are still empty, so just one of the two sections may appear.
    _ctrl->init(_context.get());
    QVERIFY(settleSupplies(*_ctrl));
    QTRY_VERIFY(sheet->findChild<QWidget*>(QStringLiteral("supplies_filter_section_category")));
    QVERIFY(!sheet->findChild<QWidget*>(QStringLiteral("supplies_filter_section_brand")));
  }

  // A category list that failed and a brand list that did not decode are no store without them:
  // each section says so with the failure's text; "Retry" asks again for both, and the chips come.
  void failedListsSayTheyFailedAndRetry() {
    // Collecting starts before any request is sent, or the toasts of the failed loads would be
    // missed.
    collectToasts();
    stubSuppliesListStart(*_server);
    _server->on("POST", kSuppliesTestPrefix + "categories/search").reply(500, Json{{"message", "Catalogue is down"}});
    // The request itself succeeds, but "data" is a string where an object with the list belongs,
    // so the failure comes from decoding and not from the server.
    _server->on("POST", kSuppliesTestPrefix + "brands/search").reply(200, Json{{"data", "brands"}});
    _ctrl->init(_context.get());
    QVERIFY(settleSupplies(*_ctrl));
    QTRY_VERIFY(_ctrl->categoriesError() && _ctrl->brandsError());
    QVERIFY(_toasts.contains(QStringLiteral("Catalogue is down")));
    // The window is opened by hand because startAndOpen would put working answers back in place of
    // the two failing ones.
    _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
    SuppliesFilterSheet* sheet = reopen();
    QVERIFY(sheet);
    auto* categoryText = sheet->findChild<QLabel*>(QStringLiteral("supplies_filter_category_failure"));
    auto* brandText = sheet->findChild<QLabel*>(QStringLiteral("supplies_filter_brand_failure"));
    QVERIFY(categoryText && brandText);
    QCOMPARE(categoryText->text(), QStringLiteral("Failed to load categories: Catalogue is down"));
    // The server sent no message for this failure, so only the prefix is fixed. The next check
    // requires the rest of the line to be the same text that was shown as a toast.
    QVERIFY(brandText->text().startsWith(QStringLiteral("Failed to load brands: ")));
    QVERIFY(_toasts.contains(brandText->text().mid(QStringLiteral("Failed to load brands: ").size())));

    // Puts working answers back for both lists, with category 3 and brand 4 among them. Only the
    // category's "Retry" is tapped, yet both have to come.
    stubSuppliesListStart(*_server);
    _server->clearRequests();
    tap(sheet, QStringLiteral("supplies_filter_category_retry"));
    QTRY_VERIFY(sheet->findChild<QAbstractButton*>(QStringLiteral("supplies_filter_category_3")));
    QTRY_VERIFY(sheet->findChild<QAbstractButton*>(QStringLiteral("supplies_filter_brand_4")));
    settle();
    QVERIFY(!sheet->findChild<QLabel*>(QStringLiteral("supplies_filter_category_failure")));
    QVERIFY(!_ctrl->categoriesError() && !_ctrl->brandsError());
    QStringList asked = suppliesRequestLine(*_server);
    // The two requests may arrive in either order, so they are sorted before the comparison.
    asked.sort();
    QCOMPARE(asked, (QStringList{"POST brands/search", "POST categories/search"}));
  }

  void applySendsOneReload() {
    SuppliesFilterSheet* sheet = startAndOpen();
    QVERIFY(sheet);
    // The sort alone enables Apply, which reloads once with the unchanged filters.
    tap(sheet, QStringLiteral("sort_chip_name"));
    QVERIFY(sheet->applyButton()->isEnabled());
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    QVERIFY(settleSupplies(*_ctrl));
    QTRY_VERIFY(!_window->topRoute());
    // The log was emptied before the sheet opened, so the one load counted here is the one Apply
    // caused.
    QCOMPARE(suppliesListLoads(*_server).size(), 1);
    const Json sorted = suppliesListLoads(*_server).last();
    QCOMPARE(sorted["sort_by"], Json("name"));
    QCOMPARE(sorted["filters"].dump(), std::string(R"({"status":"Active"})"));

    _server->clearRequests();
    // The old sheet closed with its route, so the pointer has to be replaced after each Apply or
    // Clear All.
    sheet = reopen();
    tap(sheet, QStringLiteral("supplies_filter_brand_6"));
    tap(sheet, QStringLiteral("supplies_filter_status_all"));
    tap(sheet, QStringLiteral("supplies_filter_availability_OUT_OF_STOCK"));
    // Three sections were changed, and Apply must send them together in one reload.
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    QVERIFY(settleSupplies(*_ctrl));
    QCOMPARE(suppliesListLoads(*_server).size(), 1);
    QCOMPARE(suppliesListLoads(*_server).last()["filters"].dump(),
             std::string(R"({"availability":"Out of Stock","exclude_status":"Archived"})"));
    // The brand is checked on the controller, as the filters compared above don't contain it.
    QCOMPARE(_ctrl->selectedBrandId.toText(), QStringLiteral("6"));

    // Clear All: no sort, status "Active", one reload.
    _server->clearRequests();
    sheet = reopen();
    QVERIFY(showsClearAll(sheet));
    QTest::mouseClick(sheet->clearAllButton(), Qt::LeftButton);
    QVERIFY(settleSupplies(*_ctrl));
    QTRY_VERIFY(!_window->topRoute());
    QCOMPARE(suppliesListLoads(*_server).size(), 1);
    // Comparing the whole body shows that the earlier sort by "name" is gone: without a key the
    // request falls back to "product_name" ascending. The page is 1 again and the filters hold the
    // status alone.
    QCOMPARE(suppliesListLoads(*_server).last().dump(),
             std::string(R"({"keyword":"","page":1,"limit":20,"sort_by":"product_name","order_by":"ASC","filters":{"status":"Active"}})"));
    QVERIFY(_ctrl->selectedBrandId.isNone());

    // Closing without Apply changes nothing.
    _server->clearRequests();
    sheet = reopen();
    tap(sheet, QStringLiteral("supplies_filter_status_0"));
    // Dismissing the route drops the staged status. The wait after it gives a request that should
    // not be sent time to appear.
    _window->topRoute()->dismiss();
    QTest::qWait(100);
    QVERIFY(_server->requests().isEmpty());
    QCOMPARE(_ctrl->selectedStatus, std::optional<QString>(QStringLiteral("Active")));
  }

 private:
  // Loads the lists, then opens the sheet on a phone-sized window. It returns null when the load
  // doesn't settle, so callers check the result before using it.
  SuppliesFilterSheet* startAndOpen(const SuppliesTestStubs& stubs = {}) {
    SuppliesTestStubs withUnnamed = stubs;
    // The unnamed category is added only to a list that has entries, so a test that asks for no
    // categories really gets none.
    if (!stubs.categories.empty()) withUnnamed.categories.push_back(Json{{"id", 8}});
    stubSuppliesListStart(*_server, withUnnamed);
    if (!stubs.categories.empty() || !stubs.brands.empty()) {
      _ctrl->init(_context.get());
      if (!settleSupplies(*_ctrl)) return nullptr;
      // The category and brand lists have loading flags of their own, so they are waited for
      // separately after the controller has settled.
      QTest::qWaitFor([&] { return !_ctrl->isLoadingCategories() && !_ctrl->isLoadingBrands(); });
    }
    _server->clearRequests();
    _window = std::make_unique<OverlayTestWindow>(QSize(390, 844));
    return reopen();
  }

  // Also used for the first opening. Each call builds a new sheet from the controller's present
  // state, and the result is null when no route is on top.
  SuppliesFilterSheet* reopen() {
    SuppliesFilterSheet::show(_window->window.get(), _ctrl.get());
    settle();
    OverlayRoute* route = _window->topRoute();
    return route ? route->findChild<SuppliesFilterSheet*>() : nullptr;
  }

  // A missing button fails the test, but QVERIFY2 returns from this function alone and the caller
  // carries on with its next line.
  static void tap(SuppliesFilterSheet* sheet, const QString& name) {
    auto* button = sheet->findChild<QAbstractButton*>(name);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }

  // The sheet uses two chip classes, so both are tried. A name that doesn't exist gives false, the
  // same as an unselected chip.
  static bool selected(SuppliesFilterSheet* sheet, const QString& name) {
    auto* button = sheet->findChild<QAbstractButton*>(name);
    if (auto* chip = qobject_cast<FilterChoiceChip*>(button)) return chip->isSelected();
    if (auto* chip = qobject_cast<DotFilterChip*>(button)) return chip->isSelected();
    return false;
  }

  // isVisible is true only when every parent is shown as well, so this works only while the sheet
  // is open.
  static bool showsClearAll(SuppliesFilterSheet* sheet) { return sheet->clearAllButton()->isVisible(); }

  std::unique_ptr<SuppliesController> _ctrl;
  // Handed to the controller's init, and kept until after the controller is gone.
  std::unique_ptr<QObject> _context;
};

TAVORO_TEST_MAIN(TstSuppliesFilterSheet)
#include "tst_supplies_filter_sheet.moc"
