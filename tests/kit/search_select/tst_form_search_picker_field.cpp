/*
 * Drives one form field through its two looks, the desktop select and the phone picker box, and
 * checks what it reports, what it holds as form value and how it validates. makePickerField builds
 * the field and notes reported changes in a PickerFieldRecord; unless told otherwise it also hands
 * a pick back with setValue, as a caller that accepts it would. Rows come from a fixed list, a
 * counting loader or a search answered at once. Where a result comes later than the input,
 * settleSelect or a QTRY macro runs the event loop before the check.
 */
#include "search_select_test_env.h"
#include "test_registry.h"

#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_search_picker_field.h"
#include "widgets/shared/forms/search_picker_body.h"
#include "widgets/shared/overlay_host.h"
#include "widgets/shared/overlay_route.h"

#include <QLabel>
#include <QListView>

using namespace tavoro;
using namespace tavoro::test;

namespace {

using PickerField = FormSearchPickerField<DSearchItem>;

// Values in the order they were reported, with an empty optional for a clear. The callback holds a
// bare pointer to this record, so it has to live as long as the field can report.
struct PickerFieldRecord {
  QList<std::optional<DSearchItem>> changes;
};

// With passBack false the pick is recorded but not set on the field, which plays a caller that
// refuses the change. The field is made without a parent; adding it to the window's layout hands
// ownership to the window.
PickerField* makePickerField(const QList<DSearchItem>& items, PickerFieldRecord* record,
                             bool passBack = true) {
  auto* f = new PickerField();
  f->setLabel(QStringLiteral("Unit"));
  f->setHint(QStringLiteral("Select unit"));
  f->setItems(items);
  f->setLabelOf([](const DSearchItem& i) { return i.label; });
  f->setOnChanged([f, record, passBack](const std::optional<DSearchItem>& v) {
    record->changes.append(v);
    if (passBack) f->setValue(v);
  });
  return f;
}

// Units whose sub-label is their id, for the matching of sub-labels.
QList<DSearchItem> pickerFieldUnits() {
  // The order matters, because tests address the rows by index: 1 is Kilogram and 2 is Box of
  // twelve.
  return {{QStringLiteral("pcs"), QStringLiteral("Piece")},
          {QStringLiteral("kg"), QStringLiteral("Kilogram")},
          {QStringLiteral("box"), QStringLiteral("Box of twelve")}};
}

// Counts the loader's calls and answers the units at once.
struct CountingLoader {
  int calls = 0;
  QList<DSearchItem> answer = pickerFieldUnits();
  // The lambda keeps this, so the CountingLoader must outlive the loads that the field starts.
  PickerField::Loader loader() {
    return [this]() { return load(this); };
  }
  // A static coroutine that takes self as a parameter keeps the pointer in its own frame. A lambda
  // that was itself the coroutine would read its captures through the lambda object and depend on
  // that still being alive.
  static QCoro::Task<QList<DSearchItem>> load(CountingLoader* self) {
    ++self->calls;
    // co_return may move from the local copy, so answer keeps its rows for the next load.
    QList<DSearchItem> copy = self->answer;
    co_return copy;
  }
};

// Polls for the sheet for up to 100 turns of at least 5 ms, about half a second, then gives a
// found body three more turns to settle before its rows are clicked. Returns null when no sheet
// came, which callers check with QVERIFY.
SearchPickerBody* openedPickerBody(QWidget* window) {
  for (int i = 0; i < 100; ++i) {
    if (OverlayHost* host = OverlayHost::find(window)) {
      if (auto* body = host->findChild<SearchPickerBody*>()) {
        settleSelect();
        return body;
      }
    }
    settleSelect(1);
  }
  return nullptr;
}

// Checks that the row carries the id of its index, such as picker_row_1 for row 1, before clicking
// its centre. A failed QCOMPARE leaves this helper but not the calling test, which goes on with
// the failure recorded.
void clickPickerBodyRow(SearchPickerBody* body, int row) {
  QListView* view = body->listView();
  const QModelIndex index = body->model()->index(row);
  QCOMPARE(index.data(ListRoles::automationId).toString(), QStringLiteral("picker_row_%1").arg(row));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  settleSelect(5);
}

// The click goes to the native window at the box's place, so normal hit testing decides which
// widget gets it, as with a real tap. The window must be shown first, since windowHandle is null
// until the native window exists.
void tapBox(QWidget* window, QWidget* box) {
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, box->mapTo(window, box->rect().center()));
  settleSelect();
}

}  // namespace

