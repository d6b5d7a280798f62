/*
 * Opens the search picker in a test window, clicks, types and drags as a user would, and checks
 * what the picker's task gives back. Each test starts a picker through captureTask, waits for its
 * body with openedPicker, acts on it, and reads the outcome's value only once `finished` is true.
 * The window size chooses the form: 1366x768 gives a sidebar and 390x844 a sheet. Server tests use
 * a PickerFakeSearch whose functions point back at it, so it has to outlive the picker that calls
 * them.
 */
#include "overlay_test_window.h"
#include "picker_fake_search.h"

#include "await_task.h"
#include "test_registry.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/search_picker_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// There is no operator==, so the picker can recognise a copy of a record only by its id. The tests
// rely on this by passing selected copies with other names.
struct PickerTestUnit {
  std::optional<qint64> id;
  QString name;
  QString note;
};

// In this list the id is the row plus one, so a click on row 1 should give id 2. "kiwi" stands
// only in a note, which lets a test show that notes are not searched.
QList<PickerTestUnit> pickerUnits() {
  return {{1, "Apple", "fruit"}, {2, "Green apple", "fruit"}, {3, "Grape", "fruit"}, {4, "Pear", "kiwi cousin"}};
}

// The ids run on from `first`: (21, 19) gives 21 to 39, which continues a first page of 1 to 20.
QList<PickerTestUnit> pickerNumberedUnits(int first, int count) {
  QList<PickerTestUnit> list;
  for (int i = 0; i < count; ++i) list.append({first + i, QStringLiteral("Unit %1").arg(first + i), {}});
  return list;
}

QString pickerUnitName(const PickerTestUnit& u) { return u.name; }

// A missing id becomes -1, so it shows up as a mismatch in a comparison instead of throwing.
QList<qint64> pickerIds(const QList<PickerTestUnit>& units) {
  QList<qint64> ids;
  for (const PickerTestUnit& u : units) ids.append(u.id.value_or(-1));
  return ids;
}

// The unit is taken by value, so it lives in the coroutine's own frame and does not depend on the
// caller's temporary.
QCoro::Task<std::optional<PickerTestUnit>> pickerCreated(std::optional<PickerTestUnit> unit) { co_return unit; }

// Accepts a null route, which is what lets openedPicker poll before anything is open.
SearchPickerBody* pickerBodyOf(OverlayRoute* route) {
  return route ? route->findChild<SearchPickerBody*>() : nullptr;
}

// Waits for the picker to open and gives its body.
SearchPickerBody* openedPicker(OverlayTestWindow& w) {
  // Gives up after 100 tries and then returns null, so callers check the body before they use it.
  for (int i = 0; i < 100 && !pickerBodyOf(w.topRoute()); ++i) settle(1);
  settle();
  return pickerBodyOf(w.topRoute());
}

// `row` counts the rows shown at the moment, not the original list: after a search for "pear", row
// 0 is Pear.
void clickPickerRow(SearchPickerBody* body, int row) {
  QListView* view = body->listView();
  const QModelIndex index = body->model()->index(row);
  // Scrolling has to come first, because visualRect is in viewport coordinates and a row out of
  // view has no point there to click.
  view->scrollTo(index);
  // A failed QCOMPARE returns from this helper only: the click is skipped and the failure
  // recorded, but the calling test goes on.
  QCOMPARE(index.data(ListRoles::automationId).toString(), QStringLiteral("picker_row_%1").arg(row));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  settle();
}

bool pickerRowMarked(SearchPickerBody* body, int row) {
  return body->model()->index(row).data(SearchPickerListModel::markedRole).toBool();
}

// Keys are sent one by one, so each character is an edit of its own. The text is added to what the
// field holds, so tests clear the field before typing something new.
void typeInPicker(SearchPickerBody* body, const QString& text) {
  QLineEdit* line = body->searchField()->lineEdit();
  line->setFocus();
  QTest::keyClicks(line, text);
  settle();
}

template <typename B>
B* pickerButton(SearchPickerBody* body, const QString& name) {
  // Gives null when the button is absent or of another type; the sidebar test uses that to show
  // there is no confirm button.
  return body->findChild<B*>(name);
}

bool inSidebar(OverlayRoute* route) { return route->findChild<QWidget*>(QStringLiteral("app_right_sidebar")); }

}  // namespace

class SearchPickersTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init and cleanup around each table row, so the override lasts for one row and is
  // made anew for the next.
  void init() { _timings = std::make_unique<TimingsOverride>(instantOverlays()); }
  void cleanup() { _timings.reset(); }

  // Each picker opens as a sidebar with desktop chrome and as a sheet on a phone, and gives the
  // picked value once.
  void eachPickerReturnsItsValue_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("sidebar");
    // Three kinds in two window sizes make six rows.
    for (const QString kind : {"static", "async", "multi"}) {
      QTest::newRow(qPrintable(kind + " at 1366x768")) << QSize(1366, 768) << kind << true;
      QTest::newRow(qPrintable(kind + " at 390x844")) << QSize(390, 844) << kind << false;
    }
  }

  void eachPickerReturnsItsValue() {
    QFETCH(QSize, window);
    QFETCH(QString, kind);
    QFETCH(bool, sidebar);
    OverlayTestWindow w(window);
    PickerFakeSearch<PickerTestUnit> search;
    // A single pick gives an optional unit and a multi pick an optional list, so each needs its
    // own outcome. The one that the row's kind does not use stays unfinished.
    TaskOutcome<std::optional<PickerTestUnit>> one;
    TaskOutcome<std::optional<QList<PickerTestUnit>>> many;
    // A task that ends at once, only so that `runner` exists before the branches below assign the
    // real one to it.
    QCoro::Task<> runner = [&]() -> QCoro::Task<> { co_return; }();
    if (kind == "static") {
      runner = captureTask(SearchPickerSheet::show<PickerTestUnit>(
                               w.window.get(), {.items = pickerUnits(), .labelOf = pickerUnitName, .title = "Select Unit"}),
                           &one);
    } else if (kind == "async") {
      runner = captureTask(SearchPickerSheet::showAsync<PickerTestUnit>(
                               w.window.get(), {.labelOf = pickerUnitName, .title = "Select Unit",
                                                .pagedSearchFunction = search.paged()}),
                           &one);
    } else {
      runner = captureTask(SearchPickerSheet::showMulti<PickerTestUnit>(
                               w.window.get(), {.items = pickerUnits(), .labelOf = pickerUnitName, .title = "Units"}),
                           &many);
    }
    SearchPickerBody* body = openedPicker(w);
    QVERIFY(body);
    // The route may be deleted as it closes. The QPointer then turns null instead of dangling when
    // isClosed looks at it further down.
    QPointer<OverlayRoute> route = w.topRoute();
    QCOMPARE(inSidebar(route), sidebar);
    // Exactly one of the two forms may be present, so the sheet is expected just where the sidebar
    // is not.
    QCOMPARE(route->findChild<QWidget*>(QStringLiteral("search_picker_sheet")) != nullptr, !sidebar);
    QVERIFY(body->findChild<FormInput*>(QStringLiteral("picker_search_field")));
    if (kind == "async") {
      QTRY_COMPARE(search.count(), 1);
      // Opening the picker searches by itself, with empty text and with pages counted from 1.
      QCOMPARE(search.at(0).query, QString());
      QCOMPARE(search.at(0).page, 1);
      search.release(0, pickerUnits());
      // The fake search notices its release on a timer tick, so the rows arrive a little later and
      // have to be waited for.
      QTRY_COMPARE(body->model()->entryCount(), 4);
    }
    if (kind == "multi") {
      clickPickerRow(body, 2);
      clickPickerRow(body, 0);
      // Ticking rows must not close the picker; only "Apply" ends a multi pick.
      QVERIFY(!isClosed(route));
      pickerButton<PrimaryButton>(body, "picker_apply")->click();
      QTRY_VERIFY(many.finished);
      QVERIFY(many.value->has_value());
      // Row 2 was clicked before row 0, so the ids come as 3, 1: click order, not list order.
      QCOMPARE(pickerIds(**many.value), (QList<qint64>{3, 1}));
    } else {
      clickPickerRow(body, 1);
      QTRY_VERIFY(one.finished);
      QVERIFY(one.value->has_value());
      QCOMPARE((*one.value)->id, std::optional<qint64>(2));
    }
    QVERIFY(isClosed(route));
    QTRY_VERIFY(w.routes().isEmpty());
  }

  // The close mark of a sheet, Escape in a sidebar, a drag down: none, also after ticks.
  void closingWithoutAPickGivesNone_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    QTest::newRow("static sheet, close mark") << QSize(390, 844) << "static" << "close";
    QTest::newRow("static sheet, dragged down") << QSize(390, 844) << "static" << "drag";
    QTest::newRow("static sidebar, escape") << QSize(1366, 768) << "static" << "escape";
    QTest::newRow("multi sheet with ticks, close mark") << QSize(390, 844) << "multi" << "close";
    QTest::newRow("multi sidebar with ticks, escape") << QSize(1366, 768) << "multi" << "escape";
  }

  void closingWithoutAPickGivesNone() {
    QFETCH(QSize, window);
    QFETCH(QString, kind);
    QFETCH(QString, how);
    OverlayTestWindow w(window);
    TaskOutcome<std::optional<PickerTestUnit>> one;
    TaskOutcome<std::optional<QList<PickerTestUnit>>> many;
    QCoro::Task<> runner = [&]() -> QCoro::Task<> { co_return; }();
    if (kind == "static") {
      runner = captureTask(SearchPickerSheet::show<PickerTestUnit>(
                               w.window.get(), {.items = pickerUnits(), .labelOf = pickerUnitName, .title = "Units"}),
                           &one);
    } else {
      runner = captureTask(SearchPickerSheet::showMulti<PickerTestUnit>(
                               w.window.get(), {.items = pickerUnits(), .labelOf = pickerUnitName, .title = "Units"}),
                           &many);
    }
    SearchPickerBody* body = openedPicker(w);
    QVERIFY(body);
    // The tick makes the row meaningful: closing has to drop a choice already made, not hand it
    // over.
    if (kind == "multi") clickPickerRow(body, 1);
    if (how == "close") {
      pickerButton<QToolButton>(body, "picker_close")->click();
    } else if (how == "escape") {
      // The key goes to the line edit inside the search field, so this also shows that the field
      // does not keep Escape to itself.
      QTest::keyClick(body->searchField()->lineEdit(), Qt::Key_Escape);
    } else {
      // The drag starts near the top of the widget two levels above the header and runs 600 px
      // down in a window 844 px high.
      drag(body->sheetHeader()->parentWidget()->parentWidget(), QPoint(100, 8), QPoint(0, 600));
    }
    settle();
    if (kind == "static") {
      QTRY_VERIFY(one.finished);
      // The task must finish and hold no unit. An unfinished task would mean the picker is still
      // open.
      QVERIFY(!one.value->has_value());
    } else {
      QTRY_VERIFY(many.finished);
      QVERIFY(!many.value->has_value());
    }
  }

  // The search filters labels only; an unmatched text offers to create it, trimmed; a create
  // that gives none keeps the picker open, one that gives an item closes with it.
  void searchAndCreate() {
    OverlayTestWindow w(QSize(390, 844));
    QStringList created;
    int answers = 0;
    TaskOutcome<std::optional<PickerTestUnit>> outcome;
    auto onCreate = [&](QString text) {
      created.append(text);
      // The counter is read before it goes up, so the first call gives none and the second gives a
      // unit with id 9.
      return pickerCreated(answers++ == 0 ? std::nullopt : std::optional<PickerTestUnit>({9, text, {}}));
    };
    auto runner = captureTask(
        SearchPickerSheet::show<PickerTestUnit>(
            w.window.get(), {.items = pickerUnits(), .labelOf = pickerUnitName, .title = "Units",
                             .subLabelOf = [](const PickerTestUnit& u) { return std::optional<QString>(u.note); },
                             .onCreate = onCreate, .createLabel = "New unit"}),
        &outcome);
    SearchPickerBody* body = openedPicker(w);
    QVERIFY(body);
    auto* create = body->findChild<QAbstractButton*>(QStringLiteral("picker_create"));
    QVERIFY(create);
    QCOMPARE(create->text(), QStringLiteral("New unit"));
    typeInPicker(body, " ap");
    // The leading blank is kept, so " ap" matches only "Green apple"; a trimmed "ap" would also
    // show "Apple" and "Grape".
    QCOMPARE(body->model()->entryCount(), 1);
    QCOMPARE(body->model()->index(0).data(SearchPickerListModel::labelRole).toString(), QStringLiteral("Green apple"));
    // A row is still shown, so typing alone does not replace the caller's label.
    QCOMPARE(create->text(), QStringLiteral("New unit"));
    body->searchField()->lineEdit()->clear();
    // "kiwi" is only in a sub-label: no row.
    typeInPicker(body, "  kiwi ");
    QCOMPARE(body->model()->entryCount(), 0);
    QVERIFY(body->findChild<QLabel*>(QStringLiteral("picker_empty"))->isVisible());
    // The filter takes the text as typed, but the create label and the text given to onCreate are
    // trimmed.
    QCOMPARE(create->text(), QStringLiteral("Create \"kiwi\""));
    // Enter in the box picks nothing.
    QTest::keyClick(body->searchField()->lineEdit(), Qt::Key_Return);
    settle();
    QVERIFY(!outcome.finished);
    create->click();
    QTRY_COMPARE(created.size(), 1);
    settle();
    QCOMPARE(created.at(0), QStringLiteral("kiwi"));
    // After a create that gave none, the picker stays open, is no longer creating and keeps the
    // typed text with its blanks, so the second click below starts from the same state.
    QVERIFY(!outcome.finished);
    QVERIFY(!body->isCreating());
    QCOMPARE(body->searchField()->text(), QStringLiteral("  kiwi "));
    create->click();
    QTRY_VERIFY(outcome.finished);
    QCOMPARE(created.size(), 2);
    // Id 9 is not in the list, so the created unit itself is what the picker gives back.
    QCOMPARE((*outcome.value)->id, std::optional<qint64>(9));
    QCOMPARE((*outcome.value)->name, QStringLiteral("kiwi"));
  }

  // Confirm mode in a sheet: a fresh copy of the selected record shows ticked; Save is enabled
  // only while another row is marked, and gives it.
  void confirmStepInASheet() {
    OverlayTestWindow w(QSize(390, 844));
    TaskOutcome<std::optional<PickerTestUnit>> outcome;
    auto runner = captureTask(SearchPickerSheet::show<PickerTestUnit>(
                                  w.window.get(), {.items = pickerUnits(), .labelOf = pickerUnitName, .title = "Units",
                                                   .selected = PickerTestUnit{2, "Green apple (old copy)", {}},
                                                   .confirmText = "Save"}),
                              &outcome);
    SearchPickerBody* body = openedPicker(w);
    QVERIFY(body);
    auto* save = pickerButton<PrimaryButton>(body, "picker_confirm");
    QVERIFY(save);
    // The selected copy has id 2 but another name, and row 1 is still marked: the id decides.
    QVERIFY(pickerRowMarked(body, 1));
    QVERIFY(!save->isEnabled());
    clickPickerRow(body, 0);
    QVERIFY(!outcome.finished);
    QVERIFY(pickerRowMarked(body, 0));
    QVERIFY(!pickerRowMarked(body, 1));
    QVERIFY(save->isEnabled());
    // Going back to the row selected at the start disables Save again, so the button follows the
    // difference from that selection and not whether a click was made.
    clickPickerRow(body, 1);
    QVERIFY(!save->isEnabled());
    clickPickerRow(body, 0);
    save->click();
    QTRY_VERIFY(outcome.finished);
    QCOMPARE((*outcome.value)->id, std::optional<qint64>(1));
  }

  // In a sidebar there is no confirm step: a tap picks at once.
  void sidebarHasNoConfirmStep() {
    OverlayTestWindow w(QSize(1366, 768));
    TaskOutcome<std::optional<PickerTestUnit>> outcome;
    auto runner = captureTask(SearchPickerSheet::show<PickerTestUnit>(
                                  w.window.get(), {.items = pickerUnits(), .labelOf = pickerUnitName, .title = "Units",
                                                   .showSearch = false, .confirmText = "Save"}),
                              &outcome);
    SearchPickerBody* body = openedPicker(w);
    QVERIFY(body);
    // With showSearch off searchField() is null, so typeInPicker cannot be used in this test.
    QVERIFY(!body->searchField());
    // A confirm text is given above, yet the sidebar makes no button for it.
    QVERIFY(!pickerButton<PrimaryButton>(body, "picker_confirm"));
    QCOMPARE(body->model()->entryCount(), 4);
    clickPickerRow(body, 3);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE((*outcome.value)->id, std::optional<qint64>(4));
  }

  // Typing searches on every edit and the newest query wins; `onPicked` true keeps the picker
  // open, clears the mark and asks the same query again; false closes with the row.
  void serverPickerKeepsOpenOnPicked() {
    OverlayTestWindow w(QSize(1366, 768));
    PickerFakeSearch<PickerTestUnit> search;
    QList<qint64> picks;
    TaskOutcome<std::optional<PickerTestUnit>> outcome;
    auto runner = captureTask(
        SearchPickerSheet::showAsync<PickerTestUnit>(
            w.window.get(),
            {.labelOf = pickerUnitName, .title = "Match line", .searchFunction = search.plain(),
             .onPicked = [&](const PickerTestUnit& u) {
               picks.append(*u.id);
               return picks.size() == 1;
             },
             .subtitleBuilder = [&] { return std::optional<QString>(QStringLiteral("Line %1 of 2").arg(picks.size() + 1)); },
             .selected = PickerTestUnit{3, "Grape", {}}}),
        &outcome);
    SearchPickerBody* body = openedPicker(w);
    QVERIFY(body);
    auto* subtitle = body->findChild<QLabel*>(QStringLiteral("picker_subtitle"));
    QCOMPARE(subtitle->text(), QStringLiteral("Line 1 of 2"));
    QTRY_COMPARE(search.count(), 1);
    typeInPicker(body, "gr");
    // One call from opening, one for "g" and one for "gr", so index 2 is the newest.
    QCOMPARE(search.count(), 3);
    QCOMPARE(search.at(2).query, QStringLiteral("gr"));
    // The answer puts Grape (id 3) in row 0 and Green apple (id 2) in row 1, unlike the order in
    // pickerUnits.
    search.release(2, {pickerUnits().at(2), pickerUnits().at(1)});
    QTRY_COMPARE(body->model()->entryCount(), 2);
    // The two older answers hold four rows each, so if either were applied the count below would
    // be 4 instead of 2.
    search.release(0, pickerUnits());
    search.release(1, pickerUnits());
    // Nothing is expected to happen, so there is no condition to wait for and a fixed time has to
    // do.
    QTest::qWait(30);
    QCOMPARE(body->model()->entryCount(), 2);
    QVERIFY(pickerRowMarked(body, 0));
    clickPickerRow(body, 1);
    QCOMPARE(picks, (QList<qint64>{2}));
    QVERIFY(!outcome.finished);
    QVERIFY(!body->current().has_value());
    // The fourth call comes from the pick, not from typing, and repeats the query in the field.
    QCOMPARE(search.count(), 4);
    QCOMPARE(search.at(3).query, QStringLiteral("gr"));
    search.release(3, {pickerUnits().at(2), pickerUnits().at(1)});
    QTRY_COMPARE(body->model()->entryCount(), 2);
    // Row 0 is Grape again, the unit selected at the start, but the first pick cleared that mark
    // for good.
    QVERIFY(!pickerRowMarked(body, 0));
    QCOMPARE(subtitle->text(), QStringLiteral("Line 2 of 2"));
    clickPickerRow(body, 0);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE((*outcome.value)->id, std::optional<qint64>(3));
  }

  // Paged: a full page shows the spinner row and scrolling to the end asks for page 2; a short
  // page ends paging; a disabled row is drawn chosen and ignores taps.
  void serverPickerPagesAndDisabledRows() {
    OverlayTestWindow w(QSize(390, 844));
    PickerFakeSearch<PickerTestUnit> search;
    TaskOutcome<std::optional<PickerTestUnit>> outcome;
    auto runner = captureTask(
        SearchPickerSheet::showAsync<PickerTestUnit>(
            w.window.get(), {.labelOf = pickerUnitName, .title = "Variants", .pagedSearchFunction = search.paged(),
                             .isDisabled = [](const PickerTestUnit& u) { return *u.id == 3; }}),
        &outcome);
    SearchPickerBody* body = openedPicker(w);
    QVERIFY(body);
    QTRY_COMPARE(search.count(), 1);
    QVERIFY(body->findChild<QWidget*>(QStringLiteral("picker_spinner"))->isVisible());
    search.release(0, pickerNumberedUnits(1, 20));
    QTRY_COMPARE(body->model()->entryCount(), 20);
    // A page of 20 counts as full, so a next page is assumed and row 20, after the entries, is the
    // spinner.
    QCOMPARE(body->model()->rowCount(), 21);
    QVERIFY(body->model()->index(20).data(SearchPickerListModel::spinnerRole).toBool());
    // Nothing was selected, so the mark on id 3 comes only from its being disabled.
    QVERIFY(pickerRowMarked(body, 2));
    clickPickerRow(body, 2);
    QVERIFY(!outcome.finished);
    settle();
    QCOMPARE(search.count(), 1);
    QScrollBar* bar = body->listView()->verticalScrollBar();
    // The next page is asked for within 200 px of the end. In a shorter list the top would already
    // be that near, and the scroll below would prove nothing.
    QVERIFY(bar->maximum() > 200);
    bar->setValue(bar->maximum());
    QTRY_COMPARE(search.count(), 2);
    QCOMPARE(search.at(1).page, 2);
    search.release(1, pickerNumberedUnits(21, 19));
    QTRY_COMPARE(body->model()->entryCount(), 39);
    // 19 items are fewer than a full page, so paging ends and the spinner row goes: 20 + 19 = 39
    // rows, all of them entries.
    QCOMPARE(body->model()->rowCount(), 39);
    clickPickerRow(body, 38);
    QTRY_VERIFY(outcome.finished);
    QCOMPARE((*outcome.value)->id, std::optional<qint64>(39));
  }

  // Ticks keep their click order; unticking drops every element of the same record; searching
  // hides rows but keeps their ticks; "Clear" then "Apply" gives an empty list, not none.
  void multiTicks() {
    OverlayTestWindow w(QSize(1366, 768));
    TaskOutcome<std::optional<QList<PickerTestUnit>>> first;
    const QList<PickerTestUnit> units = pickerUnits();
    auto runner = captureTask(
        SearchPickerSheet::showMulti<PickerTestUnit>(
            w.window.get(), {.items = units, .labelOf = pickerUnitName,
                             .selected = {units.at(0), units.at(2), PickerTestUnit{1, "Apple (copy)", {}}},
                             .title = "Units"}),
        &first);
    SearchPickerBody* body = openedPicker(w);
    QVERIFY(body);
    QVERIFY(pickerRowMarked(body, 0));
    QVERIFY(pickerRowMarked(body, 2));
    clickPickerRow(body, 1);
    clickPickerRow(body, 0);
    // The ticks began as ids 1, 3, 1 and row 1 added 2. Unticking row 0 removes both elements with
    // id 1, which leaves 3, 2.
    QCOMPARE(body->picked().size(), 2);
    typeInPicker(body, "pear");
    QCOMPARE(body->model()->entryCount(), 1);
    // Only Pear is shown now, so row 0 means id 4 here.
    clickPickerRow(body, 0);
    body->searchField()->lineEdit()->clear();
    settle();
    QCOMPARE(body->model()->entryCount(), 4);
    QVERIFY(pickerRowMarked(body, 1));
    QVERIFY(pickerRowMarked(body, 2));
    QVERIFY(pickerRowMarked(body, 3));
    pickerButton<PrimaryButton>(body, "picker_apply")->click();
    QTRY_VERIFY(first.finished);
    // The tick given at the start comes first, then the clicked ones in order, including the one
    // made while the list was filtered.
    QCOMPARE(pickerIds(**first.value), (QList<qint64>{3, 2, 4}));

    TaskOutcome<std::optional<QList<PickerTestUnit>>> second;
    auto runner2 = captureTask(SearchPickerSheet::showMulti<PickerTestUnit>(
                                   w.window.get(), {.items = units, .labelOf = pickerUnitName,
                                                    .selected = {PickerTestUnit{7, "Not listed", {}}}, .title = "Units"}),
                               &second);
    body = openedPicker(w);
    QVERIFY(body);
    auto* clear = pickerButton<QToolButton>(body, "picker_clear");
    // The ticked unit, id 7, has no row in the list, yet "Clear" is enabled: it looks at what is
    // ticked and not at the rows shown.
    QVERIFY(clear->isEnabled());
    clear->click();
    settle();
    QVERIFY(!clear->isEnabled());
    pickerButton<PrimaryButton>(body, "picker_apply")->click();
    QTRY_VERIFY(second.finished);
    // An applied empty choice has a value, an empty list, so the caller can tell it from a picker
    // closed without an answer.
    QVERIFY(second.value->has_value());
    QVERIFY((*second.value)->isEmpty());
  }

 private:
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(SearchPickersTest)
#include "tst_search_pickers.moc"
