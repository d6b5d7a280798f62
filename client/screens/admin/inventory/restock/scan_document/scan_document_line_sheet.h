#pragma once
// The phone sheet that adds a line to a scanned document under review, or edits one: what the line
// is matched to (a tap matches it to a product), the switch between the matched product and a new
// one, the unit a matched line is received in, quantity and unit cost with the live amount, and in
// edit mode "Remove item". Matching, toggling and the receive unit act on the line at once through
// the review's hooks; the typed texts come back in the result for the review to apply.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/scan_document/scanned_document.h"

class QLabel;
class QAbstractButton;

namespace tavoro {

class FormInput;

// What the sheet closes with through its buttons: the trimmed texts ("" in a removal).
struct RestockLineEdit {
  QString name;
  QString quantity;
  QString cost;
  bool removed = false;
};

// The review's operations the sheet runs on its line.
struct RestockLineSheetHooks {
  std::function<QCoro::Task<void>(ScannedDocumentLine)> pickProduct;
  std::function<QCoro::Task<void>(ScannedDocumentLine)> toggle;
  std::function<QCoro::Task<void>(ScannedDocumentLine)> pickReceiveUnit;
  std::function<QString(const ScannedDocumentLine&)> caption;
};

class ScanDocumentLineSheet : public QWidget {
  Q_OBJECT
 public:
  ScanDocumentLineSheet(ScannedDocumentLine line, RestockLineSheetHooks hooks, bool adding, QWidget* parent = nullptr);

  // Opens the sheet ("restock_scan_line_sheet"); completes with the edit, none when dismissed.
  static QCoro::Task<std::optional<RestockLineEdit>> show(QWidget* context, ScannedDocumentLine line,
                                                          RestockLineSheetHooks hooks, bool adding);

  // The sheet's texts.
  static QString titleFor(bool adding);
  QString subtitle() const;

  bool needsName() const;
  bool isMatched() const;
  // Quantity × cost as typed (unreadable quantity 0, unreadable cost 0).
  double amount() const;
  // The product box's main text ("" shows "Match to a product").
  QString productText() const;
  // The toggle button's text, none when the line has no match to switch to or from.
  std::optional<QString> toggleText() const;

  FormInput* nameField() const { return _name; }
  FormInput* quantityField() const { return _quantity; }
  FormInput* costField() const { return _cost; }
  QWidget* productBox() const { return _productBox; }
  QAbstractButton* toggleButton() const { return _toggle; }
  QWidget* unitBox() const { return _unitBox; }
  QLabel* amountLabel() const { return _amount; }
  QAbstractButton* removeButton() const { return _remove; }

  QCoro::Task<void> _pick();
  QCoro::Task<void> _toggleMatch();
  QCoro::Task<void> _pickUnit();
  // Checks in order, a toast for the first that fails; closes with the edit when all pass.
  void _save();
  void _removeLine();
  // The sheet again from the line and the typed texts.
  void rebuild();

 signals:
  void rebuilt();

 private:
  void _build();
  QCoro::Task<void> _runHook(std::function<QCoro::Task<void>(ScannedDocumentLine)> hook, bool refillCost);
  void _close(const RestockLineEdit& edit);

  ScannedDocumentLine _line;
  RestockLineSheetHooks _hooks;
  bool _adding;
  QPointer<QWidget> _sheet;  // the FormSheet around this form
  FormInput* _name = nullptr;
  FormInput* _quantity = nullptr;
  FormInput* _cost = nullptr;
  QWidget* _nameBlock = nullptr;
  QWidget* _productBox = nullptr;
  QLabel* _productLabel = nullptr;
  QLabel* _productNote = nullptr;
  QAbstractButton* _toggle = nullptr;
  QWidget* _unitBlock = nullptr;
  QWidget* _unitBox = nullptr;
  QLabel* _unitLabel = nullptr;
  QLabel* _amount = nullptr;
  QAbstractButton* _remove = nullptr;
  bool _busy = false;  // a hook runs
};

}  // namespace tavoro
