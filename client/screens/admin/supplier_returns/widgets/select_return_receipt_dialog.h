#pragma once
// The picker of the goods receipt a supplier return is made against: a search over the returnable
// receipts (the 20 newest matches), one tap to choose. A dialog with desktop chrome, else a sheet.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/supplier_returns/select_return_receipt_controller.h"
#include "screens/admin/returns_common/return_source_picker.h"
#include "screens/admin/returns_common/return_sources.h"

namespace tavoro {

using SelectReturnReceiptPresentation = ReturnSourcePickerPresentation;

class SelectReturnReceiptDialog : public ReturnSourcePicker {
  Q_OBJECT
 public:
  explicit SelectReturnReceiptDialog(SelectReturnReceiptPresentation presentation, QWidget* parent = nullptr);

  using QWidget::show;
  // The chosen receipt, or none when the picker was closed without a choice.
  static QCoro::Task<std::optional<SupplierReturnReceiptOption>> show(QPointer<QWidget> context);
  // Opens the picker; its route's result is the chosen option.
  static OverlayRoute* open(QWidget* context);
};

}  // namespace tavoro
