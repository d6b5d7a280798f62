// The desktop multi-select: where its popover goes, how items match, the draft behind
// "Clear" / "Cancel" / "Apply", the save wait, and the hover preview's grace period.
#include "eip_popover_test_helpers.h"

#include "test_registry.h"
#include "widgets/desktop/edit_in_place/edit_in_place_multi_select_field.h"
#include "widgets/desktop/edit_in_place/edit_in_place_popover.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/icons/app_icons.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>

using namespace tavoro;
using namespace tavoro::test;

// Drives the multi-select field in an overlay window and checks what reaches its apply callback.
// CoverageForm sets up a field with map-shaped policies, opens it by a click and sends applied
// lists to a gate, which holds a save until the test ends it. The popover works on a draft taken
// from the field's selection at each opening: Apply hands the whole draft over, while Cancel or an
// outside press drops it. Placement and matching are checked on plain values, without a window.
// These declarations let optional rectangles and sizes serve as data columns.
Q_DECLARE_METATYPE(std::optional<QRect>)
Q_DECLARE_METATYPE(std::optional<QSize>)

namespace {

// An item as a plain map. An empty term stands for "no sub-label", which the form's sub-label
// function turns into nullopt.
QVariant eipPolicy(int id, const QString& name, const QString& term = {}) {
  return QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}, {QStringLiteral("term"), term}};
}

// Serves both as the field's label function and in the expected values, so the two read names the
// same way.
QString eipPolicyName(const QVariant& v) { return v.toMap().value(QStringLiteral("name")).toString(); }

// Keeps order and duplicates, so comparing its result also checks the order of a draft.
QStringList eipNames(const QVariantList& list) {
  QStringList out;
  for (const QVariant& v : list) out << eipPolicyName(v);
  return out;
}

// A coverage field on a window, wired to a save gate; the screen side never rebuilds.
struct CoverageForm {
  // Placed in the window's layout and owned by the window. One slot deletes it early to see what
  // goes with it.
  EditInPlaceMultiSelectField* field = nullptr;
  EipSaveGate gate;

  // When no lines are given, the selected names are shown. An empty list therefore cannot ask for
  // "no lines"; blank strings are passed for that.
  CoverageForm(QWidget* window, const QVariantList& selected, const QVariantList& options, QStringList lines = {}) {
    field = new EditInPlaceMultiSelectField(window);
    field->setTitle(QStringLiteral("Coverage"));
    field->setEmptyText(QStringLiteral("None"));
    field->setSearchHint(QStringLiteral("Search policies..."));
    // Lines beyond the second are cut from the field, and having more than two is what makes the
    // hover preview appear.
    field->setMaxLines(2);
    field->setLabelOf(&eipPolicyName);
    field->setSubLabelOf([](const QVariant& v) -> std::optional<QString> {
      const QString term = v.toMap().value(QStringLiteral("term")).toString();
      return term.isEmpty() ? std::nullopt : std::optional<QString>(term);
    });
    field->setSelected(selected);
    field->setOptions(options);
    field->setDisplayLines(lines.isEmpty() ? eipNames(selected) : lines);
    // The list is wrapped in one QVariant, so each save adds one entry to the gate's calls however
    // many items it holds. The callback captures this form, which must outlive any apply.
    field->setOnApply([this](QVariantList list) { return gate.save(QVariant(list)); });
    // Under the page's text field, above the stretch: near the top of the window.
    static_cast<QVBoxLayout*>(window->layout())->insertWidget(1, field);
    settle();
  }

  // Returns null when the click opened nothing, as with a read-only field.
  EditInPlaceMultiSelectPopover* open() {
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, 4));
    settle();
    return field->popover();
  }

  // The index counts the rows shown after the search, not the options. Row rectangles are in
  // viewport coordinates, hence the click goes to the viewport.
  void clickRow(EditInPlaceMultiSelectPopover* popover, int shownIndex) {
    QWidget* viewport = popover->list()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, popover->rowRect(shownIndex).center());
    settle();
  }

  // Needs at least one recorded save, since last() must not be called on an empty list.
  QStringList lastApplied() const { return eipNames(gate.calls.last().toList()); }
};

// Row order without a search: 0 is "Screen care", 1 "Battery", 2 "Water damage". "Battery" has no
// term and so no sub-label.
const QVariantList kEipPolicies = {eipPolicy(1, QStringLiteral("Screen care"), QStringLiteral("12 months")),
                                   eipPolicy(2, QStringLiteral("Battery")),
                                   eipPolicy(3, QStringLiteral("Water damage"), QStringLiteral("6 months"))};

}  // namespace

