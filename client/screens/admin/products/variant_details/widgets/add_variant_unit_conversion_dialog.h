// Picks one of the company's unit conversions that the variant does not have yet. The dialog
// sends nothing: it closes with the chosen conversion (the caller attaches it), or with none.
// Each search of the picker reads one page (the newest 20 matches) and leaves out the conversions
// whose id key is among the variant's, so fewer than 20 may show; no further page is read.
#pragma once

#include "screens/admin/products/product_option_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

#include <QSet>

namespace tavoro {

template <typename T>
class FormSearchPickerField;

class AddVariantUnitConversionDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit AddVariantUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent = nullptr);

  // Fits `VariantDetailsController::UnitConversionPicker`.
  static QCoro::Task<std::optional<ProductUnitConversionOption>> show(QWidget* context, QSet<QString> excludedKeys);
  static OverlayRoute* open(QWidget* context, const QSet<QString>& excludedKeys);

  // The options whose id key (`variantDetailsExclusionKey`) is not in `excludedKeys`, in order.
  static QList<ProductUnitConversionOption> _withoutExcluded(const QList<ProductUnitConversionOption>& options,
                                                             const QSet<QString>& excludedKeys);

  FormSearchPickerField<ProductUnitConversionOption>* picker() const { return _picker; }
  std::optional<ProductUnitConversionOption> selected() const { return _selected; }
  // Validates; with a choice closes the dialog with it.
  void _submit();

 private:
  QCoro::Task<QList<ProductUnitConversionOption>> _fetchConversions(QString query);

  QSet<QString> _excludedKeys;
  std::optional<ProductUnitConversionOption> _selected;
  FormSearchPickerField<ProductUnitConversionOption>* _picker = nullptr;
};

}  // namespace tavoro
