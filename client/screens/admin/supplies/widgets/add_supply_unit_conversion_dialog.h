// Picks one of the company's unit conversions for a supply variant, leaving out those the variant
// already has (by id key: the id's text before the first "."). The dialog sends nothing: it closes
// with the chosen conversion, which the caller attaches, or with none. Each search of the picker
// reads one page (the newest 20 matches), so fewer than 20 may show after the exclusion.
#pragma once

#include "screens/admin/supplies/supplies_api.h"
#include "widgets/shared/dialog/responsive_form_modal.h"

#include <QSet>

namespace tavoro {
template <typename T>
class FormSearchPickerField;
}

namespace tavoro::supplies {

class AddSupplyUnitConversionDialog : public ResponsiveFormModalScaffold {
  Q_OBJECT
 public:
  explicit AddSupplyUnitConversionDialog(QSet<QString> excludedKeys, QWidget* parent = nullptr);

  // A dialog with desktop chrome, else a full-screen page; the chosen conversion, or none.
  static QCoro::Task<std::optional<SupplyUnitConversionOption>> show(QWidget* context, QSet<QString> excludedKeys);
  static OverlayRoute* open(QWidget* context, const QSet<QString>& excludedKeys);

  // The options whose id key is not in `excludedKeys`, in order.
  static QList<SupplyUnitConversionOption> _withoutExcluded(const QList<SupplyUnitConversionOption>& options,
                                                            const QSet<QString>& excludedKeys);

  FormSearchPickerField<SupplyUnitConversionOption>* picker() const { return _picker; }
  const std::optional<SupplyUnitConversionOption>& selected() const { return _selected; }
  // Validates; with a choice closes the dialog with it.
  void _submit();

 private:
  QCoro::Task<QList<SupplyUnitConversionOption>> _fetchConversions(QString query);

  QSet<QString> _excludedKeys;
  std::optional<SupplyUnitConversionOption> _selected;
  FormSearchPickerField<SupplyUnitConversionOption>* _picker = nullptr;
};

}  // namespace tavoro::supplies
