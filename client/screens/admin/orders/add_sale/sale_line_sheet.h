#pragma once
// The phone sheet in which one line of a sale read from a receipt is matched to a product, given
// its quantity and price, and saved or removed: the document scan's line sheet with the product
// box and "Clear match" above the numbers. Matching and clearing the match act on the line at once
// through the review's hooks.
#include <functional>

#include <qcoro/qcorotask.h>

#include "screens/admin/document_scan/scan_line_sheet.h"

namespace tavoro {

class FormSelectBox;

// What the sheet runs on its line.
struct SaleLineSheetHooks {
  // The product picker for the line, without walking on; the sheet waits for it to close.
  std::function<QCoro::Task<void>(ScannedDocumentLine)> onPick;
  std::function<void(const ScannedDocumentLine&)> onClearMatch;
  std::function<QString(double)> formatNumber;
};

class SaleLineSheet : public ScanLineSheet {
  Q_OBJECT
 public:
  SaleLineSheet(ScannedDocumentLine line, SaleLineSheetHooks hooks, bool isNew, QWidget* parent = nullptr);

  // Opens the sheet ("sale_line_sheet"); completes with the answer, none when dismissed.
  static QCoro::Task<std::optional<ScanLineEdit>> show(QWidget* context, ScannedDocumentLine line,
                                                       SaleLineSheetHooks hooks, bool isNew);

  // "Quantity (" + the line's unit + ")", or "Quantity" without a unit.
  QString quantityLabel() const override;

  FormSelectBox* productBox() const { return _productBox; }
  QAbstractButton* clearButton() const { return _clearButton; }
  FormInput* priceField() const { return priceInput(); }

  // The picker; then a blank price input takes the line's price.
  QCoro::Task<void> _pick();
  void _clear();

 protected:
  void buildBlocks(QVBoxLayout* column) override;
  void refreshBlocks() override;
  // The matched SKU, trimmed, or the line's name.
  QString editSubtitle() const override;
  bool checkBlocks() override;
  QAbstractButton* makeRemoveButton(std::function<void()> onPressed) override;

 private:
  SaleLineSheetHooks _hooks;
  FormSelectBox* _productBox = nullptr;
  QAbstractButton* _clearButton = nullptr;
};

}  // namespace tavoro
