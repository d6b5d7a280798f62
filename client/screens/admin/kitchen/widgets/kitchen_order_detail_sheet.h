#pragma once
// A kitchen order on phones: the kit's draggable bottom sheet at 0.72 of the window's height
// (dragged between 0.4 and 0.92; below the minimum it closes), without a drag pill. The header
// (the reference or "Order" in bold, the customer, the creation time; a close mark), a divider,
// the lines as sheet tiles in the sheet's own scroll view (a drag on them towards the start
// completes a pending line) or "No pending items", and, in an editable view with lines, the
// "Complete Order" button in the bottom bar that keeps clear of the system's inset. While the
// first fetch runs without an order the sheet shows a spinner; without an order "Order not found".
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/kitchen/widgets/kitchen_order_detail_view.h"

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace tavoro {

class CompactIconButton;
class SafeBottomNavigationBar;

class KitchenOrderDetailSheet : public KitchenOrderDetailView {
  Q_OBJECT
 public:
  static constexpr double initialSize = 0.72;
  static constexpr double minSize = 0.4;
  static constexpr double maxSize = 0.92;

  KitchenOrderDetailSheet(Order order, UpdateCallback onUpdate, bool readOnly, QWidget* parent = nullptr);

  QScrollArea* scrollArea() const { return _scroll; }
  QStackedWidget* states() const { return _states; }
  QLabel* titleLabel() const { return _title; }
  QLabel* customerLabel() const { return _customer; }
  QLabel* createdLabel() const { return _created; }
  QLabel* emptyLabel() const { return _empty; }
  CompactIconButton* closeButton() const { return _close; }
  SafeBottomNavigationBar* footer() const { return _footer; }

  // Opens the sheet over `context`'s window; completes with the order it closed with (every line
  // done, or "Complete Order"), or none. Every order a complete request returns goes to
  // `onUpdate`, also after the sheet closed. Read-only (an order of the Completed list): nothing
  // is fetched or sent.
  static QCoro::Task<std::optional<Order>> show(QWidget* context, Order order, std::function<void(const Order&)> onUpdate,
                                                bool readOnly = false);

 protected:
  void render() override;

 private:
  void applyTheme();

  QWidget* _header;
  QLabel* _title;
  QLabel* _customer;
  QLabel* _created;
  CompactIconButton* _close;
  QWidget* _divider;
  QStackedWidget* _states;
  QWidget* _loading;
  QLabel* _notFound;
  QScrollArea* _scroll;
  QLabel* _empty;
  QWidget* _linesBox;
  SafeBottomNavigationBar* _footer;
};

}  // namespace tavoro
