#pragma once
// The bottom sheets that add or edit one line of a transfer (`TransferEditItemSheet`) or of a
// withdrawal (`WithdrawEditItemSheet`): the quantity, its unit and the notes, the quantity held to
// the available stock after conversion to the base unit. The only request is the unit look-up,
// made after the sheet first shows; when it fails the unit field says "Failed to load units" and a
// "Retry" ("stock_sheet_unit_retry") asks again. `show` completes with true when a line was added,
// false when one was updated, none when the sheet was closed otherwise.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/inventory/inventory_units.h"
#include "screens/admin/inventory/stock_move_item.h"

class QLabel;

namespace tavoro {

class FormInput;
class OutlineButton;
class PrimaryButton;
class StockMoveController;
template <typename T>
class FormSearchPickerField;

// The top of the stock line sheets: a drag handle, the title and a "Close" button that closes the
// sheet with no result.
QWidget* stockSheetHeader(QLabel* title, QWidget* sheet);

enum class StockMoveKind { transfer, withdrawal };

class StockMoveEditItemSheet : public QWidget {
  Q_OBJECT
 public:
  StockMoveEditItemSheet(StockMoveController* controller, QString key, StockMoveKind kind, QWidget* parent = nullptr);

  static QCoro::Task<std::optional<bool>> show(QWidget* context, StockMoveController* controller, QString key,
                                               StockMoveKind kind);

  // The line with the key, else none; the sheet's variant (the line's, else the catalogue's).
  std::optional<StockMoveItem> line() const;
  std::optional<Variant> variant() const;
  bool isNew() const { return !line(); }
  bool isLoadingUnits() const { return _loading; }
  // "Available: " + the available stock (+ the base unit's label on a withdrawal, once known).
  QString availabilityText() const;
  // The quantity in the base unit from the selected unit.
  double toBaseQty(double quantity) const;

  FormInput* quantityField() const { return _qty; }
  FormSearchPickerField<StockUnitRef>* unitField() const { return _unit; }
  FormInput* notesField() const { return _notes; }
  PrimaryButton* saveButton() const { return _save; }
  OutlineButton* unitsRetryButton() const { return _unitsRetry; }
  QLabel* titleLabel() const { return _title; }
  QLabel* availabilityLabel() const { return _availability; }

  // Validates, stops on an invalid field, changes the controller and closes with the result.
  void save();
  // Runs the unit look-up (what the first showing and "Retry" start).
  QCoro::Task<void> loadUnits();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void _refresh();

  QPointer<StockMoveController> _ctrl;
  QString _key;
  StockMoveKind _kind;
  bool _loading = true;
  bool _started = false;
  StockUnitOptions _options;
  OptionalUnitRef _selected;
  QLabel* _title = nullptr;
  QLabel* _name = nullptr;
  QLabel* _sku = nullptr;
  QLabel* _availability = nullptr;
  FormInput* _qty = nullptr;
  FormSearchPickerField<StockUnitRef>* _unit = nullptr;
  FormInput* _notes = nullptr;
  PrimaryButton* _save = nullptr;
  OutlineButton* _unitsRetry = nullptr;
};

// The twins by name.
struct TransferEditItemSheet {
  static QCoro::Task<std::optional<bool>> show(QWidget* context, StockMoveController* controller, QString key) {
    return StockMoveEditItemSheet::show(context, controller, std::move(key), StockMoveKind::transfer);
  }
};
struct WithdrawEditItemSheet {
  static QCoro::Task<std::optional<bool>> show(QWidget* context, StockMoveController* controller, QString key) {
    return StockMoveEditItemSheet::show(context, controller, std::move(key), StockMoveKind::withdrawal);
  }
};

}  // namespace tavoro
