/*
 * Drives the filter and sort sheet the way a user would: a test opens it over a real window, finds
 * its controls by object name, clicks them and reads what the awaited call hands back. openSheet()
 * starts the coroutine and fills an OpenSheet, whose route gives access to the controls while the
 * sheet is up and whose outcome holds the answer once it has closed. The tap helpers let the event
 * loop settle after a click, so the next check sees its effect. Overlay timings are replaced for
 * the length of a test.
 */
#include "overlay_test_window.h"

#include "await_task.h"
#include "shared/filters/active_filters.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/app_filter_sheet.h"
#include "widgets/shared/filters/filter_chip.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// With four options the field is shown as chips, numbered by position: filter_chip_status_0 is
// "Pending" and filter_chip_status_2 is "Completed". Reordering the list changes what the tests
// click.
const QList<AppFilterField> kSheetStatusFields{
    {"status", "Status", AppFilterFieldType::select, {"Pending", "In Progress", "Completed", "Cancelled"}}};
// After the key and the caption come the ascending and then the descending direction text. For
// created_at, descending therefore reads "Newest first".
const QList<AppSortOption> kSheetSortOptions{{"customer_name", "Customer", "A to Z", "Z to A"},
                                             {"created_at", "Date", "Oldest first", "Newest first"}};

// Pads three names up to 17 options. The loop starts at 3, so it adds "Method 3" to "Method 16",
// none of which contains "cash" or "cheque", the texts the search test types.
QStringList paymentMethods() {
  QStringList options{"Cash on delivery", "Card", "GCash"};
  for (int i = options.size(); i < 17; ++i) options << QStringLiteral("Method %1").arg(i);
  return options;
}

// captureTask() gets the address of outcome, so an OpenSheet has to stay where it is until
// outcome.finished is set.
struct OpenSheet {
  TaskOutcome<std::optional<AppFilterResult>> outcome;
  QCoro::Task<> runner;
  // Becomes null by itself when the route is destroyed, so find() does not follow a dangling
  // pointer after the sheet has closed.
  QPointer<OverlayRoute> route;

  template <typename T>
  T* find(const QString& name) const {
    // Null means either that no child has this type and name or that the route is gone. Tests that
    // check for a missing control rely on the first meaning, so the route has to be open at that
    // point.
    return route ? route->findChild<T*>(name) : nullptr;
  }
  FilterChoiceChip* chip(const QString& name) const { return find<FilterChoiceChip>(name); }
  PrimaryButton* apply() const { return find<PrimaryButton>(QStringLiteral("filter_apply")); }
  QWidget* clearAll() const { return find<QWidget>(QStringLiteral("filter_clear_all")); }
};

void openSheet(OpenSheet& sheet, OverlayTestWindow& w, QList<AppFilterField> fields, AppSortValue sort,
               QList<AppSortOption> sortOptions, AppFilterValues values) {
  sheet.runner = captureTask(AppFilters::showWithSort(w.window.get(), std::move(fields), std::move(sort),
                                                      std::move(sortOptions), QStringLiteral("Filter Orders"),
                                                      std::move(values)),
                             &sheet.outcome);
  // The call has to reach the point where its overlay is on screen before topRoute() can return
  // it. If nothing opened, the controls looked up later come back null.
  settle();
  sheet.route = w.topRoute();
}

void tap(QWidget* widget) {
  // A failed QVERIFY2 returns from this helper, not from the test that called it. The test is
  // marked as failed but carries on with its next line.
  QVERIFY2(widget, "nothing to tap");
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
  settle();
}

