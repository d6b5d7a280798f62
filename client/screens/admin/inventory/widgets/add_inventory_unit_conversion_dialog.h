// Picks one of the company's unit conversions that the variant does not have yet. The dialog
// sends nothing: it closes with the chosen conversion (the caller attaches it), or with none.
// The picker searches the server's newest 20 matches per query and leaves out the conversions
// whose id key is among the variant's.
#pragma once

#include "screens/admin/inventory/inventory_option_models.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

#include <QSet>

namespace tavoro {

template <typename T>
class FormSearchPickerField;

class AddInventoryUnitConversionDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit AddInventoryUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent = nullptr);

  static QCoro::Task<std::optional<InventoryUnitConversionOption>> show(QWidget* context, QSet<QString> excludedKeys);
  static OverlayRoute* open(QWidget* context, const QSet<QString>& excludedKeys);

  // The options of a page whose key is not among `excludedKeys`, in the server's order.
  static QList<InventoryUnitConversionOption> _withoutExcluded(const QList<InventoryUnitConversionOption>& options,
                                                               const QSet<QString>& excludedKeys);

  FormSearchPickerField<InventoryUnitConversionOption>* picker() const { return _picker; }
  std::optional<InventoryUnitConversionOption> selected() const { return _selected; }
  // Validates; with a choice closes the dialog with it.
  void _submit();

 private:
  QCoro::Task<QList<InventoryUnitConversionOption>> _fetchConversions(QString query);

  QSet<QString> _excludedKeys;
  std::optional<InventoryUnitConversionOption> _selected;
  FormSearchPickerField<InventoryUnitConversionOption>* _picker = nullptr;
};

}  // namespace tavoro
