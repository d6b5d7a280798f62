/*
 * Drives a DatatableToolbar, and the select and date controls of its filter popover, with real key
 * and mouse events in a shown window. ToolbarHarness plays the owner: it hands the toolbar its
 * options, records the callbacks, and passes changed options in again through rebuild(). Filter
 * edits go from a control into the toolbar's draft and reach the owner on Apply, so tests compare
 * the draft with the recorded reports. Clicks are followed by toolbarSettle(), because panels
 * open, close and re-sync through the event loop.
 */
#include "app/config/timings.h"
#include "test_registry.h"
#include "widgets/desktop/datatable/datatable_date_filter_field.h"
#include "widgets/desktop/datatable/datatable_filter_popover.h"
#include "widgets/desktop/datatable/datatable_filter_trigger.h"
#include "widgets/desktop/datatable/datatable_search_select.h"
#include "widgets/desktop/datatable/datatable_toolbar.h"
#include "widgets/shared/anchored_popover.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/filters/active_filters_bar.h"
#include "widgets/shared/overlay_host.h"

#include "widgets/shared/forms/date_picker_calendar.h"

#include <QAction>
#include <algorithm>
#include <QToolButton>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace tavoro;

namespace {

// One select and one date field. Keys outside this list, such as the "branch" used below, belong
// to no field and show what normalising drops.
const QList<AppFilterField> kToolbarFields{
    {"status", "Status", AppFilterFieldType::select, {"Active", "Pending", "Open"}},
    {"since", "Since", AppFilterFieldType::date, {}},
};

// Runs three short rounds of the event loop, since work done in one round can post more for the
// next. It suits motions set to zero; it is far too short to wait for the search debounce.
void toolbarSettle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QTest::qWait(1);
  }
}

void clickCentre(QWidget* w) {
  // On a null widget QVERIFY records the failure and returns from this helper only; the calling
  // test goes on to its next line.
  QVERIFY(w);
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
  toolbarSettle();
}

// A press in the window's corner, far from any panel: lands on the outside layer.
void clickOutside(QWidget* window) {
  // childAt finds the topmost child at the point, which is the outside layer while a panel is
  // open. With no child there it returns null and the window takes the click. In a 1366 x 768
  // window the point is (1361, 763).
  QWidget* target = window->childAt(window->width() - 5, window->height() - 5);
  if (!target) target = window;
  const QPoint local = target->mapFrom(window, QPoint(window->width() - 5, window->height() - 5));
  QTest::mouseClick(target, Qt::LeftButton, {}, local);
  toolbarSettle();
}

// A window holding a toolbar whose owner applies what it reports, as a list screen does.
struct ToolbarHarness {
  // Owns the toolbar and the chips bar through Qt parenting; the raw pointer below is valid as
  // long as this window lives.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  DatatableToolbar* toolbar = nullptr;
  DatatableToolbarOptions options;
  QStringList changed, submitted;
  int cleared = 0;
  QList<AppFilterValues> reported;

