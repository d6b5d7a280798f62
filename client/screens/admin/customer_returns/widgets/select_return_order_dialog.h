#pragma once
// The picker of the sales order a customer return is made against: a search over the returnable
// orders (the 20 newest matches), one tap to choose. A dialog with desktop chrome, else a sheet.
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/returns_common/return_source_picker.h"
#include "screens/admin/returns_common/return_sources.h"

namespace tavoro {

using SelectReturnOrderPresentation = ReturnSourcePickerPresentation;

// The order picker's search: the returnable sales orders, each with an id as a row whose
// option is a `CustomerReturnOrderOption`.
class SelectReturnOrderController : public ReturnSourcePickerController {
  Q_OBJECT
 public:
  explicit SelectReturnOrderController(QObject* parent = nullptr);

  // An order's row: the amount is always shown, 0 without a total.
  static ReturnSourceRow rowOf(const CustomerReturnOrderOption& option);

 protected:
  QCoro::Task<QList<ReturnSourceRow>> fetch(Json body) override;
};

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
