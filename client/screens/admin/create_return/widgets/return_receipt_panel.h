#pragma once
// The goods receipt a supplier return is made from, beside the draft: its header facts and every line, each
// with "Return", and "Return all". It only reads the controller; both actions go to the screen,
// which adds the lines and plays the flight.
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

#include "screens/admin/create_return/create_supplier_return_controller.h"
#include "screens/admin/create_return/widgets/return_source_panel_base.h"

namespace tavoro {

class ReturnReceiptPanel : public ReturnSourcePanelBase {
  Q_OBJECT
 public:
  // A source line and the global rectangle of its pressed "Return" (none when not laid out).
  using ReturnItem = std::function<void(const SupplierReturnReceiptItem&, std::optional<QRect>)>;
  using ReturnAll = std::function<void()>;

  ReturnReceiptPanel(CreateSupplierReturnController* controller, ReturnItem onReturnItem, ReturnAll onReturnAll, QWidget* parent = nullptr);

  // The quantity a row shows: what is left to return, else (nothing left) the received quantity.
  static double _rowQuantity(const SupplierReturnReceiptItem& item);

 protected:
  ReturnSourceView _build() const override;
  void _returnLine(int row, std::optional<QRect> rect) override;
  void _returnAll() override;

 private:
  CreateSupplierReturnController* _controller;
  ReturnItem _onReturnItem;
  ReturnAll _onReturnAll;
};

}  // namespace tavoro
