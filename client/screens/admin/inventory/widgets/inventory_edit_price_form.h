// Edits a variant's retail, installment and (with the store's wholesale prices shown) wholesale
// prices. Under desktop chrome a 440 px dialog with one full-width "Save" button; otherwise the
// form sheet. The form validates and collects the values; the save callback sends them and
// answers whether they were stored. The form closes with true after a stored save and stays open,
// texts kept, after false or a failure.
#pragma once

#include "shared/models/variant_models.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace tavoro {

class FormInput;
class OverlayRoute;

class InventoryEditPriceForm : public QWidget {
  Q_OBJECT
 public:
  // Named `price`, `installmentPrice`, `wholesalePrice` (none: no price); true when stored.
  using SaveCallback =
      std::function<QCoro::Task<bool>(double price, std::optional<double> installmentPrice,
                                      std::optional<double> wholesalePrice)>;

  static constexpr int dialogWidth = 440;

  InventoryEditPriceForm(const Variant& variant, bool showWholesalePrice, SaveCallback onSave,
                         QWidget* parent = nullptr);

  // Opens the form framed for the window; completes with true when saved, none when dismissed.
  static QCoro::Task<std::optional<bool>> show(QWidget* context, SaveCallback onSave, bool showWholesalePrice,
                                               Variant variant);
  static OverlayRoute* open(QWidget* context, SaveCallback onSave, bool showWholesalePrice, const Variant& variant);

  // The trimmed base unit name; none when blank.
  static std::optional<QString> _subtitle(const Variant& variant);
  static QString _format(const std::optional<double>& amount);
  static std::optional<QString> _validatePrice(const QString& text, bool required);

  FormInput* priceField() const { return _priceCtrl; }
  FormInput* installmentField() const { return _installmentCtrl; }
  // Null while the wholesale price is not shown.
  FormInput* wholesaleField() const { return _wholesaleCtrl; }
  bool isBusy() const { return _busy; }
  // Validates and, when valid, runs the save callback (nothing while busy).
  void save();
  // The frame's busy look follows the form (the dialog's Save button or the sheet's).
  void setOnBusyChanged(std::function<void(bool)> onBusyChanged);

 private:
  QCoro::Task<void> _save();
  void _setBusy(bool busy);

  Variant _variant;
  bool _showWholesale = false;
  SaveCallback _onSave;
  FormInput* _priceCtrl = nullptr;
  FormInput* _installmentCtrl = nullptr;
  FormInput* _wholesaleCtrl = nullptr;
  bool _busy = false;
  std::function<void(bool)> _onBusyChanged;
};

}  // namespace tavoro
