// The phone line sheet of the sale review, driven through the review's controller against the fake
// server on a phone-sized window: its texts per mode, the save checks in order, a pick that fills
// a blank price but never a typed one, the live amount, the unit in the quantity's label, "Clear
// match" and "Remove item", and what a saved or dismissed sheet leaves on the lines.
#include "orders/add_sale/sale_review_test_env.h"
#include "products/scan/product_scan_pages_env.h"
#include "screens/admin/orders/add_sale/sale_line_sheet.h"
#include "shared/helpers/format_helper.h"
#include "test_registry.h"
#include "widgets/mobile/sheets/form_sheet.h"
#include "widgets/shared/buttons/app_button_base.h"
#include "widgets/shared/forms/form_input.h"
#include "widgets/shared/forms/form_select_box.h"
#include "widgets/shared/line_elided_label.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

using namespace tavoro;
using namespace tavoro::test;

namespace {

const QSize kSheetPhone{390, 844};

// The sheet open on the window, once it is there.
struct SaleOpenSheet {
  SaleLineSheet* form = nullptr;
  FormSheet* sheet = nullptr;

  explicit SaleOpenSheet(SaleControllerPage& page) {
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired()) {
      if (OverlayRoute* top = page.window.topRoute()) {
        form = top->findChild<SaleLineSheet*>(QStringLiteral("sale_line_form"));
        sheet = top->findChild<FormSheet*>(QStringLiteral("sale_line_sheet"));
        if (form && sheet) return;
      }
      QTest::qWait(20);
    }
  }
  void save() const { sheet->saveButton()->click(); }
  QString subtitle() const {
    auto* label = sheet->findChild<LineElidedLabel*>(QStringLiteral("sheet_subtitle"));
    return label ? label->text() : QString();
  }
  QString title() const {
    auto* label = sheet->findChild<LineElidedLabel*>(QStringLiteral("sheet_title"));
    return label ? label->text() : QString();
  }
  QString saveLabel() const {
    auto* button = qobject_cast<AppButtonBase*>(sheet->saveButton());
    return button ? button->label() : sheet->saveButton()->text();
  }
  QString productText() const { return form->productBox()->valueLabel()->text(); }
  QString productNote() const {
    QLabel* note = form->productBox()->noteLabel();
    return note->isVisibleTo(form) ? note->text() : QString();
  }
  void type(FormInput* input, const QString& text) const { input->setText(text); }
};

// A catalogue of one variant: Cola 1 L at 60 (wholesale 50), in pieces.
void saleServeCola(SaleReviewEnv& env) {
  env.server.on("POST", kSaleCatalogPath)
      .reply(200, salePage(Json::array({saleVariantJson(40, "Cola", "1 L",
                                                        Json{{"price", 60}, {"wholesale_price", 50},
                                                             {"base_unit", Json{{"id", 1}, {"name", "Piece"}, {"abbreviation", "pcs"}}}})})));
}

// Taps the sheet's product box and picks the variant labelled `label` in the picker over it.
bool salePickInSheet(SaleControllerPage& page, const SaleOpenSheet& open, const QString& label) {
  QTest::mouseClick(open.form->productBox(), Qt::LeftButton);
  SearchPickerBody* body = scanOpenPicker(page.window);
  if (!body) return false;
  QDeadlineTimer deadline(3000);
  while (!scanPickerLabels(body).contains(label) && !deadline.hasExpired()) QTest::qWait(20);
  if (!scanPickRow(body, label)) return false;
  while (page.window.topRoute() && page.window.topRoute()->findChild<SearchPickerBody*>() && !deadline.hasExpired())
    QTest::qWait(20);
  settle();
  return true;
}

}  // namespace

class TstSaleLineSheet : public QObject {
  Q_OBJECT

 private slots:
  void init() { Toaster::clearHistory(); }

