// Edits the retail, installment and wholesale price of one unit of a variant (or, for the
// base-unit row, of the variant itself). On the mobile view mode a form sheet; otherwise the
// responsive form modal ("Edit Prices", the row's label as subtitle, "Save" / "Cancel"). The
// fields are checked on save only; the body is {"price", "wholesale_price", "installment_price"}
// with null for a blank optional price. The base-unit row saves through the controller's
// `patchField`, any other through `updateUnitPrice`; the form closes with true once that answered
// true and stays open with its texts otherwise (the controller has toasted).
#pragma once

#include "shared/models/json_id.h"

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class FormInput;
class OverlayRoute;
class ProductVariantDetailsController;

struct EditVariantUnitPriceStart {
  Id unitId;  // none: the base-unit row
  QString label;
  std::optional<double> retail;
  std::optional<double> installment;
  std::optional<double> wholesale;
};

class EditVariantUnitPriceForm : public QWidget {
  Q_OBJECT
 public:
  EditVariantUnitPriceForm(ProductVariantDetailsController* controller, EditVariantUnitPriceStart start,
                           QWidget* parent = nullptr);

  static QCoro::Task<std::optional<bool>> show(QWidget* context, ProductVariantDetailsController* controller,
                                               EditVariantUnitPriceStart start);
  static OverlayRoute* open(QWidget* context, ProductVariantDetailsController* controller,
                            EditVariantUnitPriceStart start);

  bool _isBaseUnit() const { return _start.unitId.isNone(); }
  FormInput* retailField() const { return _retail; }
  FormInput* installmentField() const { return _installment; }
  FormInput* wholesaleField() const { return _wholesale; }
  bool isSaving() const { return _saving; }
  // Validates and, when valid, saves (nothing while a save runs).
  void save();
  // The frame shows the saving flag on its submit button.
  void setOnSavingChanged(std::function<void(bool)> onSavingChanged) { _onSavingChanged = std::move(onSavingChanged); }

 private:
  QCoro::Task<void> _save();
  void _setSaving(bool saving);
  void _syncHeader();

  QPointer<ProductVariantDetailsController> _controller;
  EditVariantUnitPriceStart _start;
  QWidget* _header = nullptr;
  QString _headerKey;
  FormInput* _retail = nullptr;
  FormInput* _installment = nullptr;
  FormInput* _wholesale = nullptr;
  bool _saving = false;
  std::function<void(bool)> _onSavingChanged;
};

}  // namespace tavoro
