/*
 * Adapts the generic list tab to a customer's orders: which controller methods page, search and
 * sort, how a table row and a phone card look, and what opening an order does. The constructor
 * passes a Setup to the base and then calls install, and the base calls back through the functions
 * in it. Opening combines the order with the controller's customer id and ends in a side panel or
 * a page, depending on the window's chrome. New colours go to the base, to the card delegate if
 * there is one, and into a rebuilt table.
 */
#include "screens/admin/customers/customer_details/customer_orders_tab.h"

#include "app/config/colors_config.h"
#include "screens/admin/customers/customer_details/order_details/customer_order_detail_screen.h"
#include "screens/admin/customers/widgets/customer_order_list_item.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/sidebar/app_right_sidebar.h"

namespace tavoro {

namespace {

const QString kOrdersTabDash = QStringLiteral("\u2014");

// Missing and blank values both take the fallback: "  " with the dash gives the dash, while " cash
// " gives "cash".
QString customerOrdersTrimmedOr(const std::optional<QString>& value, const QString& fallback) {
  const QString trimmed = value.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? fallback : trimmed;
}

// The border is read from the theme on each call, so calling this again after a theme change also
// renews the border; the other three colours are the caller's.
CustomerOrderCardColors customerOrderCardColors(const QColor& primary, const QColor& text, const QColor& secondary) {
  return {primary, text, secondary, ColorsConfig::dynamicBorder()};
}

// The wide panel of an order: no panel header (the body has its own), 780 wide, at least 420, at
// most 0.62 of the window.
AppRightSidebarOptions customerOrderSidebarOptions() {
  AppRightSidebarOptions options;
  options.includeHeader = false;
  options.initialWidth = 780;
  options.minWidth = 420;
  // In a window 1200 wide this allows 744, less than the initial 780; the full initial width fits
  // from about 1259 on.
  options.maxWidthFraction = 0.62;
  return options;
}

}  // namespace

CustomerOrdersTab::CustomerOrdersTab(CustomerDetailsController* controller, const QColor& primary, const QColor& text,
                                     const QColor& secondary, QWidget* parent)
    : CustomerDetailsListTab(controller, _makeSetup(this), primary, text, secondary, parent) {
  setObjectName(QStringLiteral("customer_orders_tab"));
  // Called here and not from the base's constructor, because the setup's callbacks use members of
  // this class that do not exist until the base is complete.
  install();
}

// Static, and called before the tab is fully constructed: it may store the tab pointer in lambdas
// but must not use the object yet.
CustomerOrdersTab::Setup CustomerOrdersTab::_makeSetup(CustomerOrdersTab* tab) {
  Setup setup;
  setup.tab = CustomerDetailsTab::orders;
  setup.name = QStringLiteral("customer_orders");
  setup.list = &CustomerDetailsController::ordersList;
  setup.loadMore = &CustomerDetailsController::loadMoreOrders;
  setup.search = &CustomerDetailsController::searchOrders;
  setup.changeLimit = &CustomerDetailsController::changeOrdersLimit;
  setup.applySort = &CustomerDetailsController::applyOrdersSort;
  setup.searchHint = QStringLiteral("Search orders...");
  setup.tableEmptyText = QStringLiteral("No orders found.");
  setup.phoneEmptyText = QStringLiteral("No orders found");
  setup.errorReplacesRows = true;
  setup.columns = &CustomerOrdersTab::columns;
  setup.phone = [tab](QWidget* parent) { return tab->_makePhone(parent); };
  setup.open = [tab](const Order& order) { tab->_openOrder(order); };
  return setup;
}

// The cells depend on the order alone, so the list can be built without a tab. The fourth argument
// names the field a column sorts by, with nullopt for the columns that have none; flags such as
// numeric are set through the reference returned for the column just added.
QList<AppDataTableColumn<Order>> CustomerOrdersTab::columns() {
  QList<AppDataTableColumn<Order>> columns;
  addDatatableColumn<Order>(columns, QStringLiteral("Reference"), 220, QStringLiteral("reference"), [](const Order& o) {
    return DatatableCell::iconCell(AppIcon::description, customerOrdersTrimmedOr(o.reference, kOrdersTabDash),
                                   std::nullopt, 600);
  });
  addDatatableColumn<Order>(columns, QStringLiteral("Items"), 220, std::nullopt, [](const Order& o) {
    return DatatableCell::truncatedList(orderItemLabelsGroupedByName(o), 400);
  });
  addDatatableColumn<Order>(columns, QStringLiteral("Payment"), 140, std::nullopt, [](const Order& o) {
    return DatatableCell::text(customerOrdersTrimmedOr(o.paymentMethod, kOrdersTabDash));
  });
  addDatatableColumn<Order>(columns, QStringLiteral("Total"), 120, QStringLiteral("total"), [](const Order& o) {
    // A missing total is shown as an amount of zero, unlike a missing reference or payment method,
    // which shows the dash.
    return DatatableCell::text(FormatHelper::currency(o.total.value_or(0)), 400, true);
  }).numeric = true;
  addDatatableColumn<Order>(columns, QStringLiteral("Date"), 160, QStringLiteral("created_at"), [](const Order& o) {
    return DatatableCell::text(FormatHelper::dateTime(o.createdAt));
  }).descFirst = true;
  addDatatableColumn<Order>(columns, QStringLiteral("Status"), 130, QStringLiteral("status"), [](const Order& o) {
    return DatatableCell::statusPill(customerOrdersTrimmedOr(o.status, QStringLiteral("Unknown")));
  });
  return columns;
}

CustomerDetailsPhoneParts CustomerOrdersTab::_makePhone(QWidget* parent) {
  // Created under the phone part's parent, with a guarded pointer kept beside it, so setColors can
  // still run after that part is gone.
  auto* delegate = new CustomerOrderListDelegate(customerOrderCardColors(_primary, _text, _secondary), parent);
  _delegate = delegate;
  // The 2 is the number of placeholder cards; the lambda reads the colour members at the time of
  // the call.
  return _cardParts<CustomerOrderListItem, CustomerOrderListDelegate, CustomerOrderCardColors>(
      new CustomerOrderListModel(_listOf(), parent), delegate, 2,
      [this] { return customerOrderCardColors(_primary, _text, _secondary); });
}

void CustomerOrdersTab::setColors(const QColor& primary, const QColor& text, const QColor& secondary) {
  // The base comes first because the card colour lambda given to it reads the base's colour
  // members.
  _setColors(primary, text, secondary);
  if (_delegate) _delegate->setColors(customerOrderCardColors(primary, text, secondary));
  _rebuildTable();
}

void CustomerOrdersTab::_openOrder(const Order& order) {
  // Without an id there is no order to read: the row does nothing.
  if (!_controller || order.id.isNone() || order.id.toText().isEmpty()) return;
  // Copied before anything opens, so the panel or page belongs to the customer shown at the moment
  // of the click.
  const QString customerId = _controller->customerId();
  if (kit::hasDesktopChrome(this)) {
    // Starts from the order already in the list and also gets its id. The body has no parent here
    // and is handed to the sidebar straight away.
    auto* body = new CustomerOrderDetailSidebarBody(customerId, order.id, order);
    runDetached(AppRightSidebar::show<bool>(this, body, customerOrderSidebarOptions()),
                QStringLiteral("opening a customer's order"));
  } else {
    runDetached(CustomerOrderDetailScreen::show(this, customerId, order, order.id),
                QStringLiteral("opening a customer's order"));
  }
}

}  // namespace tavoro
