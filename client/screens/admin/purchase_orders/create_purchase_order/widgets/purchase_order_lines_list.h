#pragma once
// Without desktop chrome: the order's lines as a painted, reorderable list over the form
// controller (tap: the "Edit Item" sheet; swipe: remove), growing inside the page's scroll, and
// the "Add an item" row (the variant picker, then the new line's sheet).
#include <QWidget>

namespace tavoro {

class PurchaseOrderFormController;

class PurchaseOrderLinesList : public QWidget {
  Q_OBJECT
 public:
  explicit PurchaseOrderLinesList(PurchaseOrderFormController* form, QWidget* parent = nullptr);
};

}  // namespace tavoro