// Clicks the row of a painted list whose automation id is `id`.
void tapRow(QListView* list, const QString& id) {
  QVERIFY(list);
  for (int row = 0; row < list->model()->rowCount(); ++row) {
    const QModelIndex index = list->model()->index(row, 0);
    // Rows are matched by id and not by position, because typing in the search box changes which
    // rows the model holds.
    if (index.data(ListRoles::automationId).toString() == id) {
      // The row is scrolled into view first, since the rectangle of a row outside the visible part
      // would give a click position outside the viewport. The click goes to the viewport because
      // that is the widget in which an item view receives mouse events.
      list->scrollTo(index);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
      settle();
      return;
    }
  }
  QFAIL(qPrintable(QStringLiteral("no row %1").arg(id)));
}

// Reads the display text from the model in row order, including rows that are scrolled out of
// view.
QStringList rowCaptions(QListView* list) {
  QStringList captions;
  for (int row = 0; row < list->model()->rowCount(); ++row) captions << list->model()->index(row, 0).data().toString();
  return captions;
}

}  // namespace

class FilterSheetTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init() and cleanup() around each data row as well as each plain test, so the
  // override is built afresh every time and cleanup() also drops it after a failed check.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // The dialog at desktop size, the sheet at phone size; choosing "Pending" and applying hands
  // back the values once, and they read "Status: Pending" as a chip.
  void applyHandsBackTheChoice_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("desktop dialog") << QSize(1366, 768) << true;
    QTest::newRow("phone sheet") << QSize(390, 844) << false;
  }
  void applyHandsBackTheChoice() {
    QFETCH(QSize, window);
    QFETCH(bool, dialog);
    OverlayTestWindow w(window);
    OpenSheet sheet;
    // The status key is present but holds no value, which counts as "All". That is why the sheet
    // opens with the "all" chip selected and nothing to apply.
    openSheet(sheet, w, kSheetStatusFields, {}, kSheetSortOptions, AppFilterValues{{"status", std::nullopt}});
    QVERIFY(sheet.route);
    // The two object names exclude each other: exactly one must be found, depending on the window
    // size.
    QCOMPARE(sheet.find<QWidget>(QStringLiteral("filter_dialog")) != nullptr, dialog);
    QCOMPARE(sheet.find<QWidget>(QStringLiteral("filter_sheet")) != nullptr, !dialog);
    // The dialog has a width of its own, 480 in a 1366 wide window, while the sheet spans the full
    // 390 of the phone window.
    if (dialog) QCOMPARE(sheet.route->content()->width(), 480);
    if (!dialog) QCOMPARE(sheet.route->content()->width(), 390);
    QVERIFY(sheet.route->content()->geometry().bottom() <= window.height());

    // Nothing differs from the opening values yet, so there is nothing to apply and nothing to
    // clear.
    QVERIFY(!sheet.apply()->isClickable());
    QVERIFY(!sheet.clearAll()->isVisible());
    QVERIFY(sheet.chip("filter_chip_status_all")->isSelected());
    tap(sheet.chip("filter_chip_status_0"));
    QVERIFY(sheet.chip("filter_chip_status_0")->isSelected());
    QVERIFY(!sheet.chip("filter_chip_status_all")->isSelected());
    QVERIFY(sheet.clearAll()->isVisible());
    QVERIFY(sheet.apply()->isClickable());
    tap(sheet.apply());
    QTRY_VERIFY(sheet.outcome.finished);
    // There are two layers here: outcome.value holds what the task returned, and that is itself an
    // optional which is empty when the sheet was dismissed.
    const std::optional<AppFilterResult> result = *sheet.outcome.value;
    QVERIFY(result);
    QCOMPARE(result->values, (AppFilterValues{{"status", QStringLiteral("Pending")}}));
    QCOMPARE(result->sort, AppSortValue{});
    const QList<ActiveFilter> chips = activeFilterChips(kSheetStatusFields, {}, result->values);
    QCOMPARE(chips.size(), 1);
    QCOMPARE(chips[0].label, QStringLiteral("Status: Pending"));
    QVERIFY(isClosed(sheet.route));
  }

  // A second tap on the chosen chip turns the filter off, and with it the apply button (the sheet
  // opened with the filter off); closing without applying gives none whatever was chosen.
  void secondTapSwitchesOffAndDismissGivesNone_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("how");
    QTest::newRow("dialog barrier") << QSize(1366, 768) << "outside";
    QTest::newRow("dialog escape") << QSize(1366, 768) << "escape";
    QTest::newRow("sheet barrier") << QSize(390, 844) << "outside";
  }
  void secondTapSwitchesOffAndDismissGivesNone() {
    QFETCH(QSize, window);
    QFETCH(QString, how);
    OverlayTestWindow w(window);
    OpenSheet sheet;
    // Opened without sort options, which is why no sort_section may exist further down, and
    // without a status key at all, which must behave like the key holding none.
    openSheet(sheet, w, kSheetStatusFields, {}, {}, {});
    tap(sheet.chip("filter_chip_status_2"));
    QVERIFY(sheet.apply()->isClickable());
    tap(sheet.chip("filter_chip_status_2"));
    QVERIFY(sheet.chip("filter_chip_status_all")->isSelected());
    QVERIFY(!sheet.apply()->isClickable());
    QVERIFY(!sheet.find<QWidget>(QStringLiteral("sort_section")));
    // A choice is made again before closing, so that the empty result below proves that dismissing
    // drops a pending choice.
    tap(sheet.chip("filter_chip_status_1"));
    if (how == "outside") {
      pressOutside(sheet.route);
    } else {
      QTest::keyClick(sheet.route, Qt::Key_Escape);
      settle();
    }
    QTRY_VERIFY(sheet.outcome.finished);
    QCOMPARE(*sheet.outcome.value, std::optional<AppFilterResult>());
  }

  // 17 options become a searchable list: search by the lower-cased text, "No matches" without the
  // all row, and a selected row stays selected when tapped again.
  void longOptionListIsSearchable() {
    OverlayTestWindow w(QSize(390, 844));
    OpenSheet sheet;
    const QList<AppFilterField> fields{{"payment", "Payment Method", AppFilterFieldType::select, paymentMethods()}};
    openSheet(sheet, w, fields, {}, {}, {});
    // No "all" chip exists because a field with this many options is built as a search box and a
    // list.
    QVERIFY(!sheet.chip("filter_chip_payment_all"));
    auto* input = sheet.find<QLineEdit>(QStringLiteral("filter_search_payment_input"));
    auto* list = sheet.find<QListView>(QStringLiteral("filter_list_payment"));
    QVERIFY(input && list);
    QCOMPARE(input->placeholderText(), QStringLiteral("Search payment method..."));
    // 17 options plus the "All" row.
    QCOMPARE(list->model()->rowCount(), 18);
    // 18 rows are kept within a height of 240, so the list scrolls instead of stretching the
    // sheet.
    QVERIFY(list->height() <= 240);

    QTest::keyClicks(input, QStringLiteral("CASH"));
    settle();
    // "CASH" is found without regard to case and anywhere in the text: "GCash" matches at its end
    // and "Card" drops out. "All" remains as long as something matches.
    QCOMPARE(rowCaptions(list), (QStringList{"All", "Cash on delivery", "GCash"}));
    tapRow(list, QStringLiteral("filter_row_payment_2"));
    QCOMPARE(sheet.route->findChild<AppFilterSheetBody*>()->state().value("payment"), FilterValue("GCash"));
    // Unlike a chip, a list row does not switch off on a second tap; going back to no filter is
    // what the "All" row is for.
    tapRow(list, QStringLiteral("filter_row_payment_2"));
    QCOMPARE(sheet.route->findChild<AppFilterSheetBody*>()->state().value("payment"), FilterValue("GCash"));

    // keyClicks() types into the text already there, so without clearing the search would read
    // "CASHcheque".
    input->clear();
    QTest::keyClicks(input, QStringLiteral("cheque"));
    settle();
    QVERIFY(sheet.find<QLabel>(QStringLiteral("filter_no_matches_payment"))->isVisible());
    QVERIFY(!list->isVisible());
    // The chosen row is hidden by the search at this point, yet the selection still counts and is
    // handed back.
    tap(sheet.apply());
    QTRY_VERIFY(sheet.outcome.finished);
    QCOMPARE(sheet.outcome.value->value().values.value("payment"), FilterValue("GCash"));
  }

  // "Clear All" sets the fields' keys to none and the sort to the default, keeps other keys, and
  // stays shown while a key outside the fields still holds a value.
  void clearAllKeepsKeysAndOutsideValues() {
    OverlayTestWindow w(QSize(1366, 768));
    OpenSheet sheet;
    // The second part of the sort value is the ascending flag, so false selects "Newest first".
    // "hidden" belongs to no field of the sheet and has to travel through untouched.
    openSheet(sheet, w, kSheetStatusFields, AppSortValue{"created_at", false}, kSheetSortOptions,
              AppFilterValues{{"hidden", QStringLiteral("yes")}, {"status", QStringLiteral("Completed")}});
    QVERIFY(sheet.clearAll()->isVisible());
    QVERIFY(sheet.chip("sort_chip_created_at")->isSelected());
    QCOMPARE(sheet.chip("sort_direction_descending")->text(), QStringLiteral("Newest first"));
    QVERIFY(sheet.chip("sort_direction_descending")->isSelected());
    tap(sheet.clearAll());
    QVERIFY(sheet.clearAll()->isVisible());
    QVERIFY(sheet.chip("sort_chip_default")->isSelected());
    QVERIFY(!sheet.chip("sort_direction_descending")->isVisible());
    QVERIFY(sheet.chip("filter_chip_status_all")->isSelected());
    tap(sheet.apply());
    QTRY_VERIFY(sheet.outcome.finished);
    const AppFilterResult result = sheet.outcome.value->value();
    // The cleared status key stays in the map with no value instead of being removed, so the
    // caller can tell which filter was reset.
    QCOMPARE(result.values, (AppFilterValues{{"hidden", QStringLiteral("yes")}, {"status", std::nullopt}}));
    QCOMPARE(result.sort, AppSortValue{});
  }

  // The sort section alone: a key of no option selects no chip; choosing an option shows its
  // directions, and the direction chips report the direction.
  void sortSectionChipsAndDirections() {
    OverlayTestWindow w(QSize(390, 844));
    OpenSheet sheet;
    // "total" names neither sort option, so no chip is selected and the direction chips exist but
    // stay hidden.
    openSheet(sheet, w, {}, AppSortValue{"total", true}, kSheetSortOptions, {});
    QVERIFY(!sheet.chip("sort_chip_default")->isSelected());
    QVERIFY(!sheet.chip("sort_chip_customer_name")->isSelected());
    QVERIFY(!sheet.chip("sort_direction_ascending")->isVisible());
    // The pattern is limited to chips and search boxes, because filter_apply and filter_clear_all
    // share the filter_ prefix and are not field controls.
    QVERIFY(sheet.route->findChildren<QWidget*>(QRegularExpression("^filter_(chip|search)_")).isEmpty());
    tap(sheet.chip("sort_chip_customer_name"));
    QVERIFY(sheet.chip("sort_direction_ascending")->isVisible());
    QCOMPARE(sheet.chip("sort_direction_ascending")->text(), QStringLiteral("A to Z"));
    QCOMPARE(sheet.chip("sort_direction_ascending")->iconKind(), AppIcon::arrowUpward);
    QVERIFY(sheet.chip("sort_direction_ascending")->isSelected());
    tap(sheet.chip("sort_direction_descending"));
    QVERIFY(sheet.chip("sort_direction_descending")->isSelected());
    tap(sheet.apply());
    QTRY_VERIFY(sheet.outcome.finished);
    QCOMPARE(sheet.outcome.value->value().sort, (AppSortValue{"customer_name", false}));
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(FilterSheetTest)
#include "tst_filter_sheet.moc"
