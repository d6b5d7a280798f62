#pragma once
// The picker of the sales order a customer return is made against: a search over the returnable
// orders (the 20 newest matches), one tap to choose. A dialog with desktop chrome, else a sheet.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/customer_returns/select_return_order_controller.h"
#include "screens/admin/returns_common/return_source_picker.h"
#include "screens/admin/returns_common/return_sources.h"

namespace tavoro {

using SelectReturnOrderPresentation = ReturnSourcePickerPresentation;

class SelectReturnOrderDialog : public ReturnSourcePicker {
  Q_OBJECT
 public:
  explicit SelectReturnOrderDialog(SelectReturnOrderPresentation presentation, QWidget* parent = nullptr);

  using QWidget::show;
  // The chosen order, or none when the picker was closed without a choice.
  static QCoro::Task<std::optional<CustomerReturnOrderOption>> show(QPointer<QWidget> context);
  // Opens the picker; its route's result is the chosen option.
  static OverlayRoute* open(QWidget* context);
};

}  // namespace tavoro
