#pragma once
// The phone sheet in which one line of a sale read from a receipt is matched to a product, given
// its quantity and price, and saved or removed ("Add Item" for a line the document missed, "Edit
// Item" otherwise). Matching and clearing the match act on the line at once through the review's
// hooks; the typed texts come back in the answer, which the review applies.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/scan_document/scanned_document.h"

class QAbstractButton;
class QLabel;

namespace tavoro {

class FormInput;
class FormSelectBox;

// The sheet's answer: the trimmed texts, or a removal (both texts then empty).
struct SaleLineEdit {
  QString quantityText;
  QString priceText;
  bool remove = false;
};

// What the sheet runs on its line.
struct SaleLineSheetHooks {
  // The product picker for the line, without walking on; the sheet waits for it to close.
  std::function<QCoro::Task<void>(ScannedDocumentLine)> onPick;
  std::function<void(const ScannedDocumentLine&)> onClearMatch;
  std::function<QString(double)> formatNumber;
};

class SaleLineSheet : public QWidget {
  Q_OBJECT
 public:
  SaleLineSheet(ScannedDocumentLine line, SaleLineSheetHooks hooks, bool isNew, QWidget* parent = nullptr);

  // Opens the sheet ("sale_line_sheet"); completes with the answer, none when dismissed.
  static QCoro::Task<std::optional<SaleLineEdit>> show(QWidget* context, ScannedDocumentLine line,
                                                       SaleLineSheetHooks hooks, bool isNew);

  static QString titleFor(bool isNew);
  static QString saveLabelFor(bool isNew);
  // "The document missed it" for a new line; else the matched SKU, trimmed, or the line's name.
  QString subtitle() const;
  // "Quantity (" + the line's unit + ")", or "Quantity" without a unit.
  QString quantityLabel() const;

  // The inputs read as numbers: the quantity (0 when unreadable), the price (none when unreadable
  // or empty), and their product (none counting 0).
  double _quantityValue() const;
  std::optional<double> _priceValue() const;
  double _subtotal() const;

  const ScannedDocumentLine& line() const { return _line; }
  FormSelectBox* productBox() const { return _productBox; }
  QAbstractButton* clearButton() const { return _clearButton; }
  FormInput* quantityField() const { return _quantity; }
  FormInput* priceField() const { return _price; }
  QLabel* amountLabel() const { return _amount; }
  QAbstractButton* removeButton() const { return _removeButton; }

  // The picker; then a blank price input takes the line's price (a typed one is never replaced).
  QCoro::Task<void> _pick();
  void _clear();
  // The checks in order, a toast for the first that fails; closes with the texts when all pass.
  void _save();
  void _remove();
  // The sheet again from the line and the typed texts.
  void rebuild();

 signals:
  void rebuilt();

 private:
  void _build();
  void _close(const SaleLineEdit& edit);
  QString _number(double value) const;

  ScannedDocumentLine _line;
  SaleLineSheetHooks _hooks;
  bool _isNew;
  bool _picking = false;
  QPointer<QWidget> _sheet;  // the FormSheet around this form
  FormSelectBox* _productBox = nullptr;
  QAbstractButton* _clearButton = nullptr;
  FormInput* _quantity = nullptr;
  FormInput* _price = nullptr;
  QLabel* _amount = nullptr;
  QAbstractButton* _removeButton = nullptr;
};

}  // namespace tavoro
