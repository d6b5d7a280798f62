#pragma once
// With desktop chrome: the order's lines as an inline-edit table over the form controller: the
// item cell's dropdown, Qty, Cost and the read-only Amount, and the add row's dropdown.
#include <QWidget>

namespace tavoro {

class PurchaseOrderFormController;

class PurchaseOrderLinesTable : public QWidget {
  Q_OBJECT
 public:
  explicit PurchaseOrderLinesTable(PurchaseOrderFormController* form, QWidget* parent = nullptr);
};

}  // namespace tavoro