  // "Add an item": a new line (quantity 1, no price, no match). The checks in order: no match, a
  // quantity not above 0, a price that is no number ≥ 0. A pick fills the blank price with the
  // retail price and puts the unit in the quantity's label; "1,000" counts as 1000; a blank price
  // saves as none. The saved line joins the lines.
  void addingALine() {
    SaleReviewEnv env;
    saleServeCola(env);
    SaleControllerPage page(Json{{"items", Json::array({saleItem("Tea", 4, Json{{"selling_price", 20}})})}}, kSheetPhone);
    TaskOutcome<void> adding;
    auto runner = captureTask(page.controller->_addItemViaSheet(), &adding);
    SaleOpenSheet open(page);
    QVERIFY(open.form && open.sheet);
    QCOMPARE(open.title(), QStringLiteral("Add Item"));
    QCOMPARE(open.subtitle(), QStringLiteral("The document missed it"));
    QCOMPARE(open.saveLabel(), QStringLiteral("Add"));
    QVERIFY(!open.form->removeButton());
    QVERIFY(!open.form->clearButton()->isVisibleTo(open.form));
    QVERIFY(open.form->productBox()->showsPlaceholder());
    QCOMPARE(open.productText(), QStringLiteral("Select a product"));
    QCOMPARE(open.productNote(), QString());
    QCOMPARE(open.form->quantityField()->text(), QStringLiteral("1"));
    QCOMPARE(open.form->quantityField()->label(), QStringLiteral("Quantity"));
    QCOMPARE(open.form->priceField()->text(), QString());
    QCOMPARE(page.controller->lines().size(), size_t(1));  // not among the lines yet

    open.save();
    QCOMPARE(env.lastToast(), QStringLiteral("Match this line to a product first."));
    QVERIFY(!adding.finished);

    QVERIFY(salePickInSheet(page, open, QStringLiteral("Cola - 1 L")));
    QCOMPARE(open.productText(), QStringLiteral("Cola - 1 L"));
    QVERIFY(open.form->clearButton()->isVisibleTo(open.form));
    QCOMPARE(open.form->priceField()->text(), QStringLiteral("60"));
    QCOMPARE(open.form->quantityField()->label(), QStringLiteral("Quantity (pcs)"));

    for (const char* quantity : {"0", "-2", "", "abc"}) {
      Toaster::clearHistory();
      open.type(open.form->quantityField(), QString::fromLatin1(quantity));
      open.save();
      QCOMPARE(env.lastToast(), QStringLiteral("Quantity must be more than zero."));
    }
    open.type(open.form->quantityField(), QStringLiteral("1,000"));
    QCOMPARE(open.form->amountLabel()->text(), FormatHelper::currency(60000));
    for (const char* price : {"abc", "-1", "inf"}) {
      Toaster::clearHistory();
      open.type(open.form->priceField(), QString::fromLatin1(price));
      open.save();
      QCOMPARE(env.lastToast(), QStringLiteral("Enter a valid price."));
    }
    QVERIFY(!adding.finished);
    open.type(open.form->priceField(), QStringLiteral("  "));
    QCOMPARE(open.form->amountLabel()->text(), FormatHelper::currency(0));
    open.save();
    QTRY_VERIFY(adding.finished);
    QCOMPARE(page.controller->lines().size(), size_t(2));
    const ScannedDocumentItem& added = *page.line(1);
    QCOMPARE(added.variantId, Id::ofInteger(40));
    QCOMPARE(added.quantity, 1000.0);
    QVERIFY(!added.sellingPrice);  // the blank price: none, to be set before recording
    QCOMPARE(added.name, QString());
  }

  // A new line dismissed after a pick is dropped, whatever was picked for it; the picker offered
  // it no variant another line has.
  void dismissedNewLineIsDropped() {
    SaleReviewEnv env;
    saleServeCola(env);
    SaleControllerPage page(Json{{"items", Json::array({saleItem("Tea", 4, Json{{"selling_price", 20}})})}}, kSheetPhone);
    TaskOutcome<void> adding;
    auto runner = captureTask(page.controller->_addItemViaSheet(), &adding);
    SaleOpenSheet open(page);
    QVERIFY(open.form);
    QVERIFY(salePickInSheet(page, open, QStringLiteral("Cola - 1 L")));
    open.sheet->closeButton()->click();
    QTRY_VERIFY(adding.finished);
    QCOMPARE(page.controller->lines().size(), size_t(1));
    QCOMPARE(page.line(0)->name, QStringLiteral("Tea"));
  }

