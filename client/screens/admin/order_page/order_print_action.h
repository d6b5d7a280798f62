#pragma once
// The print action of an order page: the print button ("<name>_print", "Print receipt"), or a
// turning ring ("<name>_printing", "Printing receipt") while the order's receipt prints. One print
// at a time; a failure is toasted in its cleaned text. The widget is "<name>_print_action".
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "shared/models/order_models.h"

namespace tavoro {

class OrderPrintAction : public QWidget {
  Q_OBJECT
 public:
  // `order` answers the order on show (none: nothing prints).
  OrderPrintAction(std::function<std::optional<Order>()> order, const QString& name, QWidget* parent = nullptr);

  bool isPrinting() const { return _printing; }
  // Prints the order on show's receipt; nothing while one prints.
  QCoro::Task<void> _print();

 signals:
  void printingChanged();

 private:
  void _sync();

  std::function<std::optional<Order>()> _order;
  QString _name;
  bool _printing = false;
  QWidget* _shown = nullptr;
};

}  // namespace tavoro
