#pragma once
// The picker of the goods receipt a supplier return is made against: a search over the returnable
// receipts (the 20 newest matches), one tap to choose. A dialog with desktop chrome, else a sheet.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/returns_common/return_source_picker.h"
#include "screens/admin/returns_common/return_sources.h"

namespace tavoro {

using SelectReturnReceiptPresentation = ReturnSourcePickerPresentation;

// The receipt picker's search: the returnable goods receipts, each with an id as a row whose
// option is a `SupplierReturnReceiptOption`.
class SelectReturnReceiptController : public ReturnSourcePickerController {
  Q_OBJECT
 public:
  explicit SelectReturnReceiptController(QObject* parent = nullptr);

  // A receipt's row: the amount only when the receipt has a total.
  static ReturnSourceRow rowOf(const SupplierReturnReceiptOption& option);

 protected:
  QCoro::Task<QList<ReturnSourceRow>> fetch(Json body) override;
};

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