  // Editing: the SKU under the title, the line's texts; a pick over a typed price keeps it. Saved,
  // the texts become the quantity and price (a blank price none). Dismissed after another pick,
  // the new product stays but the typed texts do not.
  void editingALine() {
    SaleReviewEnv env;
    saleServeCola(env);
    SaleControllerPage page(Json{{"items", Json::array({saleItem("Latte", 4, Json{{"selling_price", 20}, {"quantity", 2},
                                                                                    {"product_name", "Latte"}, {"variant_sku", " LT-1 "}}),
                                                        saleItem("Muffin")})}},
                            kSheetPhone);
    const ScannedDocumentLine line = page.line(0);
    TaskOutcome<void> editing;
    auto runner = captureTask(page.controller->_editLine(line), &editing);
    SaleOpenSheet open(page);
    QVERIFY(open.form);
    QCOMPARE(open.title(), QStringLiteral("Edit Item"));
    QCOMPARE(open.saveLabel(), QStringLiteral("Save"));
    QCOMPARE(open.subtitle(), QStringLiteral("LT-1"));
    QCOMPARE(open.productText(), QStringLiteral("Latte"));
    QCOMPARE(open.form->quantityField()->text(), QStringLiteral("2"));
    QCOMPARE(open.form->priceField()->text(), QStringLiteral("20"));
    QVERIFY(open.form->removeButton());
    QCOMPARE(open.form->amountLabel()->text(), FormatHelper::currency(40));
    open.type(open.form->quantityField(), QStringLiteral("3"));
    open.type(open.form->priceField(), QStringLiteral("25.5"));
    QCOMPARE(open.form->amountLabel()->text(), FormatHelper::currency(76.5));

    QVERIFY(salePickInSheet(page, open, QStringLiteral("Cola - 1 L")));  // opened without walking on
    QCOMPARE(open.form->priceField()->text(), QStringLiteral("25.5"));
    QCOMPARE(open.subtitle(), QStringLiteral("SKU-40"));
    open.sheet->closeButton()->click();
    QTRY_VERIFY(editing.finished);
    QCOMPARE(line->variantId, Id::ofInteger(40));
    QCOMPARE(line->quantity, 2.0);
    QCOMPARE(line->sellingPrice, std::optional<double>(20));  // the line had one: the pick kept it
    QVERIFY(page.line(1)->variantId.isNone());

    editing = {};
    runner = captureTask(page.controller->_editLine(line), &editing);
    SaleOpenSheet again(page);
    QVERIFY(again.form);
    again.type(again.form->quantityField(), QStringLiteral(" 4 "));
    again.type(again.form->priceField(), QString());
    again.save();
    QTRY_VERIFY(editing.finished);
    QCOMPARE(line->quantity, 4.0);
    QVERIFY(!line->sellingPrice);
  }

  // A line without a price: a pick fills the blank price input with the variant's retail price.
  // "Clear match" takes the match off at once (it stays off when the sheet is dismissed), and the
  // box then asks for a match; "Remove item" removes the line without asking.
  void clearAndRemove() {
    SaleReviewEnv env;
    saleServeCola(env);
    SaleControllerPage page(Json{{"items", Json::array({saleItem("Juice"), saleItem("Tea", 4, Json{{"product_name", "Tea"}})})}},
                            kSheetPhone);
    const ScannedDocumentLine juice = page.line(0);
    TaskOutcome<void> editing;
    auto runner = captureTask(page.controller->_editLine(juice), &editing);
    SaleOpenSheet open(page);
    QVERIFY(open.form);
    QCOMPARE(open.subtitle(), QStringLiteral("Juice"));
    QCOMPARE(open.productText(), QStringLiteral("Juice"));
    QCOMPARE(open.productNote(), QStringLiteral("Not matched to a product yet"));
    QVERIFY(salePickInSheet(page, open, QStringLiteral("Cola - 1 L")));
    QCOMPARE(open.form->priceField()->text(), QStringLiteral("60"));
    QCOMPARE(open.productNote(), QString());
    QVERIFY(open.form->clearButton()->isVisibleTo(open.form));
    open.form->clearButton()->click();
    QVERIFY(juice->variantId.isNone());
    QCOMPARE(open.productText(), QStringLiteral("Juice"));
    QCOMPARE(open.productNote(), QStringLiteral("Not matched to a product yet"));
    QCOMPARE(open.form->quantityField()->label(), QStringLiteral("Quantity"));
    open.sheet->closeButton()->click();
    QTRY_VERIFY(editing.finished);
    QVERIFY(juice->variantId.isNone());
    QCOMPARE(juice->sellingPrice, std::optional<double>(60));  // taken by the pick, on the line

    editing = {};
    runner = captureTask(page.controller->_editLine(page.line(1)), &editing);
    SaleOpenSheet tea(page);
    QVERIFY(tea.form && tea.form->removeButton());
    tea.form->removeButton()->click();
    QTRY_VERIFY(editing.finished);
    QCOMPARE(page.controller->lines().size(), size_t(1));
    QCOMPARE(page.line(0), juice);
  }
};

TAVORO_TEST_MAIN(TstSaleLineSheet)
#include "tst_sale_line_sheet.moc"
