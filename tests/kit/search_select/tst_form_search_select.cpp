/*
 * Checks the search select on its own: the placement rule on plain numbers, then live menus in a
 * shown window for keys, focus, clicks and server searches. makeSelect gives a select whose
 * callback only records picks, so a test that needs a value sets it itself. Server tests use a
 * ReleasableSearch, which either answers at once or holds its calls until the test releases them
 * by index, so a test can choose the order in which answers arrive. Tests that depend on the
 * search pause replace the timings from init before they build their select.
 */
#include "search_select_test_env.h"
#include "test_registry.h"

#include <QListView>
#include <QScrollBar>

#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"

using namespace tavoro;
using namespace tavoro::test;

namespace {

using Select = FormSearchSelect<DSearchItem>;

// The callback appends to changes and does not call setValue, so the caller's value stays as it
// was after a pick. The list is held by pointer and must live as long as the select can report.
Select* makeSelect(const QList<DSearchItem>& items, QList<std::optional<DSearchItem>>* changes) {
  auto* s = new Select();
  s->setLabel(QStringLiteral("Unit"));
  s->setHint(QStringLiteral("Select unit"));
  s->setItems(items);
  s->setLabelOf([](const DSearchItem& i) { return i.label; });
  s->setOnChanged([changes](const std::optional<DSearchItem>& v) { changes->append(v); });
  return s;
}

}  // namespace

