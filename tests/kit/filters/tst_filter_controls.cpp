/*
 * Drives the filter button, the sort button and the active filters bar with mouse clicks inside an
 * overlay test window. A click on a button opens a sheet as the window's top route; its parts are
 * found by object name, tapped and applied, and the test then reads what the callbacks recorded.
 * The tests run under the instant overlay timings that init() sets and cleanup() takes away again.
 */
#include "overlay_test_window.h"

#include "shared/filters/active_filters.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/filters/app_filter_button.h"
#include "widgets/shared/filters/app_filter_sheet.h"
#include "widgets/shared/filters/filter_chip.h"

#include <QAbstractButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QList<AppFilterField> kControlFields{
    {"status", "Status", AppFilterFieldType::select, {"Pending", "Completed"}}};
const QList<AppSortOption> kControlSortOptions{{"name", "Name", "A to Z", "Z to A"}};

// Clicks the middle of the widget, then lets things settle, so a caller can look at the result at
// once. On null the failure is recorded and only this function returns; the calling test goes on.
void press(QWidget* widget) {
  QVERIFY2(widget, "nothing to press");
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
  settle();
}

// Finds a descendant by object name and type; a null route gives null, which press() then reports
// as a failure.
template <typename T>
T* inRoute(OverlayRoute* route, const QString& name) {
  return route ? route->findChild<T*>(name) : nullptr;
}

// What reached the screen's callbacks, in order.
struct ControlCalls {
  // Both callbacks append here, so the sequence between sort and values stays visible, which the
  // two separate lists could not show.
  QStringList order;
  QList<AppFilterValues> values;
  QList<AppSortValue> sorts;
};

}  // namespace

class FilterControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each data row. cleanup() has to drop the override first; otherwise
  // the new one would be constructed before the old one is destroyed.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // What an applied sheet reports: the sort first, then the values, each only when it changed;
  // without `onSortChanged` the sheet has no sort section and nothing about the sort is reported.
  void filterButtonReportsWhatChanged_data() {
    QTest::addColumn<bool>("handlesSort");
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("sort and values") << true << QStringList{"sort_chip_name", "filter_chip_status_0"}
                                     << QStringList{"sort", "values"};
    QTest::newRow("sort only") << true << QStringList{"sort_chip_name"} << QStringList{"sort"};
    QTest::newRow("values only") << true << QStringList{"filter_chip_status_1"} << QStringList{"values"};
    // Clear all resets the preset sort as well, yet only the values arrive, since no sort callback
    // was given.
    QTest::newRow("clear all without a sort section") << false << QStringList{"filter_clear_all"}
                                                      << QStringList{"values"};
  }
  void filterButtonReportsWhatChanged() {
    QFETCH(bool, handlesSort);
    QFETCH(QStringList, taps);
    QFETCH(QStringList, order);
    OverlayTestWindow w(QSize(390, 844));
    ControlCalls calls;
    // A sort is set in the clear-all row: with no sort section the reset sort is not reported.
    const AppSortValue sort = handlesSort ? AppSortValue{} : AppSortValue{"name", false};
    // Starts with status unset where a chip is to be tapped, so the tap is a change, and with
    // Pending where clear all needs something to clear.
    const AppFilterValues values = handlesSort ? AppFilterValues{{"status", std::nullopt}}
                                               : AppFilterValues{{"status", QStringLiteral("Pending")}};
    // Stays empty for the clear-all row; an empty callback is what removes the sort section.
    AppFilterButton::SortChanged onSort;
    if (handlesSort) {
      onSort = [&calls](const AppSortValue& s) {
        calls.order << "sort";
        calls.sorts << s;
      };
    }
    auto* button = new AppFilterButton(
        kControlFields, values,
        [&calls](const AppFilterValues& v) {
          calls.order << "values";
          calls.values << v;
        },
        QColor(), QStringLiteral("Filter Orders"), kControlSortOptions, sort, onSort, w.window.get());
    button->show();
    // With handlesSort neither sort nor status is set, so the button is not active; the clear-all
    // row starts with both set.
    QCOMPARE(button->button()->isActive(), !handlesSort);
    press(button->button());
    // A QPointer turns null if the route is deleted while the sheet closes, so the polling below
    // never holds a dangling pointer.
    QPointer<OverlayRoute> route = w.topRoute();
    QVERIFY(route);
    QCOMPARE(inRoute<QWidget>(route, "sort_section") != nullptr, handlesSort);
    for (const QString& name : taps) press(inRoute<QWidget>(route, name));
    press(inRoute<PrimaryButton>(route, "filter_apply"));
    QTRY_VERIFY(isClosed(route));
    settle();
    QCOMPARE(calls.order, order);
    // value(0) gives a default value on an empty list, so a missing report fails the comparison
    // instead of the index access.
    if (order.contains("sort")) QCOMPARE(calls.sorts.value(0), (AppSortValue{"name", true}));
    if (!handlesSort) QCOMPARE(calls.values.value(0), (AppFilterValues{{"status", std::nullopt}}));
  }

  // Nothing to filter or sort: no button at all; a sort option alone is enough to show it.
  void buttonsRenderOnlyWithSomethingToOffer() {
    OverlayTestWindow w;
    AppFilterButton empty({}, {}, {}, QColor(), QStringLiteral("Filter"), {}, {}, {}, w.window.get());
    QVERIFY(!empty.rendersContent());
    QCOMPARE(empty.maximumSize(), QSize(0, 0));
    AppFilterButton sortOnly({}, {}, {}, QColor(), QStringLiteral("Filter"), kControlSortOptions, {},
                             [](const AppSortValue&) {}, w.window.get());
    QVERIFY(sortOnly.rendersContent());
    AppSortButton noOptions({}, {}, {}, QColor(), QStringLiteral("Sort"), QStringLiteral("Sort"), w.window.get());
    QVERIFY(!noOptions.rendersContent());
    // A sort key of no option still lights the dot, and an empty text is no active filter.
    AppFilterButton dot(kControlFields, {{"status", QString()}}, {}, QColor(), QStringLiteral("Filter"),
                        kControlSortOptions, AppSortValue{"total", true}, {}, w.window.get());
    QVERIFY(dot.button()->isActive());
    // With the sort gone only the empty status text is left, and the dot goes out: this is what
    // shows that an empty text does not count.
    dot.setSort({});
    QVERIFY(!dot.button()->isActive());
  }

  // The sort button's sheet holds only the sort; an unchanged sort reports nothing.
  void sortButtonReportsAChangedSort() {
    OverlayTestWindow w(QSize(1366, 768));
    QList<AppSortValue> reported;
    AppSortButton button(kControlSortOptions, AppSortValue{"name", true},
                         [&reported](const AppSortValue& v) { reported << v; }, QColor(), QStringLiteral("Sort"),
                         QStringLiteral("Sort"), w.window.get());
    button.show();
    QVERIFY(button.button()->isActive());
    press(button.button());
    QPointer<OverlayRoute> route = w.topRoute();
    QVERIFY(inRoute<QWidget>(route, "sort_section"));
    QVERIFY(inRoute<QWidget>(route, "filter_clear_all")->isVisible());
    press(inRoute<QWidget>(route, "sort_direction_descending"));
    press(inRoute<QWidget>(route, "sort_direction_ascending"));
    // Descending and back to ascending equals the sort the sheet opened with, so Apply is not
    // clickable; one more tap on descending makes it a change again.
    QVERIFY(!inRoute<PrimaryButton>(route, "filter_apply")->isClickable());
    press(inRoute<QWidget>(route, "sort_direction_descending"));
    press(inRoute<PrimaryButton>(route, "filter_apply"));
    QTRY_COMPARE(reported.size(), 1);
    QCOMPARE(reported[0], (AppSortValue{"name", false}));
  }

  // The bar: nothing without chips (even with a clear action), no "Clear" without one, remove
  // marks only on chips that can be removed.
  void activeFiltersBarShowsChipsAndClear() {
    OverlayTestWindow w;
    int cleared = 0;
    ActiveFiltersBar bar({}, [&cleared] { ++cleared; }, false, w.window.get());
    bar.show();
    settle();
    QCOMPARE(bar.height(), 0);

    // The hidden key belongs to no field: it gets no chip but has to come through the removal
    // below untouched.
    AppFilterValues values{{"status", QStringLiteral("Pending")}, {"hidden", QStringLiteral("yes")}};
    QList<AppFilterValues> changed;
    int sortRemoved = 0;
    QList<ActiveFilter> chips = activeSortChips([&sortRemoved] { ++sortRemoved; }, kControlSortOptions,
                                                AppSortValue{"name", false});
    // No onRemove, so this chip gets no remove mark.
    chips += ActiveFilter{QStringLiteral("Mar 1 - Mar 7, 2024"), {}};
    chips += activeFilterChips(kControlFields, [&changed](const AppFilterValues& v) { changed << v; }, values);
    bar.setFilters(chips);
    settle();
    QVERIFY(bar.height() > 0);
    QCOMPARE(bar.chipViews().size(), 3);
    QCOMPARE(bar.chipViews()[0]->label(), QStringLiteral("Sorted: Name · Z to A"));
    QCOMPARE(bar.chipViews()[2]->label(), QStringLiteral("Status: Pending"));
    QVERIFY(!bar.chipViews()[1]->removeMark());
    QVERIFY(bar.clearLink()->isVisible());

    press(bar.chipViews()[2]->removeMark());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0], (AppFilterValues{{"status", std::nullopt}, {"hidden", QStringLiteral("yes")}}));
    // The reported values were not fed back into the bar, so the chips and their indexes are still
    // the same.
    press(bar.chipViews()[0]->removeMark());
    QCOMPARE(sortRemoved, 1);
    press(bar.clearLink());
    QCOMPARE(cleared, 1);

    bar.setOnClearAll({});
    settle();
    QVERIFY(!bar.clearLink()->isVisible());
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(FilterControlsTest)
#include "tst_filter_controls.moc"