  // The callbacks capture this, so the harness must not be moved. They only record: a reported map
  // does not flow back into options.filterValues, so the applied values stay as they were until a
  // test changes them and calls rebuild().
  explicit ToolbarHarness(AppFilterValues applied = {}, QSize size = {1366, 768}) {
    options.filterFields = kToolbarFields;
    options.filterValues = std::move(applied);
    options.onSearchChanged = [this](const QString& t) { changed << t; };
    options.onSearchSubmitted = [this](const QString& t) { submitted << t; };
    options.onSearchCleared = [this] { ++cleared; };
    options.onFilterValuesChanged = [this](const AppFilterValues& v) { reported << v; };
    // Does nothing when called, but it has to be set: without this callback the toolbar shows no
    // chips, as chipsAndHighlight checks.
    options.onClearFilters = [] {};
    auto* column = new QVBoxLayout(window.get());
    toolbar = new DatatableToolbar(options, window.get());
    column->addWidget(toolbar);
    // The chips bar is a widget apart from the toolbar, so the owner has to place it; the layout
    // makes it a child of the window.
    column->addWidget(toolbar->chipsBar());
    column->addStretch(1);
    window->resize(size);
    window->show();
    // Clicks and geometry checks need a window that is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  // Edits to options take effect through this call, as when a screen rebuilds with new state.
  void rebuild() { toolbar->setOptions(options); }
  // Null while the popover is closed, or if the "status" control is of another type. Tests fetch
  // it after opening the popover.
  DatatableSearchSelect* statusSelect() const {
    return toolbar->popover() ? qobject_cast<DatatableSearchSelect*>(toolbar->popover()->control("status")) : nullptr;
  }
  // Needs an open popover. Opens the option list, then clicks the row whose whole text matches;
  // the edit stays in the draft.
  void pickStatus(const QString& text) {
    DatatableSearchSelect* select = statusSelect();
    QVERIFY(select);
    clickCentre(select->box());
    QVERIFY(select->list());
    const auto items = select->list()->findItems(text, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QListWidget* list = select->list();
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
    toolbarSettle();
  }
};

// Starts from the current timings and removes just the two panel motions; the search debounce is
// unchanged. Tests install it with a TimingsOverride before they build any widget.
Timings quickToolbar() {
  Timings t = timings();
  t.datatableFilterPopoverMotion = Milliseconds(0);
  t.datatableFilterPanelMotion = Milliseconds(0);
  return t;
}

}  // namespace

// Each test builds its own window, so no state passes from one to the next. Tests that wait for
// the standard debounce leave the timings alone.
class DatatableToolbarTest : public QObject {
  Q_OBJECT