class TestFormSearchSelect : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  // Menu motion and box fade take no time here, but the search pause stays as timings() gives it;
  // tests that count on a certain pause set their own.
  void init() { _timings = std::make_unique<TimingsOverride>(searchSelectTimings()); }
  // Also ends an override that a test put in the place of the one from init.
  void cleanup() { _timings.reset(); }

  // --- placement -------------------------------------------------------------------------------
  void placementRule_data() {
    QTest::addColumn<bool>("laidOut");
    QTest::addColumn<qreal>("overlayHeight");
    QTest::addColumn<qreal>("boxTop");
    QTest::addColumn<qreal>("occlusion");
    QTest::addColumn<bool>("above");
    QTest::addColumn<qreal>("maxHeight");
    // box 300 wide, 40 high
    QTest::newRow("no size yet") << false << 800.0 << 0.0 << 0.0 << false << 280.0;
    // Without a laid-out box there is no room to measure, so the keyboard alone decides the side
    // and the height stays at the full 280.
    QTest::newRow("no size yet, keyboard up") << false << 800.0 << 0.0 << 100.0 << true << 280.0;
    QTest::newRow("room below") << true << 800.0 << 100.0 << 0.0 << false << 280.0;
    // Room is counted with 12 px kept free at the window edge: 800 − (462 + 40) − 12 = 286. That
    // is just the full menu of 280 and its 6 px gap, so it still opens below.
    QTest::newRow("exactly 286 below") << true << 800.0 << 462.0 << 0.0 << false << 280.0;
    // One pixel lower leaves 285 below, too little for a full menu, and 463 − 12 = 451 above, so
    // the menu goes up.
    QTest::newRow("285 below, more above") << true << 800.0 << 463.0 << 0.0 << true << 280.0;
    QTest::newRow("near the bottom") << true << 800.0 << 600.0 << 0.0 << true << 280.0;
    // Neither side fits a full menu: 420 − 240 − 12 = 168 below against 200 − 12 = 188 above. The
    // larger side wins and its room becomes the height.
    QTest::newRow("short window, more above") << true << 420.0 << 200.0 << 0.0 << true << 188.0;
    // The same window with the box 50 px higher: 420 − 190 − 12 = 218 below against 138 above.
    QTest::newRow("short window, more below") << true << 420.0 << 150.0 << 0.0 << false << 218.0;
    // Both sides have 68 px, 80 − 12 and 200 − 120 − 12. A tie goes below, and the height does not
    // drop under 120 even though the room is smaller.
    QTest::newRow("tiny window, equal room") << true << 200.0 << 80.0 << 0.0 << false << 120.0;
    // With a keyboard up, 80 px above is enough to go up: 92 − 12 = 80. The height is that room
    // itself, without the lower limit of 120, and the larger room below does not count.
    QTest::newRow("keyboard, 80 above") << true << 800.0 << 92.0 << 300.0 << true << 80.0;
    // 91 − 12 = 79 misses the limit by one, so the menu goes below, where 800 − 300 − 131 − 12 =
    // 357 leaves space for the full 280.
    QTest::newRow("keyboard, 79 above") << true << 800.0 << 91.0 << 300.0 << false << 280.0;
    // Above there are 28 px. Below, the keyboard's 500 is taken off first: 800 − 500 − 80 − 12 =
    // 208, which becomes the height.
    QTest::newRow("keyboard shrinks below") << true << 800.0 << 40.0 << 500.0 << false << 208.0;
  }
  void placementRule() {
    QFETCH(bool, laidOut);
    QFETCH(qreal, overlayHeight);
    QFETCH(qreal, boxTop);
    QFETCH(qreal, occlusion);
    QFETCH(bool, above);
    QFETCH(qreal, maxHeight);
    FormSearchSelectBase::PlacementInput in;
    // In the cases without a size, the box keeps its default, which is how the rule learns that
    // there is no layout yet.
    if (laidOut) in.box = QRectF(24, boxTop, 300, 40);
    in.overlayHeight = overlayHeight;
    in.occlusion = occlusion;
    const auto p = FormSearchSelectBase::resolveMenuPlacement(in);
    QCOMPARE(p.above, above);
    QCOMPARE(p.maxHeight, maxHeight);
    // The menu is as wide as the box, 300 here, and falls back to 220 while there is no box to
    // measure.
    QCOMPARE(p.width, laidOut ? 300.0 : 220.0);
  }

  // The menu of a field near the bottom of the window opens above it, at most 280 high; near
  // the top it opens below, 6 px under the box and as wide as it.
  void menuSitsOnTheSideThePlacementChose() {
    SelectWindow w({800, 700});
    QList<std::optional<DSearchItem>> changes;
    auto* top = w.add(makeSelect(numberedItems(20), &changes));
    // This stretch and the one that show() adds share the spare height. They put the second select
    // low enough that the room under it is short of a full menu.
    w.layout->addStretch(1);
    auto* bottom = w.add(makeSelect(numberedItems(20), &changes));
    QVERIFY(w.show());
    bottom->openMenu();
    settleSelect();
    QVERIFY(bottom->placement().above);
    // The box and the panel are both mapped to the window, so that their edges can be compared in
    // one coordinate system.
    const QRect boxRect(bottom->box()->mapTo(w.window.get(), QPoint()), bottom->box()->size());
    const QRect panel(bottom->menuPanel()->mapTo(w.window.get(), QPoint()), bottom->menuPanel()->size());
    // QRect::bottom() is the last row of pixels inside the rectangle, one less than top plus
    // height; the 1 makes it the edge and the 6 is the gap.
    QCOMPARE(panel.bottom() + 1 + 6, boxRect.top());
    QVERIFY(panel.height() <= 280);
    QCOMPARE(panel.width(), boxRect.width());
    bottom->closeMenu();
    settleSelect();

    top->openMenu();
    settleSelect();
    QVERIFY(!top->placement().above);
    const QRect topBox(top->box()->mapTo(w.window.get(), QPoint()), top->box()->size());
    const QRect topPanel(top->menuPanel()->mapTo(w.window.get(), QPoint()), top->menuPanel()->size());
    QCOMPARE(topPanel.top(), topBox.bottom() + 1 + 6);
    // Twenty rows of 44 px would need 880, so the panel stands exactly at its limit.
    QCOMPARE(topPanel.height(), 280);
  }

  // --- search box and empty rows ----------------------------------------------------------------
  void searchBoxRule_data() {
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("withFetch");
    QTest::addColumn<int>("forced");  // -1 none, 0 off, 1 on
    QTest::addColumn<bool>("shown");
    QTest::newRow("8 items") << 8 << false << -1 << false;
    // Nine is the first count that brings the search box by itself.
    QTest::newRow("9 items") << 9 << false << -1 << true;
    // With a fetch, two rows are enough, since typing asks the server and does not just filter
    // what is shown.
    QTest::newRow("fetch with 2 items") << 2 << true << -1 << true;
    QTest::newRow("forced off with 20") << 20 << false << 0 << false;
    QTest::newRow("forced on with 2") << 2 << false << 1 << true;
  }
  void searchBoxRule() {
    QFETCH(int, items);
    QFETCH(bool, withFetch);
    QFETCH(int, forced);
    QFETCH(bool, shown);
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    auto* s = w.add(makeSelect(numberedItems(items), &changes));
    ReleasableSearch search;
    search.immediate = numberedItems(items);
    if (withFetch) s->setFetch(search.fetch());
    // For −1 the setter is not called at all, so the select decides by its own rule; calling it
    // with false would be the forced-off case.
    if (forced >= 0) s->setShowSearch(forced == 1);
    QVERIFY(w.show());
    s->openMenu();
    settleSelect();
    QCOMPARE(s->searchField() != nullptr, shown);
    // The search field takes the focus after the first frame; without it, the menu does.
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus, shown ? static_cast<QWidget*>(s->searchField()) : s->menuPanel());
  }

  // The empty row tells three cases apart: a field with no items says "No options", a filter
  // without a match says "No results", and a fetch that answers the opening query with nothing
  // gives no text.
  void emptyRows() {
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    auto* none = w.add(makeSelect({}, &changes));
    auto* local = w.add(makeSelect(numberedItems(12), &changes));
    auto* remote = w.add(makeSelect({}, &changes));
    ReleasableSearch search;
    // An optional that holds an empty list is still set, so the search answers at once with no
    // rows. Left as nullopt, the call would wait for an answer.
    search.immediate = QList<DSearchItem>{};
    remote->setFetch(search.fetch());
    QVERIFY(w.show());

    none->openMenu();
    settleSelect();
    QCOMPARE(none->emptyRowText(), QStringLiteral("No options"));
    none->closeMenu();

    local->openMenu();
    settleSelect();
    // Twelve items bring the search box. Local filtering ignores case and happens within the key
    // press, so the count is compared without waiting for a pause.
    QTest::keyClicks(local->searchField(), QStringLiteral("item 1"));
    QCOMPARE(local->shownCount(), 4);  // 1, 10, 11, 12
    // The text is now "item 19", which none of the twelve labels contains.
    QTest::keyClicks(local->searchField(), QStringLiteral("9"));
    QCOMPARE(local->shownCount(), 0);
    QCOMPARE(local->emptyRowText(), QStringLiteral("No results"));
    local->closeMenu();

    remote->openMenu();
    settleSelect();
    QCOMPARE(remote->shownCount(), 0);
    QCOMPARE(remote->emptyRowText(), QString());
  }

  // --- keys --------------------------------------------------------------------------------------
  // The closed box: which keys open the menu.
  void closedBoxKeys_data() {
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("clearable");
    QTest::addColumn<bool>("withValue");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("opens");
    // Enter opens the menu when the field is required, empty, not clearable and not loading. The
    // later rows that expect Enter to do nothing break one of these conditions at a time.
    QTest::newRow("enter, required, empty") << true << false << false << false << "enter" << true;
    QTest::newRow("keypad enter, required, empty") << true << false << false << false << "kpenter" << true;
    QTest::newRow("enter, required, with value") << true << false << true << false << "enter" << false;
    QTest::newRow("enter, required, clearable") << true << true << false << false << "enter" << false;
    QTest::newRow("enter, optional") << false << false << false << false << "enter" << false;
    QTest::newRow("space") << false << false << true << false << "space" << true;
    QTest::newRow("down") << false << false << false << false << "down" << true;
    // The same key as the row for space, sent as an auto-repeat: a key that is kept down does not
    // open the menu.
    QTest::newRow("held space") << false << false << false << false << "held-space" << false;
    QTest::newRow("up") << false << false << false << false << "up" << false;
    QTest::newRow("space while loading") << false << false << false << true << "space" << false;
    QTest::newRow("enter while loading") << true << false << false << true << "enter" << false;
  }
  void closedBoxKeys() {
    QFETCH(bool, required);
    QFETCH(bool, clearable);
    QFETCH(bool, withValue);
    QFETCH(bool, loading);
    QFETCH(QString, key);
    QFETCH(bool, opens);
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    const auto items = numberedItems(3);
    auto* s = w.add(makeSelect(items, &changes));
    // With opening on focus left on, the setFocus before the key would open the menu by itself,
    // and the result would say nothing about the key.
    s->setOpenOnFocus(false);
    s->setRequired(required);
    s->setClearable(clearable);
    if (withValue) s->setValue(items[1]);
    s->setLoading(loading);
    QVERIFY(w.show());
    s->box()->setFocus();
    pressSelectKeys(w.window.get(), key);
    QCOMPARE(s->isMenuOpen(), opens);
    // A key that opens the menu must not pick a row in the same press.
    QVERIFY(changes.isEmpty());
  }

  // The open menu: arrows clamp without wrapping, Enter confirms by the highlight and the
  // field's rules, Escape closes, held keys do nothing.
  void openMenuKeys_data() {
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("withValue");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("highlight");    // after the keys (while still open)
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("picked");   // label given to onChanged, "" for none
    // A fresh menu has no highlight, −1. Down then goes to row 0, and Up, in the next case, to the
    // last of the five rows, 4.
    QTest::newRow("down from none") << false << false << "down" << 0 << true << "";
    QTest::newRow("up from none") << false << false << "up" << 4 << true << "";
    QTest::newRow("up at the first row") << false << false << "down up up" << 0 << true << "";
    // Up lands on 4 and the two Downs stay there instead of going round to 0.
    QTest::newRow("down past the end")
        << false << false << "up down down" << 4 << true << "";
    QTest::newRow("held down") << false << false << "down held-down held-down" << 0 << true << "";
    // In the cases that close the menu the −1 is not compared, since the highlight is read only
    // while the menu is open.
    QTest::newRow("enter picks the highlight") << false << false << "down down enter" << -1 << false
                                               << "Item 2";
    QTest::newRow("enter, required, empty: first row") << true << false << "enter" << -1 << false
                                                       << "Item 1";
    // With a value set and no row highlighted, Enter just closes; it neither picks the first row
    // nor reports the present value again.
    QTest::newRow("enter, required, with value: closes") << true << true << "enter" << -1 << false
                                                         << "";
    QTest::newRow("enter, optional: closes") << false << false << "enter" << -1 << false << "";
    QTest::newRow("held enter") << false << false << "down held-enter" << 0 << true << "";
    QTest::newRow("escape") << false << false << "down esc" << -1 << false << "";
    QTest::newRow("space does nothing") << false << false << "space" << -1 << true << "";
  }
  void openMenuKeys() {
    QFETCH(bool, required);
    QFETCH(bool, withValue);
    QFETCH(QString, keys);
    QFETCH(int, highlight);
    QFETCH(bool, open);
    QFETCH(QString, picked);
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    // Five items bring no search box, so the keys go to the menu panel and a space is not typed as
    // text.
    const auto items = numberedItems(5);
    auto* s = w.add(makeSelect(items, &changes));
    s->setRequired(required);
    if (withValue) s->setValue(items[3]);
    QVERIFY(w.show());
    s->openMenu();
    settleSelect();
    pressSelectKeys(w.window.get(), keys);
    QCOMPARE(s->isMenuOpen(), open);
    if (open) QCOMPARE(s->highlight(), highlight);
    if (picked.isEmpty()) {
      QVERIFY(changes.isEmpty());
    } else {
      QCOMPARE(changes.size(), 1);
      QCOMPARE(changes[0]->label, picked);
    }
  }

  // Arrows keep the highlighted row in view: the list jumps just enough.
  void highlightScrollsIntoView() {
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    auto* s = w.add(makeSelect(numberedItems(30), &changes));
    QVERIFY(w.show());
    s->openMenu();
    settleSelect();
    QListView* list = s->menuList();
    const int viewport = list->viewport()->height();
    // Eight Downs from no highlight end on row 7. With thirty items the search field has the
    // focus, so this also shows that arrows pressed there move the list.
    pressSelectKeys(w.window.get(), QStringLiteral("down down down down down down down down"));
    QCOMPARE(s->highlight(), 7);
    // The bottom of row 7 lies at 8 × 44 = 352 and the list scrolls until that meets the
    // viewport's lower edge. A viewport of 220 px, for example, would give 132; the max covers one
    // that shows all eight rows.
    QCOMPARE(list->verticalScrollBar()->value(), std::max(0, 8 * 44 - viewport));
    pressSelectKeys(w.window.get(), QStringLiteral("up"));
    // Row 6 starts at 6 × 44 = 264, so a larger scroll value would cut off its top.
    QVERIFY(list->verticalScrollBar()->value() <= 6 * 44);
    const QRect row = list->visualRect(list->model()->index(s->highlight(), 0));
    QVERIFY(list->viewport()->rect().contains(row));
  }

  // --- picking and focus -------------------------------------------------------------------------
  // A click on a row picks it once; the focus goes back to the box and the menu stays shut.
  void pickReturnsFocusWithoutReopening() {
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    auto* s = w.add(makeSelect(numberedItems(4), &changes));
    QVERIFY(w.show());
    s->box()->setFocus();  // opens on focus
    QTRY_VERIFY(s->isMenuOpen());
    QListView* list = s->menuList();
    const QRect row = list->visualRect(list->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    settleSelect(5);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes[0]->label, QStringLiteral("Item 3"));
    QVERIFY(!s->isMenuOpen());
    // Focus on the box is what opened the menu at the start, so its return after a pick has to be
    // kept from opening it again. The later check catches a reopening that comes with a delay.
    QVERIFY(s->box()->hasFocus());
    QTest::qWait(20);
    QVERIFY(!s->isMenuOpen());
  }

  // A click on another field closes the menu and that same click focuses the field.
  void outsideClickPassesThrough() {
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    auto* s = w.add(makeSelect(numberedItems(12), &changes));
    QVERIFY(w.show());
    s->openMenu();
    settleSelect();
    QVERIFY(s->searchField()->hasFocus());
    const QPoint inWindow = w.other->mapTo(w.window.get(), w.other->rect().center());
    // The click is sent to the native window and not to the field, so it has to find its way past
    // the open menu as a real one would.
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, inWindow);
    settleSelect(5);
    QVERIFY(!s->isMenuOpen());
    QVERIFY(w.other->hasFocus());
    QVERIFY(changes.isEmpty());
  }

  // In a dialog, Escape closes the menu only, and a press on the dialog outside the menu closes
  // the menu and reaches the dialog's field.
  void insideADialog() {
    Timings t = timings();
    t.rightSidebarTransition = Milliseconds(0);
    // This local override lies inside the one from init and ends with the function, before cleanup
    // drops the outer one.
    TimingsOverride instant(t);
    SelectWindow w;
    QVERIFY(w.show());
    QList<std::optional<DSearchItem>> changes;
    auto* surface = new DialogSurface();
    auto* column = new QVBoxLayout(surface);
    auto* s = makeSelect(numberedItems(12), &changes);
    // Opening on focus is off so that openMenu alone opens the menu, wherever the dialog or the
    // closing menu puts the focus.
    s->setOpenOnFocus(false);
    auto* note = new QLineEdit(surface);
    column->addWidget(note);  // above the select: the menu opens below it
    column->addWidget(s);
    // The 320 px under the select are more than the 286 that a full menu needs below, so the menu
    // does not turn upwards over the note field.
    column->addSpacing(320);
    // A QPointer turns null if the route is destroyed, so the checks below fail cleanly instead of
    // reading a dead object.
    QPointer<OverlayRoute> route = openCenteredDialog(w.window.get(), surface, DialogSize{});
    settleSelect();
    s->openMenu();
    QTRY_VERIFY(s->searchField() && s->searchField()->hasFocus());
    pressSelectKeys(w.window.get(), QStringLiteral("esc"));
    QVERIFY(!s->isMenuOpen());
    // The menu has to use up the Escape; passed on to the dialog, it would start closing the
    // route.
    QVERIFY(route && !route->isClosing());

    s->openMenu();
    QTRY_VERIFY(s->searchField() && s->searchField()->hasFocus());
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {},
                      note->mapTo(w.window.get(), note->rect().center()));
    settleSelect(5);
    QVERIFY(!s->isMenuOpen());
    QVERIFY(note->hasFocus());
    QVERIFY(route && !route->isClosing());
  }

  // A click on the box of an open menu closes it (the outside-press close and the box's toggle
  // do not cancel each other out).
  void clickOnTheBoxOfAnOpenMenuCloses() {
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    auto* s = w.add(makeSelect(numberedItems(3), &changes));
    // With opening on focus, the first click could open the menu by way of the focus as well as by
    // the box's toggle; here the toggle is tested alone.
    s->setOpenOnFocus(false);
    QVERIFY(w.show());
    const QPoint box = s->box()->mapTo(w.window.get(), s->box()->rect().center());
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, box);
    settleSelect();
    QVERIFY(s->isMenuOpen());
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {}, box);
    // Five turns, so that a menu which closes on the press and opens again a moment later is still
    // noticed.
    settleSelect(5);
    QVERIFY(!s->isMenuOpen());
  }

  // The mark is clicked while the menu is open, so one press both clears the value and closes the
  // menu. It must report a single empty value and not leave the menu open by toggling the box.
  void clearButtonClearsAndCloses() {
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    const auto items = numberedItems(3);
    auto* s = w.add(makeSelect(items, &changes));
    s->setClearable(true);
    s->setValue(items[0]);
    QVERIFY(w.show());
    auto* clear = s->box()->findChild<QWidget*>(QStringLiteral("search_select_clear"));
    QVERIFY(clear && clear->isVisible());
    // Named for a screen reader after the field.
    QCOMPARE(clear->accessibleName(), QStringLiteral("Clear Unit"));
    // Changing the label later must rename the mark that is already there, not just one made
    // afterwards.
    s->setLabel(QStringLiteral("Category"));
    QCOMPARE(clear->accessibleName(), QStringLiteral("Clear Category"));
    s->openMenu();
    settleSelect();
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {},
                      clear->mapTo(w.window.get(), clear->rect().center()));
    settleSelect(5);
    QCOMPARE(changes.size(), 1);
    QVERIFY(!changes[0].has_value());
    QVERIFY(!s->isMenuOpen());
  }

  // While loading, taps, keys and focus do nothing.
  void loadingFieldIsInert() {
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    auto* s = w.add(makeSelect(numberedItems(3), &changes));
    s->setLoading(true);
    QVERIFY(w.show());
    // Opening on focus is on here, as it is by default, so without the loading state this line
    // alone would open the menu.
    s->box()->setFocus();
    settleSelect();
    QTest::mouseClick(w.window->windowHandle(), Qt::LeftButton, {},
                      s->box()->mapTo(w.window.get(), s->box()->rect().center()));
    pressSelectKeys(w.window.get(), QStringLiteral("space down enter"));
    settleSelect();
    QVERIFY(!s->isMenuOpen());
  }

  // --- server search -----------------------------------------------------------------------------
  // "abc" typed fast sends one search, 350 ms after the last key, for the whole text.
  void typingFastSendsOneSearchAfterThePause() {
    _timings.reset();
    Timings t = searchSelectTimings();
    t.searchSelectDebounce = Milliseconds(350);
    _timings = std::make_unique<TimingsOverride>(t);
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    auto* s = w.add(makeSelect({}, &changes));
    ReleasableSearch search;
    search.immediate = searchItems({QStringLiteral("Abc one"), QStringLiteral("Abc two")});
    s->setFetch(search.fetch());
    QVERIFY(w.show());
    s->openMenu();
    QTRY_VERIFY(s->searchField() && s->searchField()->hasFocus());
    // The opening query does not wait for the pause: it is already there, while the 350 ms timer
    // could hardly have run.
    QCOMPARE(search.queries(), QStringList{QString()});  // the opening's empty query

    // The pause counts from the last key press; a key click's release waits its own delay, so
    // the clock starts before the last press.
    QElapsedTimer clock;
    QTest::keyClicks(s->searchField(), QStringLiteral("ab"), Qt::NoModifier, 40);
    QTest::qWait(40);
    clock.start();
    QTest::keyClick(s->searchField(), 'c');
    // Still 100 ms short of the pause, so the opening's query must be the only one.
    QTest::qWait(250);
    QCOMPARE(search.queries().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(search.queries().size(), 2, 1000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(clock.elapsed() >= 332, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(search.queries().last(), QStringLiteral("abc"));
    QTRY_COMPARE(s->shownCount(), 2);
    // Longer than one more pause, so a timer left over from "a" or "ab" would have sent a third
    // query by now.
    QTest::qWait(400);
    QCOMPARE(search.queries().size(), 2);
  }

  // An answer overtaken by a newer search is dropped, however late it comes; the spinner ends
  // with the newest answer only.
  void staleAnswersAreDropped() {
    _timings.reset();
    Timings t = searchSelectTimings();
    // Without a pause each typed letter sends its own search, which gives several calls in flight
    // at once.
    t.searchSelectDebounce = Milliseconds(0);
    _timings = std::make_unique<TimingsOverride>(t);
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    auto* s = w.add(makeSelect(searchItems({QStringLiteral("Seed")}), &changes));
    ReleasableSearch search;
    s->setFetch(search.fetch());
    QVERIFY(w.show());
    s->openMenu();
    QTRY_VERIFY(s->searchField());
    QCOMPARE(search.calls.size(), 1);
    QVERIFY(!s->isSearching());  // a reopening with rows refreshes silently
    // The test waits for the call of one letter before typing the next, so the indexes are fixed:
    // 0 is the empty query, 1 is "a" and 2 is "ab".
    QTest::keyClicks(s->searchField(), QStringLiteral("a"));
    QTRY_COMPARE(search.calls.size(), 2);
    QTest::keyClicks(s->searchField(), QStringLiteral("b"));
    QTRY_COMPARE(search.calls.size(), 3);
    QVERIFY(s->isSearching());
    // The newest call is answered first; 1 and 0 come late, in that order.
    search.answer(2, searchItems({QStringLiteral("ab 1"), QStringLiteral("ab 2")}));
    settleSelect();
    QVERIFY(!s->isSearching());
    QCOMPARE(s->shownCount(), 2);
    search.answer(1, searchItems({QStringLiteral("a 1"), QStringLiteral("a 2"), QStringLiteral("a 3")}));
    search.answer(0, searchItems({QStringLiteral("x")}));
    settleSelect();
    // Three rows here would mean that the answer for "a" got through, one row the answer for the
    // opening.
    QCOMPARE(s->shownCount(), 2);
    QCOMPARE(s->shownLabel(0), QStringLiteral("ab 1"));

    // An answer that comes after the menu closed changes nothing either.
    QTest::keyClicks(s->searchField(), QStringLiteral("c"));
    QTRY_COMPARE(search.calls.size(), 4);
    // Closed while call 3, for "abc", is still waiting.
    s->closeMenu();
    search.answer(3, searchItems({QStringLiteral("late")}));
    settleSelect();
    QVERIFY(!s->isSearching());
  }

  // A select removed while its menu is open and a search is out: the menu goes with it and the
  // late answer touches nothing.
  void removedWhileSearching() {
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    QPointer<Select> s = w.add(makeSelect({}, &changes));
    ReleasableSearch search;
    s->setFetch(search.fetch());
    QVERIFY(w.show());
    s->openMenu();
    settleSelect();
    QVERIFY(s->isSearching());
    // A guarded pointer, so that the later check can tell a panel that was destroyed from one that
    // was merely hidden.
    QPointer<QWidget> menu = s->menuPanel();
    // Deleted directly and not with deleteLater, so the select is gone before the event loop runs
    // again and before the search resumes.
    delete s.data();
    settleSelect();
    QVERIFY(!menu);
    // The search object is still alive and finishes its call, but the select that asked no longer
    // exists.
    search.answer(0, numberedItems(3));
    settleSelect();
    QVERIFY(changes.isEmpty());
    QVERIFY(!OverlayHost::find(w.window.get()) || OverlayHost::find(w.window.get())->items().isEmpty());
  }

  // An answer shorter than the highlight (moved during the pause) takes it to its last row, an
  // empty one clears it; a failed search keeps the rows, ends the spinner and leaves the menu open.
  void answersAndTheHighlight() {
    _timings.reset();
    Timings t = searchSelectTimings();
    // The 60 ms leave time for an arrow key between the typed letter and its search. With no
    // pause, the query could go out before the highlight moves.
    t.searchSelectDebounce = Milliseconds(60);
    _timings = std::make_unique<TimingsOverride>(t);
    SelectWindow w;
    QList<std::optional<DSearchItem>> changes;
    auto* s = w.add(makeSelect({}, &changes));
    ReleasableSearch search;
    s->setFetch(search.fetch());
    QVERIFY(w.show());
    s->openMenu();
    QVERIFY(s->isSearching());  // nothing to show yet: the spinner
    search.answer(0, numberedItems(6));
    QTRY_COMPARE(s->shownCount(), 6);
    QTRY_VERIFY(s->searchField()->hasFocus());

    // Type, then move the highlight before the pause ends; the answer comes back shorter.
    auto typeArrowAnswer = [&](const QString& text, const QString& keys, const QList<DSearchItem>& answer) {
      // Calls are numbered from 0, so the number made so far is the index of the one that this
      // typing will cause.
      const int call = search.calls.size();
      QTest::keyClicks(s->searchField(), text);
      pressSelectKeys(w.window.get(), keys);
      QTRY_COMPARE(search.calls.size(), call + 1);
      search.answer(call, answer);
      settleSelect();
    };
    // Up from no highlight goes to row 5 of six; the answer has two rows, so the highlight drops
    // to 1.
    typeArrowAnswer(QStringLiteral("i"), QStringLiteral("up"), numberedItems(2));
    QCOMPARE(s->shownCount(), 2);
    QCOMPARE(s->highlight(), 1);
    // The highlight was on 1, the last of two rows, where Down would have stayed. Ending on 0
    // shows that typing clears it and Down starts again from the top.
    typeArrowAnswer(QStringLiteral("t"), QStringLiteral("down"), numberedItems(5));
    QCOMPARE(s->highlight(), 0);  // still fits
    // Up goes to row 4 of five, and with no rows in the answer no highlight is left.
    typeArrowAnswer(QStringLiteral("e"), QStringLiteral("up"), {});
    QCOMPARE(s->highlight(), -1);
    // Text has been typed, so the empty answer gets a message, unlike the empty answer to an
    // opening query.
    QCOMPARE(s->emptyRowText(), QStringLiteral("No results"));

    // An empty key string presses nothing. This step just brings back three known rows before the
    // search that fails.
    typeArrowAnswer(QStringLiteral("m"), QString(), numberedItems(3));
    const int failing = search.calls.size();
    QTest::keyClicks(s->searchField(), QStringLiteral("x"));
    QTRY_COMPARE(search.calls.size(), failing + 1);
    QVERIFY(s->isSearching());
    // The waiting search throws when it resumes, so the select has to deal with the error as well
    // as keep its rows.
    search.fail(failing);
    settleSelect();
    QVERIFY(!s->isSearching());
    QVERIFY(s->isMenuOpen());
    QCOMPARE(s->shownCount(), 3);
  }
};

TAVORO_TEST_MAIN(TestFormSearchSelect)
#include "tst_form_search_select.moc"
