#pragma once
// The phone sheet that adds one line to a scanned document under review ("Add Item", "Add") or
// edits one ("Edit Item", "Save", "Remove item"): what the use shows above the numbers (the match,
// a name, a unit), then the quantity and the price side by side, the live amount, and in edit mode
// the removal. What the use's blocks do acts on the line at once (through `runOnLine`); the typed
// texts come back in the answer, which the review applies.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/scan_document/scanned_document.h"

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace tavoro {

class FormInput;
class FormSheet;

// The sheet's answer through its buttons: the trimmed texts (all "" in a removal; the name "" when
// the sheet asks for none).
struct ScanLineEdit {
  QString name;
  QString quantity;
  QString price;
  bool removed = false;
};

// What differs between the uses' sheets.
struct ScanLineSheetOptions {
  QString key;             // the names' prefix: key + "_form", "_quantity", "_amount", "_remove", ...
  QString priceKey;        // the price input's name after the prefix ("price", "cost")
  QString priceLabel;      // "Price", "Unit Cost"
  QString addingSubtitle;  // the subtitle of a line the document missed
  QString invalidPrice;    // the toast of a price that does not read
  std::optional<double> ScannedDocumentItem::*priceField = nullptr;  // the line's field it starts from
  std::function<QString(double)> formatNumber;                       // the inputs' start texts
  int amountGap = 0;   // extra space above the amount
  int removeGap = 14;  // space between the amount and "Remove item"
};

class ScanLineSheet : public QWidget {
  Q_OBJECT
 public:
  static QString titleFor(bool adding);
  static QString saveLabelFor(bool adding);
  // The use's adding subtitle, else its own for the line being edited.
  QString subtitle() const { return _adding ? _options.addingSubtitle : editSubtitle(); }
  // "Quantity" unless the use names the unit in it.
  virtual QString quantityLabel() const;

  const ScannedDocumentLine& line() const { return _line; }
  FormInput* quantityField() const { return _quantity; }
  FormInput* priceInput() const { return _price; }
  QLabel* amountLabel() const { return _amount; }
  QAbstractButton* removeButton() const { return _removeButton; }

  // The inputs read as numbers: the quantity (0 when unreadable), the price (none when unreadable
  // or empty), and quantity × price (none counting 0).
  double _quantityValue() const;
  std::optional<double> _priceValue() const;
  double amount() const { return _quantityValue() * _priceValue().value_or(0); }

  // The use's checks, then a quantity above 0 and a readable price when one is typed, a toast for
  // the first that fails; closes with the texts when all pass.
  void _save();
  void _removeLine();
  // The sheet again from the line and the typed texts.
  void rebuild();

  // Opens the sheet made by `make` (named `key` + "_sheet"); completes with the answer, none when
  // dismissed.
  static QCoro::Task<std::optional<ScanLineEdit>> showSheet(QWidget* context, std::function<ScanLineSheet*()> make);

 signals:
  void rebuilt();

 protected:
  ScanLineSheet(ScannedDocumentLine line, ScanLineSheetOptions options, bool adding, QWidget* parent);

  // Builds the sheet; the subclass's constructor calls it once its own members are set.
  void build();
  // The use's blocks above the numbers, and their state after any change.
  virtual void buildBlocks(QVBoxLayout* column) = 0;
  virtual void refreshBlocks() = 0;
  virtual QString editSubtitle() const = 0;
  // The use's checks before the numbers' (a toast and false for the first that fails).
  virtual bool checkBlocks() { return true; }
  // The typed name the answer carries ("" for none).
  virtual QString typedName() const { return QString(); }
  // The removal's button, under the amount in edit mode.
  virtual QAbstractButton* makeRemoveButton(std::function<void()> onPressed) = 0;
  // Runs one of the use's operations on the line, one at a time; a pick (`refillPrice`) fills a
  // blank price input with the line's price (a typed one is never replaced).
  QCoro::Task<void> runOnLine(std::function<QCoro::Task<void>(ScannedDocumentLine)> operation, bool refillPrice);
  QString number(double value) const;

  ScannedDocumentLine _line;
  ScanLineSheetOptions _options;
  bool _adding;

 private:
  void _close(const ScanLineEdit& edit);

  QPointer<FormSheet> _sheet;  // the sheet around this form
  FormInput* _quantity = nullptr;
  FormInput* _price = nullptr;
  QLabel* _amount = nullptr;
  QAbstractButton* _removeButton = nullptr;
  bool _busy = false;  // an operation runs
};

}  // namespace tavoro
