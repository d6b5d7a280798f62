// Resolves one variance row: the final system count, the physical count, a reason and optional
// notes go to the server, which closes the variance. One form in two frames: the desktop table
// opens it as a dialog (`VarianceResolveDialog`, counts side by side), the phone list as a bottom
// sheet (`VarianceResolveSheet`, counts stacked). Both complete with true once the server accepted
// the resolution and with none otherwise (cancel, close, refusal); the caller then removes the row
// and reloads its tab. A refused or failed submit keeps the form open with its entries.
#pragma once

#include "shared/models/inventory_models.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class FormInput;
class OverlayRoute;
template <typename T>
class FormSearchPickerField;

class VarianceResolveForm : public QWidget {
  Q_OBJECT
 public:
  enum class Layout { dialog, sheet };

  VarianceResolveForm(VarianceItem item, Layout layout, QWidget* parent = nullptr);

  // "Damage", "Lost", "Theft", "Expired", "Spoilage", "Miscount", "Other": shown and sent as is.
  static const QStringList& reasons();

  FormInput* systemCountField() const { return _systemQtyCtrl; }
  FormInput* physicalCountField() const { return _physicalQtyCtrl; }
  FormInput* notesField() const { return _notesCtrl; }
  FormSearchPickerField<QString>* reasonPicker() const { return _reasonPicker; }
  bool isSubmitting() const { return _submitting; }
  // Validates every field and, when all are valid and no submit runs, sends the resolution; on
  // acceptance closes the overlay it sits in with true.
  void submit();
  // The frame's busy look (the dialog's buttons, the sheet's button) follows the submit.
  void setOnSubmittingChanged(std::function<void(bool)> onChanged);

 private:
  QCoro::Task<void> _submit();
  void _setSubmitting(bool submitting);

  VarianceItem _item;
  FormInput* _systemQtyCtrl = nullptr;
  FormInput* _physicalQtyCtrl = nullptr;
  FormInput* _notesCtrl = nullptr;
  FormSearchPickerField<QString>* _reasonPicker = nullptr;
  bool _submitting = false;
  std::function<void(bool)> _onSubmittingChanged;
};

class VarianceResolveDialog {
 public:
  static OverlayRoute* open(QWidget* context, const VarianceItem& item);
  static QCoro::Task<std::optional<bool>> show(QWidget* context, VarianceItem item);
};

class VarianceResolveSheet {
 public:
  static OverlayRoute* open(QWidget* context, const VarianceItem& item);
  static QCoro::Task<std::optional<bool>> show(QWidget* context, VarianceItem item);
};

}  // namespace tavoro
