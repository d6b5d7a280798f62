#pragma once
// The "Orders" tab of a customer's details page: the customer's orders page by page, newest id
// first until the user sorts otherwise (the frame of `CustomerDetailsListTab`).
//
// Desktop: the table ("Reference" A to Z on a first click, "Items" as "3 x Soap" at most two,
// "Payment", "Total" and "Date" largest and newest first, "Status"), "Search orders...", the empty
// text the list's error or "No orders found.". Phone: the order cards; two placeholder cards while
// the first page loads; the error with "Retry" in place of everything (loaded cards too); "No
// orders found" in a 200 px space. An order with an id opens in the wide side panel with desktop
// chrome, else as its page; nothing waits for it, so the list shows a change made there only at its
// next load.
#include <QPointer>

#include "screens/admin/customers/customer_details/customer_details_list_tab.h"
#include "shared/models/order_models.h"

namespace tavoro {

class CustomerOrderListDelegate;

class CustomerOrdersTab : public CustomerDetailsListTab<Order> {
  Q_OBJECT
 public:
  CustomerOrdersTab(CustomerDetailsController* controller, const QColor& primary, const QColor& text,
                    const QColor& secondary, QWidget* parent = nullptr);

  // The shown state again in the new colours.
  void setColors(const QColor& primary, const QColor& text, const QColor& secondary);

  static QList<AppDataTableColumn<Order>> columns();

 private:
  static Setup _makeSetup(CustomerOrdersTab* tab);
  CustomerDetailsPhoneParts _makePhone(QWidget* parent);
  void _openOrder(const Order& order);

  QPointer<CustomerOrderListDelegate> _delegate;
};

}  // namespace tavoro
