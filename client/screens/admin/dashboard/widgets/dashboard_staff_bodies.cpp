/*
 * Builds two role-specific dashboard bodies from figures the controller already holds; nothing
 * here starts a load. Each constructor calls `rebuild()`, and `build` fills the given column from
 * the controller's current state. Both builds follow the same path: no figures and no load running
 * gives the no-figures notice, a load without figures gives placeholder cards, and stored figures
 * give real cards even while another load runs. The loading flag is passed on to the widgets along
 * with the cards.
 */
#include "screens/admin/dashboard/widgets/dashboard_staff_bodies.h"

#include "screens/admin/dashboard/dashboard_controller.h"
#include "screens/admin/dashboard/widgets/dashboard_lists.h"
#include "screens/admin/dashboard/widgets/dashboard_overview.h"
#include "shared/helpers/format_helper.h"

#include <QVBoxLayout>

namespace tavoro {

namespace {

// The accents are fixed RGB values, so they do not follow the theme. `kOrdersAccent` serves both
// the pending and the unpaid orders card, as only one of them is shown at a time.
const QColor kSalesAccent(0x4C, 0xAF, 0x50);
const QColor kOrdersAccent(0xFF, 0x98, 0x00);
const QColor kStockAccent(0x21, 0x96, 0xF3);
const QColor kValueAccent(0x9C, 0x27, 0xB0);
const QColor kWarningAccent(0xFF, 0xA0, 0x00);
const QColor kInAccent(0x43, 0xA0, 0x47);
const QColor kOutAccent(0xE5, 0x39, 0x35);
const QColor kTransferAccent(0x00, 0xAC, 0xC1);
const QColor kCategoryAccent(0x5C, 0x6B, 0xC0);

// A cashier's sub-line counts are plain; the clerk's carry thousands separators.
QString plainTransactions(qint64 count) { return QString::number(count) + QStringLiteral(" transactions"); }
QString groupedTransactions(qint64 count) { return FormatHelper::number(count) + QStringLiteral(" transactions"); }

}  // namespace

DashboardCashierBody::DashboardCashierBody(DashboardController* controller, QWidget* parent)
    : DashboardBodyFrame(controller, parent) {
  setObjectName(QStringLiteral("dashboard_cashier_body"));
  // Called here and not left to the base constructor, because a virtual call made there would not
  // reach this class's `build`.
  rebuild();
}

void DashboardCashierBody::build(QVBoxLayout* column, const DashboardController& controller) {
  const bool loading = controller.isLoading();
  const auto& stats = controller.cashierStats();
  // Past this check, missing stats can only mean that a load is running, which is why the next
  // branch tests `stats` alone.
  if (!loading && !stats) {
    addNoFigures(column, controller);
    return;
  }

  std::vector<DashboardStatCardFields> cards;
  if (!stats) {
    // Two placeholders match the two real cards below, so the row keeps its number of cards when
    // the figures arrive. Adding a card means raising this count.
    cards = dashboard::placeholderStatCards(2);
  } else {
    cards.push_back(dashboard::statCard(
        QStringLiteral("today_sales"), QStringLiteral("Today's Sales"), FormatHelper::currency(stats->todaySales.total),
        plainTransactions(stats->todaySales.transactions), AppIcon::shoppingCart, kSalesAccent));
    // The second card depends on the controller's kitchen setting, and its id changes with it:
    // `pending_orders` or `unpaid_orders`. Code that looks the card up by id must expect either.
    if (controller.showKitchenOrders()) {
      cards.push_back(dashboard::statCard(QStringLiteral("pending_orders"), QStringLiteral("Pending Orders"),
                                          FormatHelper::number(stats->pendingOrders.count),
                                          QStringLiteral("awaiting fulfillment"), AppIcon::pending, kOrdersAccent));
    } else {
      cards.push_back(dashboard::statCard(QStringLiteral("unpaid_orders"), dashboard::_unpaidOrdersLabel(),
                                          FormatHelper::number(stats->unpaidOrders.count),
                                          QStringLiteral("awaiting payment"), AppIcon::receiptLong, kOrdersAccent));
    }
  }
  auto* overview = new DashboardCashierOverview(std::move(cards), loading);
  column->addWidget(overview);

  const auto& payments = controller.cashierPaymentMethods();
  // Payment methods are held apart from the stats, so the cards can show figures while this
  // section has none. A missing answer and an empty list are treated alike.
  const bool hasMethods = payments && !payments->paymentMethods.empty();
  // The lambda dereferences `payments` and captures it by reference, so it may run only when
  // `hasMethods` is true and while the controller's answer still exists.
  QWidget* content = dashboard::_sectionContent(
      [&payments] { return new DashboardPaymentMethodList(payments->paymentMethods, payments->total); },
      QStringLiteral("No payment data for today."), hasMethods, loading, dashboard::kListPlaceholderHeight);
  auto* section = new DashboardSectionCard(QStringLiteral("Sales by Payment Method"), content);
  section->setObjectName(QStringLiteral("dashboard_section_payment_methods"));
  column->addWidget(dashboard::withSkeleton(section, loading));
  // The stretch takes the spare height, keeping the cards and the section at the top of a tall
  // window.
  column->addStretch(1);
}

DashboardInventoryClerkBody::DashboardInventoryClerkBody(DashboardController* controller, QWidget* parent)
    : DashboardBodyFrame(controller, parent) {
  setObjectName(QStringLiteral("dashboard_inventory_clerk_body"));
  // As in the cashier's body, the first build has to wait until this class's own constructor runs.
  rebuild();
}

void DashboardInventoryClerkBody::build(QVBoxLayout* column, const DashboardController& controller) {
  const bool loading = controller.isLoading();
  const auto& stats = controller.inventoryClerkStats();
  if (!loading && !stats) {
    addNoFigures(column, controller);
    return;
  }

  std::vector<DashboardStatCardFields> cards;
  if (!stats) {
    // Seven placeholders stand for the seven cards listed below; keep the two counts equal.
    cards = dashboard::placeholderStatCards(7);
  } else {
    using dashboard::statCard;
    const InventoryClerkStats& s = *stats;
    // The list order is the order handed to the overview. The stock in and out cards put the
    // quantity first and the number of movements beneath: 3 transactions moving 120 units read
    // "120" over "3 transactions". Low stock carries the out-of-stock count as its sub-line, so
    // that figure has no card of its own.
    cards = {
        statCard(QStringLiteral("total_products"), QStringLiteral("Total Products"),
                 FormatHelper::number(s.totalProducts.count),
                 FormatHelper::number(s.totalProducts.newThisMonth) + QStringLiteral(" new this month"),
                 AppIcon::inventoryBox, kStockAccent),
        statCard(QStringLiteral("stock_value"), QStringLiteral("Stock Value"),
                 FormatHelper::currency(s.stockValue.total), QStringLiteral("Current inventory value"),
                 AppIcon::dashboard, kValueAccent),
        statCard(QStringLiteral("low_stock"), QStringLiteral("Low Stock"), FormatHelper::number(s.lowStockItems.count),
                 FormatHelper::number(s.outOfStock.count) + QStringLiteral(" out of stock"), AppIcon::warning,
                 kWarningAccent),
        statCard(QStringLiteral("stock_in_today"), QStringLiteral("Stock In Today"),
                 FormatHelper::number(s.todayStockIn.quantity), groupedTransactions(s.todayStockIn.transactions),
                 AppIcon::trendingUp, kInAccent),
        // The icon catalogue has no falling trend; the downward arrow stands for it.
        statCard(QStringLiteral("stock_out_today"), QStringLiteral("Stock Out Today"),
                 FormatHelper::number(s.todayStockOut.quantity), groupedTransactions(s.todayStockOut.transactions),
                 AppIcon::arrowDownward, kOutAccent),
        statCard(QStringLiteral("pending_transfers"), QStringLiteral("Pending Transfers"),
                 FormatHelper::number(s.pendingTransfers.count), QStringLiteral("Awaiting action"),
                 AppIcon::swapHorizontal, kTransferAccent),
        statCard(QStringLiteral("categories"), QStringLiteral("Categories"), FormatHelper::number(s.categories.count),
                 QStringLiteral("Active categories"), AppIcon::category, kCategoryAccent),
    };
  }
  // Made inside the body, so that it lays its cards out for the body's window from the start.
  auto* overview =
      new DashboardStatOverview(QStringLiteral("Overview"), std::move(cards), loading, column->parentWidget());
  // The overview already has the column's widget as its parent; adding it to the layout gives it
  // its place and size there.
  column->addWidget(overview);
  column->addStretch(1);
}

}  // namespace tavoro
