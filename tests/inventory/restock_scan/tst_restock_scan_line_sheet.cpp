// The phone line sheet driven by objectName on a phone-sized window: what it shows per mode and
// line state, its save checks in order, a pick that refills an empty cost, the live amount, the
// removal; and the review's "Add an item" through it.
#include "screens/admin/inventory/restock/scan_document/scan_document_line_sheet.h"
#include "screens/admin/inventory/restock/scan_document/scan_document_review_state.h"
#include "inventory/stock_operations/stock_operations_test_env.h"
#include "support/await_task.h"
#include "test_registry.h"
#include "shared/helpers/format_helper.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/line_elided_label.h"
#include "widgets/shared/toaster.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Counts the calls of `sheetPickProduct`. It is global because the hook is a free function, and
// `init` sets it back to 0 for each test.
int sheetPicks = 0;

// Stands in for the product picker. The line is a shared pointer taken by value, so the coroutine
// keeps the item alive and its changes reach the very line the sheet shows. Both variant ids are
// set: `variantId` makes the line matched, and `matchedVariantId` is what a toggle returns to.
QCoro::Task<void> sheetPickProduct(ScannedDocumentLine line) {
  ++sheetPicks;
  line->variantId = Id::ofInteger(40);
  line->matchedVariantId = Id::ofInteger(40);
  line->matchedProductName = QStringLiteral("Cola");
  line->matchedVariantName = QStringLiteral("1 L");
  line->variantSku = QStringLiteral("COLA-1");
  line->costPrice = 12.5;
  co_return;
}

// Switches between the matched product and a new one. After a pick of variant 40 the first call
// clears `variantId` and the second restores 40, because `matchedVariantId` is left alone.
QCoro::Task<void> sheetToggle(ScannedDocumentLine line) {
  line->variantId = line->variantId.isNone() ? line->matchedVariantId : Id();
  co_return;
}

// Only the label changes, which is enough to see the sheet refresh its unit box after the hook has
// finished.
QCoro::Task<void> sheetPickUnit(ScannedDocumentLine line) {
  line->chosenUnitLabel = QStringLiteral("Box");
  co_return;
}

RestockLineSheetHooks sheetHooks() {
  RestockLineSheetHooks hooks;
  hooks.pickProduct = sheetPickProduct;
  hooks.toggle = sheetToggle;
  hooks.pickReceiveUnit = sheetPickUnit;
  // The caption depends on `variantId` alone, so it changes with each toggle and shows whether the
  // sheet asks for it again.
  hooks.caption = [](const ScannedDocumentLine& line) {
    return line->variantId.isNone() ? QStringLiteral("Will be created") : QStringLiteral("In your inventory");
  };
  return hooks;
}

// Opens one sheet and keeps all that it needs. Members are destroyed in reverse order, so `runner`
// goes before `outcome`, which it writes to, and before the window that holds the sheet.
struct SheetRun {
  OverlayTestWindow window{QSize(390, 844)};
  TaskOutcome<std::optional<ScanLineEdit>> outcome;
  std::optional<QCoro::Task<>> runner;
  ScanDocumentLineSheet* form = nullptr;
  FormSheet* sheet = nullptr;

  SheetRun(ScannedDocumentLine line, bool adding) {
    // The task is started here and not awaited; its result lands in `outcome` while the test turns
    // the event loop.
    runner.emplace(captureTask(ScanDocumentLineSheet::show(window.window.get(), line, sheetHooks(), adding), &outcome));
    QDeadlineTimer deadline(3000);
    // Waits up to 3 seconds in steps of 20 ms. If the form does not appear, `form` stays null,
    // which is why the tests check it before using it.
    while (!(form = window.window->findChild<ScanDocumentLineSheet*>(QStringLiteral("restock_scan_line_form"))) &&
           !deadline.hasExpired())
      QTest::qWait(20);
    sheet = window.window->findChild<FormSheet*>(QStringLiteral("restock_scan_line_sheet"));
  }
  // A failed check or an early return leaves the sheet open. Closing its route with an empty value
  // dismisses it, and the wait lets the task finish before the members it uses are destroyed.
  ~SheetRun() {
    if (!outcome.finished && window.topRoute()) window.topRoute()->close(std::any());
    QDeadlineTimer deadline(3000);
    while (!outcome.finished && !deadline.hasExpired()) QTest::qWait(20);
  }
  // The save button belongs to the surrounding `FormSheet`, while the fields belong to the form
  // inside it.
  void save() { sheet->saveButton()->click(); }
  QString lastToast() const { return Toaster::history().isEmpty() ? QString() : Toaster::history().last().message; }
  QString subtitle() const {
    auto* label = sheet->findChild<LineElidedLabel*>(QStringLiteral("sheet_subtitle"));
    return label ? label->text() : QString();
  }
};