 private slots:
  // "a", 300 ms, "b": one report of "ab", 400 ms after the "b".
  void debounceReportsTheLastTextOnce() {
    ToolbarHarness h;
    QLineEdit* box = h.toolbar->searchInput();
    box->setFocus();
    QTest::keyClicks(box, "a");
    QTest::qWait(300);
    QVERIFY(h.changed.isEmpty());
    QTest::keyClicks(box, "b");
    // Now 600 ms after the "a" but 300 ms after the "b". A timer that was not restarted by the
    // second key would have fired at 400 ms and failed the next check.
    QTest::qWait(300);
    QVERIFY(h.changed.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(h.changed, QStringList{"ab"}, 400);
    // Longer than one full debounce, so a second report would have arrived by the end of it.
    QTest::qWait(450);
    QCOMPARE(h.changed, QStringList{"ab"});
  }

  // Enter and the clear mark cancel a pending report; the toolbar never empties the box.
  void enterAndClearCancelThePendingReport_data() {
    QTest::addColumn<bool>("viaEnter");
    QTest::newRow("Enter") << true;
    QTest::newRow("clear") << false;
  }
  void enterAndClearCancelThePendingReport() {
    QFETCH(bool, viaEnter);
    Timings t = timings();
    // A short debounce keeps the test quick: the 200 ms wait at the end covers it more than three
    // times, so a report that was not cancelled would show up.
    t.datatableSearchDebounce = Milliseconds(60);
    TimingsOverride quick(t);
    ToolbarHarness h;
    QLineEdit* box = h.toolbar->searchInput();
    box->setFocus();
    QTest::keyClicks(box, "ab");
    if (viaEnter) {
      QTest::keyClick(box, Qt::Key_Return);
      QCOMPARE(h.submitted, QStringList{"ab"});
    } else {
      QVERIFY(h.toolbar->showsClear());
      h.toolbar->clearAction()->trigger();
      QCOMPARE(h.cleared, 1);
      // The toolbar just reports the clear; emptying the box is left to the owner.
      QCOMPARE(box->text(), QStringLiteral("ab"));
    }
    QTest::qWait(200);
    QVERIFY(h.changed.isEmpty());
  }

  // The owner's "has search text" keeps the clear mark with an empty box; a programmatic clear by
  // the owner reports nothing.
  void clearMarkFollowsTheOwner() {
    ToolbarHarness h;
    QVERIFY(!h.toolbar->showsClear());
    h.options.hasSearchText = true;
    h.rebuild();
    QVERIFY(h.toolbar->showsClear());
    // Text set by code makes QLineEdit emit textChanged but not textEdited, which is the
    // difference between the owner's change and typing. The wait then outlasts the debounce.
    h.toolbar->searchInput()->setText("x");
    h.toolbar->searchInput()->clear();
    QTest::qWait(450);
    QVERIFY(h.changed.isEmpty());
  }

  // The popover: 44 below the button's top-left corner, left edges aligned, W − 48 in 320…720;
  // shifted left where it would reach past the window's right edge, to keep the popover margin.
  void popoverPlacementAndWidth_data() {
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<int>("indent");
    QTest::addColumn<int>("width");
    QTest::newRow("1366 wide") << 1366 << 0 << 720;
    QTest::newRow("600 wide") << 600 << 0 << 552;
    // The button starts at 900 or further right, and 900 + 720 = 1620 is past 1366, so this row
    // forces the shift to the left.
    QTest::newRow("1366 wide, button far right") << 1366 << 900 << 720;
  }
  void popoverPlacementAndWidth() {
    QFETCH(int, windowWidth);
    QFETCH(int, indent);
    QFETCH(int, width);
    TimingsOverride quick(quickToolbar());
    ToolbarHarness h({}, QSize(windowWidth, 700));
    // The left margin pushes the toolbar, and the button with it, to the right. The layout must
    // settle before the click, as the popover is placed from the button's position.
    h.window->layout()->setContentsMargins(indent, 0, 0, 0);
    toolbarSettle();
    clickCentre(h.toolbar->filterButton());
    QVERIFY(h.toolbar->isPopoverOpen());
    QWidget* item = h.toolbar->popoverItem();
    QVERIFY(item);
    OverlayHost* host = OverlayHost::find(h.window.get());
    // The popover item's geometry is relative to the overlay host, so the button's corner is
    // mapped into the same coordinates.
    const QPoint button = host->mapFromGlobal(h.toolbar->filterButton()->mapToGlobal(QPoint(0, 0)));
    const int right = windowWidth - AnchoredPopover::edgeMargin;
    QCOMPARE(item->geometry().top(), button.y() + 44);
    // The inner min pulls the panel back from the right edge; the outer max wins if that would
    // take it past the left margin.
    QCOMPARE(item->geometry().left(), std::max(AnchoredPopover::edgeMargin, std::min(button.x(), right - width)));
    // QRect::right() is left + width - 1, hence the + 1: a panel at 100 with width 50 has right()
    // 149 and ends at 150.
    if (indent > 0) QCOMPARE(item->geometry().right() + 1, right);  // it did reach past the edge
    QVERIFY(item->geometry().right() < windowWidth);
    QCOMPARE(item->width(), width);
    QVERIFY(h.toolbar->filterButton()->isActive());
    QVERIFY(h.toolbar->popover()->applyButton()->hasAction());
  }

  // Staging: Apply without edits reports the normalised applied map; an edit reaches the owner only
  // through Apply; a close outside reports nothing and reopening starts from the applied values.
  void draftIsStagedUntilApply() {
    TimingsOverride quick(quickToolbar());
    ToolbarHarness h({{"status", QStringLiteral("Active")}, {"branch", QStringLiteral("North")}});
    clickCentre(h.toolbar->filterButton());
    clickCentre(h.toolbar->popover()->applyButton());
    QCOMPARE(h.reported.size(), 1);
    // "branch" has no field and is dropped; "since" was missing and comes back as none.
    QCOMPARE(h.reported.last(), (AppFilterValues{{"status", QStringLiteral("Active")}, {"since", std::nullopt}}));
    QVERIFY(!h.toolbar->isPopoverOpen());

    clickCentre(h.toolbar->filterButton());
    h.pickStatus("Pending");
    QCOMPARE(h.toolbar->draft()->value("status"), FilterValue(QStringLiteral("Pending")));
    QVERIFY(h.toolbar->isPopoverOpen());
    clickOutside(h.window.get());
    QVERIFY(!h.toolbar->isPopoverOpen());
    QCOMPARE(h.reported.size(), 1);

    clickCentre(h.toolbar->filterButton());
    // The harness did not change the applied values, so the reopened draft shows "Active" again
    // and the abandoned "Pending" is gone.
    QCOMPARE(h.toolbar->draft()->value("status"), FilterValue(QStringLiteral("Active")));
    h.pickStatus("All");
    clickCentre(h.toolbar->popover()->applyButton());
    QCOMPARE(h.reported.size(), 2);
    QCOMPARE(h.reported.last().value("status"), FilterValue());
    // value() gives an empty FilterValue for a missing key too, so this line is what proves that
    // "All" keeps the key and sets it to none.
    QVERIFY(h.reported.last().contains("status"));
  }

  // With the option list open, an outside press closes only the list; a second closes the popover.
  void outsidePressClosesTheInnermostPanel() {
    TimingsOverride quick(quickToolbar());
    ToolbarHarness h;
    clickCentre(h.toolbar->filterButton());
    // Stays usable after the first outside click because that click leaves the popover, which
    // holds the control, open.
    DatatableSearchSelect* select = h.statusSelect();
    clickCentre(select->box());
    QVERIFY(select->isOpen());
    clickOutside(h.window.get());
    QVERIFY(!select->isOpen());
    QVERIFY(h.toolbar->isPopoverOpen());
    clickOutside(h.window.get());
    QVERIFY(!h.toolbar->isPopoverOpen());
    QVERIFY(h.reported.isEmpty());
  }

  // A rebuild while open (the list finished loading) keeps the user's edits when the applied values
  // did not change, and takes the new applied values after the frame when they did.
  void rebuildResyncsOnlyOnChangedAppliedValues() {
    TimingsOverride quick(quickToolbar());
    ToolbarHarness h({{"status", QStringLiteral("Active")}});
    clickCentre(h.toolbar->filterButton());
    h.pickStatus("Pending");
    h.rebuild();
    toolbarSettle();
    QCOMPARE(h.toolbar->draft()->value("status"), FilterValue(QStringLiteral("Pending")));

    h.options.filterValues = {{"status", QStringLiteral("Open")}};
    h.rebuild();
    // Checked before the event loop runs: setOptions does not replace the draft at once. The
    // change shows after toolbarSettle().
    QCOMPARE(h.toolbar->draft()->value("status"), FilterValue(QStringLiteral("Pending")));
    toolbarSettle();
    QCOMPARE(h.toolbar->draft()->value("status"), FilterValue(QStringLiteral("Open")));
    // The control is looked up again, not kept from before the rebuild, and its text must follow
    // the new draft.
    QCOMPARE(h.statusSelect()->box()->text(), QStringLiteral("Open"));
  }

  // The button opens nothing without a change callback.
  void noChangeCallbackNoPopover() {
    TimingsOverride quick(quickToolbar());
    ToolbarHarness h;
    h.options.onFilterValuesChanged = {};
    // The toolbar was built with the callback, so this also checks that taking it away later has
    // effect.
    h.rebuild();
    clickCentre(h.toolbar->filterButton());
    QVERIFY(!h.toolbar->isPopoverOpen());
  }

  // Chips: extras first, then set filters; none without `onClearFilters`; an empty text is off
  // (no chip, no highlight); removing a chip reports the applied map with that key off.
  void chipsAndHighlight() {
    ToolbarHarness h({{"status", QStringLiteral("Active")}, {"since", QString()}});
    h.options.extraActiveFilters = {{QStringLiteral("Date: Today"), {}}};
    h.rebuild();
    ActiveFiltersBar* bar = h.toolbar->chipsBar();
    QVERIFY(bar->isVisible());
    QStringList labels;
    for (auto* chip : bar->chipViews()) labels << chip->label();
    QCOMPARE(labels, (QStringList{"Date: Today", "Status: Active"}));
    QVERIFY(h.toolbar->filterButton()->isActive());
    // Index 1 is the status chip, as the extra chip comes first.
    clickCentre(bar->chipViews().at(1)->removeMark());
    QCOMPARE(h.reported.size(), 1);
    // Unlike Apply, removing a chip does not normalise: "since" keeps its empty text and does not
    // become none.
    QCOMPARE(h.reported.first(), (AppFilterValues{{"status", std::nullopt}, {"since", QString()}}));

    h.options.filterValues = {{"status", QString()}};
    h.options.extraActiveFilters = {};
    h.rebuild();
    QVERIFY(!h.toolbar->filterButton()->isActive());
    QVERIFY(!h.toolbar->showsChips());

    h.options.filterValues = {{"status", QStringLiteral("Active")}};
    h.options.onClearFilters = {};
    h.rebuild();
    QVERIFY(!h.toolbar->showsChips());
    QVERIFY(!bar->isVisible());
    // The highlight depends on the applied values and not on the chips, so it stays on although
    // the chips are hidden.
    QVERIFY(h.toolbar->filterButton()->isActive());
  }

  // The select's list: "All" first, the match filter, "No results"; the search box from 17 options.
  void selectListEntries() {
    TimingsOverride quick(quickToolbar());
    QWidget window;
    window.resize(800, 600);
    QStringList many;
    for (int i = 1; i <= 17; ++i) many << QStringLiteral("Option %1").arg(i);
    // Replaces "Option 4" and "Option 5", so that two of the 17 options contain "pen" in different
    // places.
    many[3] = QStringLiteral("Pending");
    many[4] = QStringLiteral("Open");
    const AppFilterField field{"status", "Status", AppFilterFieldType::select, many};
    QList<FilterValue> picked;
    auto* select = new DatatableSearchSelect(field.label, QStringLiteral("Open"), field.options, "All",
                                             field.effectiveShowSearch(), [&](FilterValue v) { picked << v; },
                                             &window);
    select->setFixedWidth(180);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    clickCentre(select->box());
    QVERIFY(select->searchBox());
    QListWidget* list = select->list();
    QCOMPARE(list->item(0)->text(), QStringLiteral("All"));
    QCOMPARE(list->count(), 18);
    // Row 0 is "All", so "Open" at option index 4 sits in row 5; the current value is drawn bold.
    QVERIFY(list->item(5)->font().bold());
    QTest::keyClicks(select->searchBox(), "PEN");
    // "All" stays above the matches: 1 + 2 rows. With no match the count below is 2, "All" and the
    // "No results" row.
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Pending"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("Open"));
    select->searchBox()->setText("zz");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("No results"));
    // "No results" is a message and not a choice, so clicking it must report nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QVERIFY(picked.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    toolbarSettle();
    QCOMPARE(picked, QList<FilterValue>{FilterValue()});
    QVERIFY(!select->isOpen());
  }

