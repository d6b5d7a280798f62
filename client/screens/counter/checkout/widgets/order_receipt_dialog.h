// The desktop summary of a placed order: a dialog 640 wide and as tall as the window less 48,
// read-only, with the order's details, lines and totals in the company's currency. It prints
// nothing itself: it shows "Printing…" while the caller's busy flag (the automatic print beside
// it) is true. Without an order it shows "Order not found".
#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/order_models.h"
#include "screens/counter/checkout/pos_receipt_values.h"
#include "shared/states/busy_flag.h"

namespace tavoro {

class DialogHeader;

class OrderReceiptDialog : public QWidget {
  Q_OBJECT
 public:
  static constexpr int dialogWidth = 640;
  static constexpr int windowMarginHeight = 48;

  OrderReceiptDialog(std::optional<Order> order, BusyFlag* autoPrinting, QWidget* parent = nullptr);

  // Opens the dialog over `context`'s window; completes when it closes.
  static QCoro::Task<void> show(QPointer<QWidget> context, std::optional<Order> order, BusyFlag* autoPrinting);

  bool isAutoPrinting() const { return _autoPrinting; }
  std::optional<QString> errorText() const { return _error; }
  const std::optional<OrderReceiptDialogValues>& values() const { return _values; }
  DialogHeader* header() const { return _header; }
  QWidget* printingBanner() const { return _printingBanner; }

  // "Retry" of the error view: there is no source to read an order from, so nothing changes.
  void _load() {}

 private:
  void _onAutoPrintingChanged(bool value);

  std::optional<Order> _order;
  std::optional<OrderReceiptDialogValues> _values;
  std::optional<QString> _error;
  bool _autoPrinting = false;
  DialogHeader* _header = nullptr;
  QWidget* _printingBanner = nullptr;
};

}  // namespace tavoro
