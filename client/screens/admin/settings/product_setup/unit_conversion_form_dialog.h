#pragma once
// The add and edit form of a unit conversion: two unit pickers around the quantity, with a live
// preview "1 kg = 1000 g". The pickers' options come from the Units tab's list when it holds
// any unit, else from the server's unit search.
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/json.h"
#include "shared/models/variant_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

class QLabel;

namespace tavoro {

class FormInput;
class ProductSetupController;
template <typename T> class FormSearchPickerField;

// Trimmed name + " (" + trimmed abbreviation + ")"; the one present alone; "Unnamed unit".
QString setupUnitLabel(const Unit& unit);
// "1 " + unit abbreviation + " = " + trimmed quantity text + " " + conversion unit abbreviation,
// "?" for whatever is missing.
QString setupConversionPreview(const std::optional<Unit>& unit, const QString& quantityText,
                               const std::optional<Unit>& conversionUnit);
// "Conversion quantity is required" when blank; "Enter a valid positive number" unless finite
// and above 0.
std::optional<QString> setupConversionQuantityError(const QString& text);
// The units of `units` whose lower-cased name or abbreviation holds the lower-cased query.
QList<Unit> setupFilterUnits(const QList<Unit>& units, const QString& query);

class UnitConversionFormDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT

 public:
  UnitConversionFormDialog(ProductSetupController* controller, std::optional<UnitConversion> initial,
                           QWidget* parent = nullptr);

  static QCoro::Task<std::optional<UnitConversion>> show(QWidget* context, ProductSetupController* controller,
                                                         std::optional<UnitConversion> initial = std::nullopt);

  bool isEditing() const { return _initial.has_value(); }
  bool isSaving() const { return _saving; }
  FormSearchPickerField<Unit>* unitPicker() const { return _unitPicker; }
  FormSearchPickerField<Unit>* conversionUnitPicker() const { return _conversionUnitPicker; }
  FormInput* quantityField() const { return _quantity; }
  QLabel* preview() const { return _preview; }
  const std::optional<Unit>& unit() const { return _unit; }
  const std::optional<Unit>& conversionUnit() const { return _conversionUnit; }
  void setUnit(const std::optional<Unit>& unit);
  void setConversionUnit(const std::optional<Unit>& unit);

  Json body() const;
  // The pickers' options for a query.
  QCoro::Task<QList<Unit>> searchUnits(QString query);
  void submit();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCoro::Task<void> _save();
  void _redrawPreview();

  QPointer<ProductSetupController> _controller;
  std::optional<UnitConversion> _initial;
  std::optional<Unit> _unit;
  std::optional<Unit> _conversionUnit;
  FormSearchPickerField<Unit>* _unitPicker = nullptr;
  FormSearchPickerField<Unit>* _conversionUnitPicker = nullptr;
  FormInput* _quantity = nullptr;
  QLabel* _preview = nullptr;
  bool _saving = false;
  bool _focused = false;
};

}  // namespace tavoro