  void dateFieldDisplay_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("clearable");
    QTest::newRow("dashes without padding") << "2025-3-5" << "Mar 5, 2025" << true;
    QTest::newRow("a time stamp is not a day") << "2025-03-05T10:00:00Z" << "Any date" << false;
    QTest::newRow("empty") << "" << "Any date" << false;
  }
  void dateFieldDisplay() {
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(bool, clearable);
    DatatableDateFilterField field("Since", value, "Any date", {});
    QCOMPARE(field.box()->text(), shown);
    // The field is never shown, so isVisible() would be false in every row. isVisibleTo() asks
    // whether the button would show if the field did.
    QCOMPARE(field.box()->clearButton()->isVisibleTo(&field), clearable);
  }

  // Picking a day reports its API date and closes; the clear button reports none.
  void dateFieldPicksAndClears() {
    TimingsOverride quick(quickToolbar());
    QWidget window;
    window.resize(800, 600);
    QList<FilterValue> reported;
    auto* field = new DatatableDateFilterField("Since", QStringLiteral("2025-03-05"), "Any date",
                                               [&](FilterValue v) { reported << v; }, &window);
    field->setFixedWidth(180);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    clickCentre(field->box());
    QVERIFY(field->isOpen());
    QVERIFY(field->calendar());
    // Emits the calendar's signal directly, so the test does not depend on where a day is drawn.
    emit field->calendar()->dayPicked(QDate(2025, 3, 9));
    toolbarSettle();
    // The reported date is padded with zeros, month and day both: March 9 gives "03-09".
    QCOMPARE(reported, QList<FilterValue>{QStringLiteral("2025-03-09")});
    QVERIFY(!field->isOpen());
    field->box()->clearButton()->click();
    // A clear that reported nothing would leave the picked date as the last entry, and the
    // comparison would fail.
    QCOMPARE(reported.last(), FilterValue());
  }
};

TAVORO_TEST_MAIN(DatatableToolbarTest)
#include "tst_datatable_toolbar.moc"