// The line is shared, so a test that keeps its pointer sees what the sheet's hooks change in it.
ScannedDocumentLine sheetLine(const Json& item) {
  return std::make_shared<ScannedDocumentItem>(ScannedDocumentItem::fromJson(item));
}

}  // namespace

class TstRestockScanLineSheet : public QObject {
  Q_OBJECT

  std::unique_ptr<TimingsOverride> _timings;

 private slots:
  void init() {
    _timings = std::make_unique<TimingsOverride>(instantOverlays());
    // The toast history outlives a single test, and `lastToast` would otherwise return a message
    // from an earlier test or row.
    Toaster::clearHistory();
    sheetPicks = 0;
  }
  void cleanup() { _timings.reset(); }

  // Adding: the Item field while the line is unmatched; a product picked in the sheet hides it,
  // refills the emptied cost from the line and is saved without a name.
  void addingAsksForANameUntilMatched() {
    // A default item has no name, no variant and a quantity of 1, the state of a line typed in by
    // hand.
    auto line = std::make_shared<ScannedDocumentItem>();
    SheetRun run(line, true);
    QVERIFY(run.form && run.sheet);
    QCOMPARE(run.subtitle(), QStringLiteral("The receipt has it and the list does not"));
    QVERIFY(run.form->nameField()->isVisible());
    QVERIFY(!run.form->unitBox()->isVisible());
    // The toggle exists but is hidden, whereas the remove button is not created at all when
    // adding, so its pointer is null.
    QVERIFY(!run.form->toggleButton()->isVisible());
    QVERIFY(!run.form->removeButton());
    QCOMPARE(run.form->quantityField()->text(), QStringLiteral("1"));
    QCOMPARE(run.form->findChild<QLabel*>(QStringLiteral("restock_scan_line_product_text"))->text(),
             QStringLiteral("Match to a product"));
    // The quantity is 1 and the cost empty, so the name is the only thing that can stop this save.
    run.save();
    QCOMPARE(run.lastToast(), QStringLiteral("Name the item, or match it to a product."));
    QVERIFY(!run.outcome.finished);

    QTest::mouseClick(run.form->productBox(), Qt::LeftButton);
    // The pick runs as a coroutine from the event loop, hence the waiting checks here and on the
    // next line before the fields are read.
    QTRY_COMPARE(sheetPicks, 1);
    QTRY_VERIFY(!run.form->nameField()->isVisible());
    // The cost field was empty, so it takes the picked 12.5, written with two decimals.
    QCOMPARE(run.form->costField()->text(), QStringLiteral("12.50"));
    QCOMPARE(run.form->findChild<QLabel*>(QStringLiteral("restock_scan_line_product_text"))->text(),
             QStringLiteral("Cola - 1 L"));
    QCOMPARE(run.form->findChild<QLabel*>(QStringLiteral("restock_scan_line_product_note"))->text(),
             QStringLiteral("COLA-1"));
    QVERIFY(run.form->unitBox()->isVisible());
    QCOMPARE(run.form->toggleButton()->text(), QStringLiteral("Add as a new product instead"));
    run.save();
    QTRY_VERIFY(run.outcome.finished);
    // The outer optional says that the task returned, the inner one that the sheet was saved
    // rather than dismissed.
    QVERIFY(run.outcome.value && *run.outcome.value);
    const ScanLineEdit edit = **run.outcome.value;
    // The Item field is hidden once the line is matched, and the edit then carries an empty name.
    QCOMPARE(edit.name, QString());
    QCOMPARE(edit.quantity, QStringLiteral("1"));
    QCOMPARE(edit.price, QStringLiteral("12.50"));
    QVERIFY(!edit.removed);
  }