// The slots are independent: each that needs a field builds its own window and form. Popover
// motion is set to zero for each run, and only the hover slot swaps in other timings.
class EditInPlaceMultiSelectTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { _timings = std::make_unique<TimingsOverride>(eipInstantPopovers()); }
  void cleanup() { _timings.reset(); }

  void placement_data() {
    QTest::addColumn<std::optional<QRect>>("field");
    QTest::addColumn<std::optional<QSize>>("overlay");
    QTest::addColumn<bool>("above");
    QTest::addColumn<bool>("alignRight");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("maxHeight");
    const QSize win(1366, 768);
    // Without a field rectangle the defaults apply: above, left-aligned, full width and height.
    QTest::newRow("unknown sizes") << std::optional<QRect>() << std::optional<QSize>(win) << true << false << 340 << 360;
    // 400 free above (less 12 kept to the edge: 388 ≥ 368).
    QTest::newRow("room above") << std::optional<QRect>(QRect(100, 400, 200, 30)) << std::optional<QSize>(win) << true
                                << false << 340 << 360;
    // 200 above, 500 below.
    QTest::newRow("room below") << std::optional<QRect>(QRect(100, 200, 200, 30)) << std::optional<QSize>(QSize(1366, 730))
                                << false << false << 340 << 360;
    // Neither side takes 368: the roomier one, its room as the height ceiling.
    QTest::newRow("tight, roomier above") << std::optional<QRect>(QRect(100, 300, 200, 30))
                                          << std::optional<QSize>(QSize(1366, 560)) << true << false << 340 << 288;
    // 100 - 12 = 88 px above and 250 - 130 - 12 = 108 below: below is roomier, and its height is
    // raised to 180.
    QTest::newRow("tight, ceiling floor") << std::optional<QRect>(QRect(100, 100, 200, 30))
                                          << std::optional<QSize>(QSize(1366, 250)) << false << false << 340 << 180;
    // 200 to the right edge (188 < 220) and more room to the left: right-aligned.
    QTest::newRow("right edge") << std::optional<QRect>(QRect(1166, 400, 150, 30)) << std::optional<QSize>(win) << true
                                << true << 340 << 360;
    // To the right 200 - 50 - 12 = 138 px remain, more than the 110 - 12 = 98 to the left, so it
    // stays left-aligned and is raised to 160.
    QTest::newRow("narrow both sides") << std::optional<QRect>(QRect(50, 400, 60, 30)) << std::optional<QSize>(QSize(200, 768))
                                       << true << false << 160 << 360;
  }
  void placement() {
    QFETCH(std::optional<QRect>, field);
    QFETCH(std::optional<QSize>, overlay);
    const MultiSelectPopoverPlacement p = MultiSelectPopoverPlacement::resolve(field, overlay);
    QTEST(p.above, "above");
    QTEST(p.alignRight, "alignRight");
    QTEST(p.width, "width");
    QTEST(p.maxHeight, "maxHeight");
  }

  void matching() {
    const auto idOf = &EditInPlaceItemMatch::defaultIdOf;
    // Another object with the same id matches; equal plain values match; no ids, no match.
    QVERIFY(EditInPlaceItemMatch::sameItem(eipPolicy(1, "A"), eipPolicy(1, "A (renamed)"), idOf));
    // Different ids decide against a match even though the names are equal.
    QVERIFY(!EditInPlaceItemMatch::sameItem(eipPolicy(1, "A"), eipPolicy(2, "A"), idOf));
    // Plain strings carry no id, so equality decides.
    QVERIFY(EditInPlaceItemMatch::sameItem(QStringLiteral("x"), QStringLiteral("x"), idOf));
    QVERIFY(!EditInPlaceItemMatch::sameItem(QVariantMap{{"name", "A"}}, QVariantMap{{"name", "A"}, {"k", 1}}, idOf));
    // A null id counts as no id. The extra "k" makes the maps unequal, so they cannot match by
    // plain equality either.
    QVERIFY(!EditInPlaceItemMatch::sameItem(QVariantMap{{"id", QVariant()}}, QVariantMap{{"id", QVariant()}, {"k", 1}}, idOf));
  }

  void displayLines() {
    OverlayTestWindow w;
    // Both lines are blank once trimmed, so a single italic line with the empty text takes their
    // place.
    CoverageForm blank(w.window.get(), {}, kEipPolicies, {QStringLiteral("  "), QString()});
    QCOMPARE(blank.field->lineLabels().size(), 1);
    QCOMPARE(blank.field->lineLabels().first()->text(), QStringLiteral("None"));
    QVERIFY(blank.field->lineLabels().first()->font().italic());

    // The spaces around the first line are trimmed, and the third line falls to the limit of two.
    CoverageForm three(w.window.get(), kEipPolicies, kEipPolicies, {QStringLiteral(" Screen care "), QStringLiteral("Battery"), QStringLiteral("Water damage")});
    QStringList shown;
    for (QLabel* l : three.field->lineLabels()) shown << l->text();
    QCOMPARE(shown, (QStringList{QStringLiteral("Screen care"), QStringLiteral("Battery")}));
    QVERIFY(three.field->editIcon()->isVisible());
  }

  void readOnlyFieldDoesNotOpen() {
    OverlayTestWindow w;
    CoverageForm form(w.window.get(), {kEipPolicies[0]}, kEipPolicies);
    // Switches off every sign of editing: no icon, no underline and no popover on a click.
    form.field->setEditable(false);
    QVERIFY(!form.field->editIcon()->isVisible());
    QVERIFY(!form.field->lineLabels().first()->font().underline());
    QVERIFY(!form.open());
    QVERIFY(!form.field->isPopoverOpen());
  }

  void popoverOpensAtItsPlacement() {
    OverlayTestWindow w;
    CoverageForm form(w.window.get(), {}, kEipPolicies);  // near the top: below
    auto* popover = form.open();
    QVERIFY(popover);
    QVERIFY(!form.field->lastPlacement().above);
    QWidget* host = w.host();
    // A y equal to the height is the first pixel under the field, so adding the gap gives the
    // card's top.
    const QPoint fieldBottom = host->mapFromGlobal(form.field->mapToGlobal(QPoint(0, form.field->height())));
    QWidget* panel = form.field->popoverPanel();
    const QRect card(host->mapFromGlobal(panel->mapToGlobal(QPoint(0, 0))), panel->size());
    QCOMPARE(card.topLeft(), fieldBottom + QPoint(0, kEditInPlacePopoverGap));
    // 360 is a ceiling, so a short list may give a lower card.
    QVERIFY(card.height() <= 360);
    QCOMPARE(card.width(), 340);
    // The search box has the focus on opening, so typing filters without another click.
    QVERIFY(popover->searchBox()->hasFocus());
  }

  // The draft: id matching for the check marks, unchecking drops every match, picks append in
  // click order, a search hides but keeps chosen options, "Apply" sends the whole draft.
  void draftToggleSearchAndApply() {
    OverlayTestWindow w;
    // The chosen items are other objects than the options, and "Battery" twice (stale duplicate).
    const QVariantList selected = {eipPolicy(2, QStringLiteral("Battery")), eipPolicy(3, QStringLiteral("Water damage (old)")),
                                   eipPolicy(2, QStringLiteral("Battery"), QStringLiteral("old term"))};
    // The draft starts with three entries for two ids, and the check marks below are found by id
    // although the objects differ from the options.
    CoverageForm form(w.window.get(), selected, kEipPolicies);
    auto* popover = form.open();
    QVERIFY(!popover->isChecked(kEipPolicies[0]));
    QVERIFY(popover->isChecked(kEipPolicies[1]));
    QVERIFY(popover->isChecked(kEipPolicies[2]));

    form.clickRow(popover, 1);  // uncheck "Battery": both entries with id 2 go
    // 3 entries less the two with id 2 leave 1.
    QCOMPARE(popover->draft().size(), 1);
    form.clickRow(popover, 0);  // "Screen care" appended
    // The draft keeps the object it was given, "(old)" name included, and does not swap in the
    // matching option.
    QCOMPARE(eipNames(popover->draft()), (QStringList{QStringLiteral("Water damage (old)"), QStringLiteral("Screen care")}));

    // Trimmed and lower-cased, the query is "12 month", which "12 months" contains.
    QTest::keyClicks(popover->searchBox(), QStringLiteral(" 12 MONTH"));  // matches the sub-label
    QCOMPARE(eipNames(popover->shownOptions()), QStringList{QStringLiteral("Screen care")});
    // This hides every row, so the apply below proves that the draft does not depend on what is
    // shown.
    popover->searchBox()->setText(QStringLiteral("zzz"));
    QVERIFY(popover->emptyLabel()->isVisible());
    QCOMPARE(popover->emptyLabel()->text(), QStringLiteral("No policies"));

    QTest::mouseClick(popover->applyButton(), Qt::LeftButton);
    settle();
    QCOMPARE(form.gate.calls.size(), 1);
    QCOMPARE(form.lastApplied(), (QStringList{QStringLiteral("Water damage (old)"), QStringLiteral("Screen care")}));
    // Busy while the save runs: nothing else can be pressed, a second Apply sends nothing.
    QVERIFY(popover->isBusy());
    QVERIFY(!popover->cancelButton()->isEnabled() && !popover->clearButton()->isEnabled());
    QVERIFY(popover->applyButton()->isLoading());
    // Called directly to go past the disabled buttons: the method itself must refuse while a save
    // runs.
    popover->apply();
    form.clickRow(popover, 0);
    QCOMPARE(form.gate.calls.size(), 1);
    form.gate.finish(true);
    // The popover stays until the save has ended, unlike the date field, which closes on the pick.
    QTRY_VERIFY(!form.field->isPopoverOpen());
    QVERIFY(!form.field->popover());
  }

  void failedApplyKeepsTheDraftOpen() {
    OverlayTestWindow w;
    CoverageForm form(w.window.get(), {kEipPolicies[0]}, kEipPolicies);
    auto* popover = form.open();
    form.clickRow(popover, 2);
    QTest::mouseClick(popover->applyButton(), Qt::LeftButton);
    settle();
    // Makes the waiting save throw, which must end the busy state without closing the popover.
    form.gate.finish(false);
    QTRY_VERIFY(!popover->isBusy());
    QVERIFY(form.field->isPopoverOpen());
    // The added item is still in the draft after the failure, behind the one chosen at the start.
    QCOMPARE(eipNames(popover->draft()), (QStringList{QStringLiteral("Screen care"), QStringLiteral("Water damage")}));
    QVERIFY(popover->cancelButton()->isEnabled() && popover->applyButton()->isEnabled());
    // Apply works again.
    QTest::mouseClick(popover->applyButton(), Qt::LeftButton);
    settle();
    // The second press reaches the callback again, so a failed save does not block later ones.
    QCOMPARE(form.gate.calls.size(), 2);
    form.gate.finish(true);
    QTRY_VERIFY(!form.field->isPopoverOpen());
  }

  void refusedApplyTellsWhy() {
    OverlayTestWindow w;
    CoverageForm form(w.window.get(), {}, kEipPolicies);
    // Replaces the gate with a callback that refuses the save, so the popover has to show that
    // reason and stay open.
    form.field->setOnApply([](QVariantList) { return SaveInProgress::task(); });
    auto* popover = form.open();
    QTest::mouseClick(popover->applyButton(), Qt::LeftButton);
    settle();
    QVERIFY(form.field->isPopoverOpen());
    auto* message = popover->findChild<QLabel*>(QStringLiteral("edit_in_place_multi_select_message"));
    // The null check comes first, and a failed QVERIFY leaves the slot, so the next line can use
    // the pointer.
    QVERIFY(message && message->isVisible());
    QCOMPARE(message->text(), SaveInProgress::message());
  }

  // Which ways of leaving save what.
  void clearCancelAndUnchangedApply() {
    OverlayTestWindow w;
    CoverageForm form(w.window.get(), {kEipPolicies[0], kEipPolicies[1]}, kEipPolicies);
    // Saves end at once, so each Apply below closes the popover without a call to finish.
    form.gate.immediate = true;

    auto* popover = form.open();
    // Clear empties the draft only; nothing is saved and the popover stays open until another
    // button is pressed.
    QTest::mouseClick(popover->clearButton(), Qt::LeftButton);
    QVERIFY(popover->draft().isEmpty());
    QVERIFY(form.field->isPopoverOpen());
    QTest::mouseClick(popover->cancelButton(), Qt::LeftButton);
    settle();
    QVERIFY(!form.field->isPopoverOpen());
    QVERIFY(form.gate.calls.isEmpty());

    // Reopening starts from the field's choice again; an outside press saves nothing either.
    popover = form.open();
    QCOMPARE(popover->draft().size(), 2);
    // Adds a third item to the draft, so the outside press has a real change to throw away.
    form.clickRow(popover, 2);
    eipClickWindowAt(w.window.get(), QPoint(1300, 700));
    QVERIFY(!form.field->isPopoverOpen());
    QVERIFY(form.gate.calls.isEmpty());

    popover = form.open();
    QTest::mouseClick(popover->clearButton(), Qt::LeftButton);
    QTest::mouseClick(popover->applyButton(), Qt::LeftButton);
    settle();
    QCOMPARE(form.gate.calls.size(), 1);
    // An emptied choice is sent as an empty list, not skipped.
    QVERIFY(form.gate.calls.last().toList().isEmpty());

    // The form does not feed applied lists back, so the field still holds its first two policies.
    // Applying them unchanged saves them again.
    popover = form.open();
    QTest::mouseClick(popover->applyButton(), Qt::LeftButton);
    settle();
    QCOMPARE(form.lastApplied(), (QStringList{QStringLiteral("Screen care"), QStringLiteral("Battery")}));
  }

  void removedFieldTakesItsPopoverAndPreview() {
    OverlayTestWindow w;
    // Built on the heap so that the field can be removed while its window lives on.
    auto* form = new CoverageForm(w.window.get(), kEipPolicies, kEipPolicies);
    QVERIFY(form->open());
    // The guarded pointer turns null when the card is deleted. It is checked to be set first, or
    // the last check would pass without proving anything.
    QPointer<QWidget> card = w.host()->items().isEmpty() ? nullptr : w.host()->items().last();
    QVERIFY(card);
    // The field goes before the form, because its apply callback refers to the form.
    delete form->field;
    delete form;
    settle();
    QVERIFY(!card);
  }

  // The preview lists every line while more exist than the field shows; moving from the field
  // into the card within the grace keeps it; leaving both hides it after the grace (120 ms).
  void hoverPreview() {
    // Released before the new one is made: a plain assignment would construct the new override
    // while the old one still existed.
    _timings.reset();
    _timings = std::make_unique<TimingsOverride>(instantOverlays());  // the real 120 ms grace
    QCOMPARE(timings().editInPlacePreviewGrace, Milliseconds(120));
    OverlayTestWindow w;
    // Two lines fit the limit of two, so nothing is hidden and no preview appears.
    CoverageForm two(w.window.get(), {kEipPolicies[0], kEipPolicies[1]}, kEipPolicies);
    // Enter and leave events are sent by hand, so the result does not depend on where the real
    // cursor is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(two.field, &enter);
    QVERIFY(!two.field->isPreviewShown());

    CoverageForm three(w.window.get(), kEipPolicies, kEipPolicies);
    QCoreApplication::sendEvent(three.field, &enter);
    QVERIFY(three.field->isPreviewShown());
    QStringList previewLines;
    for (auto* l : three.field->preview()->findChildren<QLabel*>(QStringLiteral("edit_in_place_multi_select_preview_line"))) {
      previewLines << l->text();
    }
    // The preview shows all three lines, although the field itself stops at two.
    QCOMPARE(previewLines, eipNames(kEipPolicies));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(three.field, &leave);
    QTest::qWait(60);
    QCoreApplication::sendEvent(three.field->preview(), &enter);  // into the card in time
    // 60 + 150 = 210 ms after leaving the field the grace is long over, so the preview survives
    // only because entering the card stopped the countdown.
    QTest::qWait(150);
    QVERIFY(three.field->isPreviewShown());
    QCoreApplication::sendEvent(three.field->preview(), &leave);
    // 80 ms is still inside the 120 ms grace, so the card must be visible; the next check allows
    // up to 500 ms for it to go.
    QTest::qWait(80);
    QVERIFY(three.field->isPreviewShown());
    QTRY_VERIFY_WITH_TIMEOUT(!three.field->isPreviewShown(), 500);

    // Opening the popover hides the preview, and none shows while it is open.
    QCoreApplication::sendEvent(three.field, &enter);
    QVERIFY(three.field->isPreviewShown());
    three.field->openPopover();
    QVERIFY(!three.field->isPreviewShown());
    // A direct call skips the hover path and shows that the method itself refuses while the
    // popover is open.
    three.field->showPreview();
    QVERIFY(!three.field->isPreviewShown());
  }

 private:
  // Held by pointer so that init and cleanup can bracket each run, and the hover slot can swap it
  // midway.
  std::unique_ptr<TimingsOverride> _timings;
};

TAVORO_TEST_MAIN(EditInPlaceMultiSelectTest)
#include "tst_edit_in_place_multi_select.moc"
