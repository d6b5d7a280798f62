#pragma once
// A kitchen order with desktop chrome: a right panel without the panel's own header (520 wide, at
// least 400). The quick-view header (flame, the reference or "Order", the customer · the creation
// time, the status pill: "Completed" when read-only, else by whether every line is done), the
// lines as sidebar tiles (each pending line with its "Complete item" check) or "No pending items",
// and, in an editable view with lines, the "Complete Order" footer. While the first fetch runs
// without an order a spinner shows; without an order "Order not found".
#include <QPointer>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "screens/admin/kitchen/widgets/kitchen_order_detail_view.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace tavoro {

class QuickViewSidebarHeader;

class KitchenOrderDetailSidebarBody : public KitchenOrderDetailView {
  Q_OBJECT
 public:
  KitchenOrderDetailSidebarBody(Order order, UpdateCallback onUpdate, bool readOnly, QWidget* parent = nullptr);

  QuickViewSidebarHeader* header() const { return _header; }
  QStackedWidget* states() const { return _states; }
  QLabel* emptyLabel() const { return _empty; }
  QWidget* footer() const { return _footer; }
  // The pill's word: "Completed" when read-only, else by whether every line is done.
  QString statusLabel() const;

 protected:
  void render() override;

 private:
  void renderHeader();

  QWidget* _headerHolder;
  QVBoxLayout* _headerColumn;
  QuickViewSidebarHeader* _header = nullptr;
  QString _headerKey;
  QStackedWidget* _states;
  QWidget* _loading;
  QLabel* _notFound;
  QWidget* _content;
  QVBoxLayout* _linesColumn = nullptr;
  QLabel* _empty;
  QWidget* _footer;
};

class KitchenOrderDetailSidebar {
 public:
  static constexpr double initialWidth = 520;
  static constexpr double minWidth = 400;

  // Opens the panel over `context`'s window; completes with the order it closed with (every line
  // done, or "Complete Order"), or none. Every order a complete request returns goes to
  // `onUpdate`, also after the panel closed. Read-only (an order of the Completed list): nothing
  // is fetched or sent.
  static QCoro::Task<std::optional<Order>> show(QWidget* context, Order order, std::function<void(const Order&)> onUpdate,
                                                bool readOnly = false);
};

}  // namespace tavoro