  // The checks in order; a cost typed before a pick is kept.
  void saveChecks_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("toast");
    // An empty `toast` cell further down means that the save goes through. An empty cost is not an
    // error, so this row fails on its quantity alone.
    QTest::newRow("empty quantity") << "" << "" << "Quantity must be more than zero.";
    QTest::newRow("zero quantity") << "0" << "5" << "Quantity must be more than zero.";
    QTest::newRow("unreadable quantity") << "two" << "" << "Quantity must be more than zero.";
    QTest::newRow("infinite quantity") << "inf" << "" << "Quantity must be more than zero.";
    QTest::newRow("negative cost") << "2" << "-1" << "Enter a valid cost.";
    QTest::newRow("unreadable cost") << "2" << "5 pesos" << "Enter a valid cost.";
    QTest::newRow("nan cost") << "2" << "nan" << "Enter a valid cost.";
    // The comma is accepted and handed on untouched as "1,5"; the review drops it later, when it
    // applies the edit.
    QTest::newRow("comma quantity") << "1,5" << "" << "";
    QTest::newRow("decimal quantity") << " 1.5 " << " 3 " << "";
  }

  void saveChecks() {
    QFETCH(QString, quantity);
    QFETCH(QString, cost);
    QFETCH(QString, toast);
    SheetRun run(sheetLine(Json{{"name", "Soda"}, {"variant_id", 3}, {"cost_price", 9}}), false);
    QVERIFY(run.form);
    run.form->quantityField()->setText(quantity);
    run.form->costField()->setText(cost);
    run.save();
    if (!toast.isEmpty()) {
      QCOMPARE(run.lastToast(), toast);
      QVERIFY(!run.outcome.finished);
      // The sheet is still open here; the destructor of `SheetRun` dismisses it.
      return;
    }
    QTRY_VERIFY(run.outcome.finished);
    // The edit returns the field texts, trimmed but not converted: " 1.5 " comes back as "1.5".
    QCOMPARE((*run.outcome.value)->quantity, quantity.trimmed());
    QCOMPARE((*run.outcome.value)->price, cost.trimmed());
  }

  // Editing a matched line: caption as subtitle, no Item field, "Receive In", the toggle, the live
  // amount, and "Remove item" with the removed flag.
  void editingAMatchedLine() {
    auto line = sheetLine(Json{{"name", "Soda"}, {"variant_id", 3}, {"product_name", "Soda"}, {"quantity", 2}});
    SheetRun run(line, false);
    QVERIFY(run.form);
    QCOMPARE(run.subtitle(), QStringLiteral("In your inventory"));
    // When editing, the Item field is not built and the pointer is null; when adding it exists and
    // is only hidden, so code that uses it must check the pointer first.
    QVERIFY(!run.form->nameField());
    QVERIFY(run.form->unitBox()->isVisible());
    QCOMPARE(run.form->findChild<QLabel*>(QStringLiteral("restock_scan_line_unit_text"))->text(),
             QStringLiteral("Select a unit"));
    QTest::mouseClick(run.form->unitBox(), Qt::LeftButton);
    QTRY_COMPARE(run.form->findChild<QLabel*>(QStringLiteral("restock_scan_line_unit_text"))->text(), QStringLiteral("Box"));
    QCOMPARE(run.form->costField()->text(), QString());
    // An empty cost counts as 0, so the amount is 2 × 0.
    QCOMPARE(run.form->amountLabel()->text(), FormatHelper::currency(0));
    // Real key presses, to show that the amount follows the typing without a save: 2 × 2.5 = 5.
    QTest::keyClicks(run.form->costField()->lineEdit(), QStringLiteral("2.5"));
    QCOMPARE(run.form->amountLabel()->text(), FormatHelper::currency(5));
    // A quantity that cannot be read makes the amount 0 instead of keeping the last good one.
    run.form->quantityField()->setText(QStringLiteral("3x"));
    QCOMPARE(run.form->amountLabel()->text(), FormatHelper::currency(0));

    run.form->toggleButton()->click();
    QTRY_COMPARE(run.subtitle(), QStringLiteral("Will be created"));
    QCOMPARE(run.form->toggleButton()->text(), QStringLiteral("Use the matched product instead"));
    QVERIFY(!run.form->unitBox()->isVisible());
    // The toggle changes the shared line at once, before any save, unlike the texts, which travel
    // in the edit.
    QVERIFY(line->variantId.isNone());

    run.form->removeButton()->click();
    QTRY_VERIFY(run.outcome.finished);
    QVERIFY((*run.outcome.value)->removed);
    // A removal carries no texts, so whoever applies the edit must look at `removed` before
    // reading the quantity.
    QCOMPARE((*run.outcome.value)->quantity, QString());
  }

  // A line the scan never matched offers no toggle, and shows that it will be created.
  void aNeverMatchedLineHasNoToggle() {
    SheetRun run(sheetLine(Json{{"name", "Mystery box"}}), false);
    QVERIFY(run.form);
    // There is no matched product to go back to, so the toggle stays hidden.
    QVERIFY(!run.form->toggleButton()->isVisible());
    QCOMPARE(run.form->findChild<QLabel*>(QStringLiteral("restock_scan_line_product_text"))->text(),
             QStringLiteral("Mystery box"));
    QCOMPARE(run.form->findChild<QLabel*>(QStringLiteral("restock_scan_line_product_note"))->text(),
             QStringLiteral("Will be created as a new product"));
  }

  // A tap on a phone row: the sheet's texts update the line (an emptied cost clears it, commas are
  // dropped); "Remove item" takes the line out.
  void editALineThroughTheSheet() {
    StockOpEnv env;
    OverlayTestWindow window(QSize(390, 844));
    auto* page = new QWidget(window.window.get());
    QPointer<ScanDocumentReviewState> state = new ScanDocumentReviewState(
        ScannedDocument::fromJson(Json{{"items", Json::array({Json{{"name", "Soda"}, {"variant_id", 1}, {"cost_price", 9}},
                                                              Json{{"name", "Chips"}}})}}),
        page);
    // Keeps the item readable after the review has taken it off its list in the second round.
    const ScannedDocumentLine soda = state->lines().front();
    // The edit runs before the removal, since the second round takes out the very line that the
    // first one changes.
    for (bool remove : {false, true}) {
      TaskOutcome<void> editing;
      auto runner = captureTask(state->_editLine(soda), &editing);
      ScanDocumentLineSheet* form = nullptr;
      QTRY_VERIFY((form = window.window->findChild<ScanDocumentLineSheet*>(QStringLiteral("restock_scan_line_form"))));
      if (remove) {
        form->removeButton()->click();
      } else {
        QCOMPARE(form->costField()->text(), QStringLiteral("9"));
        form->quantityField()->setText(QStringLiteral("2,5"));
        form->costField()->setText(QString());
        window.window->findChild<FormSheet*>(QStringLiteral("restock_scan_line_sheet"))->saveButton()->click();
      }
      QTRY_VERIFY(editing.finished);
      // The old form must be gone before the next round, or the lookup by name could find it
      // instead of the new one.
      QTRY_VERIFY(!window.window->findChild<ScanDocumentLineSheet*>(QStringLiteral("restock_scan_line_form")));
      if (!remove) {
        // Commas are dropped, not read as decimal points, so "2,5" becomes 25.
        QCOMPARE(soda->quantity, 25.0);
        QVERIFY(!soda->costPrice);
        // The edit of a matched line has an empty name, which must not overwrite the line's own.
        QCOMPARE(soda->name, QStringLiteral("Soda"));
      }
    }
    QCOMPARE(state->lines().size(), size_t(1));
    QCOMPARE(state->lines().front()->name, QStringLiteral("Chips"));
  }

  // The review's "Add an item": the sheet's texts make the new line, appended at the end; a
  // dismissed sheet adds nothing.
  void addAnItemThroughTheSheet() {
    StockOpEnv env;
    OverlayTestWindow window(QSize(390, 844));
    auto* page = new QWidget(window.window.get());
    QPointer<ScanDocumentReviewState> state = new ScanDocumentReviewState(
        ScannedDocument::fromJson(Json{{"items", Json::array({Json{{"name", "Soda"}, {"variant_id", 1}}})}}), page);

    // The dismissed round comes first. The list starts with one line, so a final size of 2 shows
    // that only the saved round added one.
    for (bool dismiss : {true, false}) {
      TaskOutcome<void> adding;
      auto runner = captureTask(state->_addItemViaSheet(), &adding);
      ScanDocumentLineSheet* form = nullptr;
      QTRY_VERIFY((form = window.window->findChild<ScanDocumentLineSheet*>(QStringLiteral("restock_scan_line_form"))));
      if (dismiss) {
        // An empty value closes the sheet as a dismissal, without an edit.
        window.topRoute()->close(std::any());
      } else {
        form->nameField()->setText(QStringLiteral("  Chips  "));
        form->quantityField()->setText(QStringLiteral("4"));
        form->costField()->setText(QStringLiteral("1,000.5"));
        window.window->findChild<FormSheet*>(QStringLiteral("restock_scan_line_sheet"))->saveButton()->click();
      }
      QTRY_VERIFY(adding.finished);
      QTRY_VERIFY(!window.window->findChild<ScanDocumentLineSheet*>(QStringLiteral("restock_scan_line_form")));
    }
    QCOMPARE(state->lines().size(), size_t(2));
    const ScannedDocumentItem& added = *state->lines().back();
    QCOMPARE(added.name, QStringLiteral("Chips"));
    QCOMPARE(added.quantity, 4.0);
    // The comma in "1,000.5" is dropped before the text is read, which gives 1000.5.
    QCOMPARE(added.costPrice, std::optional<double>(1000.5));
    // Nothing on the receipt was read for this line, so its source text stays empty although it
    // has a name.
    QCOMPARE(added.sourceText, QString());
    QVERIFY(added.variantId.isNone());
  }
};

TAVORO_TEST_MAIN(TstRestockScanLineSheet)
#include "tst_restock_scan_line_sheet.moc"
