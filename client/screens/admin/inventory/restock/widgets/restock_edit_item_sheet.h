#pragma once
// The bottom sheet that edits one restock line on phones: quantity, unit and cost per unit, with
// the live line total. It reads the line (and, for a new one, the catalogue's variant) from the
// controller afresh on every rebuild and at save, and changes the controller only on Add/Save.
// The unit look-up starts right after the sheet first shows; a result that comes after the sheet
// closed is dropped. A failed look-up shows "Failed to load units" in the unit field and a "Retry"
// ("item_unit_retry") that asks again; Add/Save waits for units. During a purchase-order receipt
// the unit stays as it is (as in the grid).
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/variant_models.h"

class QLabel;

namespace tavoro {

class FormInput;
class OutlineButton;
class PrimaryButton;
class RestockController;
struct RestockItem;
template <typename T>
class FormSearchPickerField;

// Two decimals at least and every decimal the cost holds; empty for 0.
QString restockSheetCostText(double cost);
// The total of a quantity and a cost text: empty unless both parse, neither is negative and the
// product is not 0; whole totals without decimals, others with exactly two.
QString restockSheetTotalText(const QString& quantity, const QString& cost);
// The field rules' messages, none when the text is fine.
std::optional<QString> restockSheetQuantityError(const QString& text);
std::optional<QString> restockSheetCostError(const QString& text);

class RestockEditItemSheet : public QWidget {
  Q_OBJECT
 public:
  RestockEditItemSheet(RestockController* controller, QString key, QWidget* parent = nullptr);

  // Completes with true when Add added a line, false when Save updated one, none when the sheet
  // was closed otherwise.
  static QCoro::Task<std::optional<bool>> show(QWidget* context, RestockController* controller, QString key);

  FormInput* quantityField() const { return _qty; }
  FormInput* costField() const { return _cost; }
  FormInput* totalField() const { return _total; }
  FormSearchPickerField<StockUnitRef>* unitField() const { return _unit; }
  PrimaryButton* submitButton() const { return _submit; }
  QLabel* titleLabel() const { return _title; }
  bool isLoadingUnits() const { return _loading; }
  const std::vector<StockUnitRef>& unitOptions() const { return _options; }
  // The last unit look-up's failure text; none after one that loaded.
  const std::optional<QString>& unitsError() const { return _unitsError; }
  OutlineButton* unitsRetryButton() const { return _unitsRetry; }

  // The unit look-up (run after the first showing, and by "Retry").
  QCoro::Task<void> _loadUnits();
  void _save();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::optional<RestockItem> _addedItem() const;
  std::optional<Variant> _variant() const;
  bool _receiving() const;
  void _recalcTotal();
  void _refresh();

  QPointer<RestockController> _ctrl;
  QString _key;
  QLabel* _title = nullptr;
  FormInput* _qty = nullptr;
  FormInput* _cost = nullptr;
  // The cost the line had and the text it was shown as: an untouched field keeps the cost in full.
  double _startCost = 0;
  QString _startCostText;
  FormInput* _total = nullptr;
  FormSearchPickerField<StockUnitRef>* _unit = nullptr;
  PrimaryButton* _submit = nullptr;
  OutlineButton* _unitsRetry = nullptr;
  bool _loading = true;
  std::optional<QString> _unitsError;
  bool _started = false;
  std::vector<StockUnitRef> _options;
  VariantUnits _variantUnits;
  OptionalUnitRef _selected;
  OptionalUnitRef _baseUnit;
};

}  // namespace tavoro