class TestFormSearchPickerField : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  // Runs before each test and each data row. With sheet motion and the search pause at zero, the
  // few milliseconds of settleSelect are enough for a sheet to come or go and for typed text to
  // reach the search.
  void init() {
    Timings t = searchSelectTimings();
    t.sheetEnter = Milliseconds(0);
    t.sheetExit = Milliseconds(0);
    t.rightSidebarTransition = Milliseconds(0);
    t.searchSelectDebounce = Milliseconds(0);
    _timings = std::make_unique<TimingsOverride>(t);
  }
  // QtTest also calls this after a failed test, so an override does not leak into the next one.
  void cleanup() { _timings.reset(); }

  // --- validation --------------------------------------------------------------------------------
  // validateForm reaches picker fields and text inputs alike; the validator wins over the
  // required check, which then only marks the label.
  void validationRules_data() {
    QTest::addColumn<bool>("required");
    QTest::addColumn<int>("validator");  // 0 none, 1 always fine, 2 "Pick a unit" when none
    QTest::addColumn<bool>("withValue");
    QTest::addColumn<QString>("message");
    // The message column is the picker's alone: an empty one means that the picker passes, while
    // the form as a whole still fails on the name.
    QTest::newRow("required, none") << true << 0 << false << "Unit is required";
    QTest::newRow("required, chosen") << true << 0 << true << "";
    QTest::newRow("optional, none") << false << 0 << false << "";
    // The field is required and empty, yet validator 1 answers nullopt, so "Unit is required" must
    // not appear.
    QTest::newRow("validator beats required") << true << 1 << false << "";
    QTest::newRow("validator's message") << true << 2 << false << "Pick a unit";
    QTest::newRow("validator, chosen") << false << 2 << true << "";
  }
  void validationRules() {
    QFETCH(bool, required);
    QFETCH(int, validator);
    QFETCH(bool, withValue);
    QFETCH(QString, message);
    // Both sizes are tried because the field shows a different control in each and the message has
    // to work with both.
    for (QSize size : {QSize(1366, 768), QSize(390, 844)}) {
      SelectWindow w(size);
      PickerFieldRecord record;
      auto* field = w.add(makePickerField(pickerFieldUnits(), &record));
      auto* name = w.add(new FormInput(QStringLiteral("Name")));
      name->setValidator([](const QString& t) -> std::optional<QString> {
        if (t.isEmpty()) return QStringLiteral("Name is required");
        return std::nullopt;
      });
      field->setRequired(required);
      if (validator == 1) field->setValidator([](const std::optional<DSearchItem>&) { return std::nullopt; });
      if (validator == 2) {
        field->setValidator([](const std::optional<DSearchItem>& v) -> std::optional<QString> {
          if (!v) return QStringLiteral("Pick a unit");
          return std::nullopt;
        });
      }
      if (withValue) field->setValue(pickerFieldUnits()[1]);
      // Shown before the label is checked, because isVisible is false for a child of a hidden
      // window whatever the child's own state.
      QVERIFY(w.show());
      // Both messages are read afterwards, so validation has to go through the whole form;
      // stopping at the first failure would leave one of them unset.
      QCOMPARE(validateForm(w.window.get()), false);  // the name is always missing
      QCOMPARE(name->errorText(), QStringLiteral("Name is required"));
      QCOMPARE(field->errorText(), message);
      // The label is expected to exist in the valid case too, hidden and not missing.
      auto* shown = field->findChild<QLabel*>(QStringLiteral("field_error"));
      QCOMPARE(shown->isVisible(), !message.isEmpty());
    }
  }

  // A required field validated empty shows its message; once a pick came in, validating again
  // clears it.
  void requiredMessageGoesWithAPick() {
    SelectWindow w;
    PickerFieldRecord record;
    auto* field = w.add(makePickerField(pickerFieldUnits(), &record));
    field->setRequired(true);
    QVERIFY(w.show());
    // The field itself is passed as the root here, so validateForm has to check the widget it is
    // given and not just its children.
    QVERIFY(!validateForm(field));
    QCOMPARE(field->errorText(), QStringLiteral("Unit is required"));
    // SelectWindow's default of 1366 × 768 gives the desktop look, so there is a select to open.
    FormSearchSelectBase* select = field->desktopSelect();
    QVERIFY(select);
    select->openMenu();
    settleSelect();
    pressKey(w.window.get(), Qt::Key_Return);  // required and empty: the first row
    settleSelect();
    QCOMPARE(record.changes.size(), 1);
    QVERIFY(validateForm(field));
    QVERIFY(!field->hasError());
  }

  // --- the value follows the caller --------------------------------------------------------------
  void formValueFollowsTheCallersValue() {
    SelectWindow w;
    PickerFieldRecord record;
    const auto units = pickerFieldUnits();
    auto* kept = w.add(makePickerField(units, &record, /*passBack=*/false));
    kept->setValue(units[0]);
    QVERIFY(w.show());
    QCOMPARE(kept->formValue()->id, QStringLiteral("pcs"));
    kept->desktopSelect()->openMenu();
    settleSelect();
    QListView* list = kept->desktopSelect()->menuList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 0)).center());
    // The pick is in the form at once; the caller kept its value, so after a turn the form
    // follows it back and the box still shows it.
    QCOMPARE(kept->formValue()->id, QStringLiteral("box"));
    QCOMPARE(kept->desktopSelect()->valueText(), QStringLiteral("Piece"));
    settleSelect();
    QCOMPARE(kept->formValue()->id, QStringLiteral("pcs"));
    // Going back to the caller's value is not reported as another change; otherwise a caller that
    // refuses a pick would be called again for its own value.
    QCOMPARE(record.changes.size(), 1);

    // A value changed by the caller later is what the form holds after a turn.
    kept->setValue(units[1]);
    settleSelect();
    QCOMPARE(kept->formValue()->id, QStringLiteral("kg"));
    // An empty value counts as a choice of the caller like any other: the form gives up kg and
    // holds nothing.
    kept->setValue(std::nullopt);
    settleSelect();
    QVERIFY(!kept->formValue());
  }

  // --- desktop and phone ---------------------------------------------------------------------------
  // Desktop chrome gives the select, a phone the picker box; the field follows a resize.
  void lookFollowsTheWindow() {
    SelectWindow w({1366, 768});
    PickerFieldRecord record;
    auto* field = w.add(makePickerField(pickerFieldUnits(), &record));
    field->setValue(pickerFieldUnits()[2]);
    QVERIFY(w.show());
    // One of the two accessors is null in each look, so the control is asked for again after a
    // resize instead of keeping an earlier pointer.
    QVERIFY(field->desktopSelect());
    QVERIFY(!field->phoneBox());
    w.window->resize(390, 844);
    settleSelect();
    QVERIFY(field->phoneBox());
    QVERIFY(!field->desktopSelect());
    // The value was set while the desktop look was up and shows in the phone box too, so it
    // belongs to the field and not to one look.
    QCOMPARE(field->phoneBox()->valueText(), std::optional<QString>(QStringLiteral("Box of twelve")));
    w.window->resize(1366, 768);
    settleSelect();
    QVERIFY(field->desktopSelect());
  }

  // Each field returns its pick once: desktop select rows at 1366 × 768 (with a server search:
  // one search for "abc" typed fast, after the pause), picker sheets at 390 × 844.
  void desktopFieldWithFetchReturnsItsValueOnce() {
    // Assigning straight away would build the new override while the old one is alive and destroy
    // the old one afterwards. The reset first keeps the two from overlapping.
    _timings.reset();
    Timings t = searchSelectTimings();
    t.searchSelectDebounce = Milliseconds(350);
    _timings = std::make_unique<TimingsOverride>(t);
    SelectWindow w({1366, 768});
    PickerFieldRecord record;
    auto* field = w.add(makePickerField({}, &record));
    ReleasableSearch search;
    search.immediate = searchItems({QStringLiteral("Abc one"), QStringLiteral("Abc two")});
    field->setFetch(search.fetch());
    QVERIFY(w.show());
    FormSearchSelectBase* select = field->desktopSelect();
    tapBox(w.window.get(), select->box());
    QTRY_VERIFY(select->searchField() && select->searchField()->hasFocus());
    QTest::keyClicks(select->searchField(), QStringLiteral("abc"), Qt::NoModifier, 30);
    // The keys come 30 ms apart and 200 ms is short of the 350 ms pause, so the only query so far
    // is the empty one from opening.
    QTest::qWait(200);
    QCOMPARE(search.queries(), QStringList{QString()});
    QTRY_COMPARE(search.queries(), (QStringList{QString(), QStringLiteral("abc")}));
    // The first Down goes from no highlight to row 0 and the second to row 1, so Enter picks "Abc
    // two".
    pressSelectKeys(w.window.get(), QStringLiteral("down down enter"));
    QCOMPARE(record.changes.size(), 1);
    QCOMPARE(record.changes[0]->label, QStringLiteral("Abc two"));
    QCOMPARE(field->formValue()->label, QStringLiteral("Abc two"));
    // A second report that came a little late would show up after this wait.
    QTest::qWait(50);
    QCOMPARE(record.changes.size(), 1);
    QVERIFY(!select->isMenuOpen());
  }

  // Three ways to get the same three units, which must lead to the same single change.
  void phoneFieldsReturnTheirValueOnce_data() {
    QTest::addColumn<int>("source");  // 0 items, 1 loader, 2 fetch
    QTest::newRow("items") << 0;
    QTest::newRow("loader") << 1;
    QTest::newRow("fetch") << 2;
  }
  void phoneFieldsReturnTheirValueOnce() {
    QFETCH(int, source);
    SelectWindow w({390, 844});
    PickerFieldRecord record;
    // Items are given for source 0 alone, so with a loader or a fetch the rows cannot come from
    // the field's own list.
    auto* field = w.add(makePickerField(source == 0 ? pickerFieldUnits() : QList<DSearchItem>{}, &record));
    CountingLoader loader;
    ReleasableSearch search;
    search.immediate = pickerFieldUnits();
    if (source == 1) field->setLoader(loader.loader());
    if (source == 2) field->setFetch(search.fetch());
    QVERIFY(w.show());
    QVERIFY(field->phoneBox());
    tapBox(w.window.get(), field->phoneBox()->box());
    SearchPickerBody* body = openedPickerBody(w.window.get());
    QVERIFY(body);
    QTRY_COMPARE(body->model()->rowCount(), 3);
    // The default title is "Select " and the label.
    QVERIFY(OverlayHost::find(w.window.get())->findChildren<QLabel*>().size() > 0);
    bool titled = false;
    for (QLabel* l : OverlayHost::find(w.window.get())->findChildren<QLabel*>())
      titled = titled || l->text() == QStringLiteral("Select Unit");
    QVERIFY(titled);
    clickPickerBodyRow(body, 1);
    QTRY_COMPARE(record.changes.size(), 1);
    QCOMPARE(record.changes[0]->id, QStringLiteral("kg"));
    QCOMPARE(field->formValue()->id, QStringLiteral("kg"));
    QCOMPARE(field->phoneBox()->valueText(), std::optional<QString>(QStringLiteral("Kilogram")));
    // More turns and a second count catch a change reported again while the sheet goes away.
    settleSelect(5);
    QCOMPARE(record.changes.size(), 1);

    if (source == 1) {
      // The loader runs for every opening on a phone.
      QCOMPARE(loader.calls, 1);
      tapBox(w.window.get(), field->phoneBox()->box());
      QVERIFY(openedPickerBody(w.window.get()));
      QCOMPARE(loader.calls, 2);
    }
  }

  // The phone box: a clear mark only when clearable with a value, inert while loading.
  void phoneBoxClearAndLoading() {
    SelectWindow w({390, 844});
    PickerFieldRecord record;
    auto* field = w.add(makePickerField(pickerFieldUnits(), &record));
    field->setClearable(true);
    QVERIFY(w.show());
    QCOMPARE(field->phoneBox()->trailingKind(), QStringLiteral("chevron"));
    field->setValue(pickerFieldUnits()[0]);
    QCOMPARE(field->phoneBox()->trailingKind(), QStringLiteral("clear"));
    QWidget* box = field->phoneBox()->box();
    // The click lands 22 px in from the right edge at half height, on the clear mark; the middle
    // of the box would be a tap that opens the sheet.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 22, box->height() / 2));
    settleSelect();
    // A clear is one reported change that holds an empty optional, so the size is checked before
    // the value.
    QCOMPARE(record.changes.size(), 1);
    QVERIFY(!record.changes[0]);
    QVERIFY(!field->formValue());
    QCOMPARE(field->phoneBox()->trailingKind(), QStringLiteral("chevron"));

    field->setLoading(true);
    QCOMPARE(field->phoneBox()->trailingKind(), QString());
    tapBox(w.window.get(), box);
    settleSelect(5);
    // A window without an overlay host has no sheet either, so a null host passes.
    QVERIFY(!OverlayHost::find(w.window.get()) ||
            !OverlayHost::find(w.window.get())->findChild<SearchPickerBody*>());
  }

  // --- the desktop search over the loader ------------------------------------------------------
  // Loaded once and again for every empty query; other queries filter the last load by label
  // and sub-label.
  void oneShotSearchCachesAndMatchesSubLabels() {
    SelectWindow w({1366, 768});
    PickerFieldRecord record;
    auto* field = w.add(makePickerField({}, &record));
    field->setSubLabelOf([](const DSearchItem& i) { return std::optional<QString>(i.id); });
    CountingLoader loader;
    field->setLoader(loader.loader());
    QVERIFY(w.show());
    FormSearchSelectBase* select = field->desktopSelect();
    select->openMenu();
    QTRY_COMPARE(select->shownCount(), 3);
    QCOMPARE(loader.calls, 1);
    QTRY_VERIFY(select->searchField());
    // "Kilogram" does not contain "kg", so the match must come from the id, and the capitals show
    // that case is ignored.
    QTest::keyClicks(select->searchField(), QStringLiteral("KG"));  // the sub-label of Kilogram
    QTRY_COMPARE(select->shownCount(), 1);
    QCOMPARE(select->shownLabel(0), QStringLiteral("Kilogram"));
    // The text is now "KGx", which fits no label or id; the call count stays at 1 because this
    // query filters the rows already loaded.
    QTest::keyClicks(select->searchField(), QStringLiteral("x"));
    QTRY_COMPARE(select->shownCount(), 0);
    QCOMPARE(loader.calls, 1);
    select->searchField()->clear();
    QTRY_COMPARE(loader.calls, 2);
    QTRY_COMPARE(select->shownCount(), 3);
    // The loader now has one unit. Seeing one row after reopening shows that the fresh load
    // replaced the three kept rows.
    loader.answer = {pickerFieldUnits()[0]};
    select->closeMenu();
    settleSelect();
    select->openMenu();
    QTRY_COMPARE(loader.calls, 3);
    QTRY_COMPARE(select->shownCount(), 1);
  }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp and not
// in a header.
TAVORO_TEST_MAIN(TestFormSearchPickerField)
#include "tst_form_search_picker_field.moc"
