/*
 * Fills the dashboard bodies of the administrator and the manager from the answers the controller
 * currently holds. Each build() first settles whether there are figures to show, then adds stat
 * cards, charts and lists to the column from top to bottom. The payment, top-product and order
 * sections come from helpers that both bodies share, and each section goes through the same steps:
 * content or an empty message, a titled card, then the skeleton for loading. Taps open panels as
 * detached tasks, so a build never waits for one.
 */
#include "screens/admin/dashboard/widgets/dashboard_admin_body.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/dashboard/dashboard_controller.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "screens/admin/dashboard/widgets/dashboard_customers_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_lists.h"
#include "screens/admin/dashboard/widgets/dashboard_month_profit_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_overall_sales_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_overview.h"
#include "screens/admin/dashboard/widgets/dashboard_revenue_profit_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_stock_alert_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_today_orders_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_top_products_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_unpaid_orders_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_week_sales_panel.h"
#include "shared/helpers/format_helper.h"
#include "screens/admin/charts/dashboard_charts.h"
#include "widgets/shared/kit_context.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Shared by the three charts below, so the administrator's two charts match in height when they
// sit side by side.
constexpr int kChartHeight = 220;

// Fixed accents that do not depend on the theme. Where both bodies show the same card they use the
// same accent: green for today's sales, amber for low stock.
const QColor kGreen(0x16, 0xA3, 0x4A);
const QColor kBlue(0x25, 0x63, 0xEB);
const QColor kPurple(0x7C, 0x3A, 0xED);
const QColor kIndigo(0x4F, 0x46, 0xE5);
const QColor kRed(0xDC, 0x26, 0x26);
const QColor kAmber(0xD9, 0x77, 0x06);
const QColor kOrange(0xEA, 0x58, 0x0C);
const QColor kTeal(0x0D, 0x94, 0x88);

// The count is written without digit grouping: 1500 gives "1500 transactions".
QString transactionsText(qint64 transactions) {
  return QString::number(transactions) + QStringLiteral(" transactions");
}

// Opens a panel from a tap; the panel's task runs on by itself until the panel closes.
void open(QCoro::Task<void> panel, const char* what) {
  // The name is read as Latin-1, so keep it to plain characters; a UTF-8 dash or accent would come
  // out garbled in the task's label.
  runDetached(std::move(panel), QStringLiteral("opening ") + QLatin1String(what));
}

// The text at the right of the orders section's title: a count in the secondary colour.
QLabel* countText(const QString& text) {
  // Made without a parent; ordersSection passes it on as the trailing widget of its card.
  auto* label = new QLabel(text);
  label->setObjectName(QStringLiteral("dashboard_orders_count"));
  QFont font = QApplication::font();
  font.setPixelSize(12);
  font.setWeight(QFont::Medium);
  label->setFont(font);
  // Hands over the colour function rather than a colour, so the value can be asked for again
  // later.
  dashboard::setLabelColor(label, &ColorsConfig::dynamicTextSecondary);
  return label;
}

// The key completes the object name: "orders" gives dashboard_section_orders. The name is set on
// the card before withSkeleton takes it, and callers lay out whatever withSkeleton returns. A null
// `trailing` means nothing beside the title.
QWidget* section(const QString& key, const QString& title, QWidget* content, QWidget* trailing, bool loading) {
  auto* card = new DashboardSectionCard(title, content, trailing);
  card->setObjectName(QStringLiteral("dashboard_section_") + key);
  return dashboard::withSkeleton(card, loading);
}

// The name goes on the button itself, so each details link can be found apart from its section.
DashboardDetailsButton* link(const QString& name, const QString& label, std::function<void()> action) {
  auto* button = new DashboardDetailsButton(label, std::move(action));
  button->setObjectName(name);
  return button;
}

// One point per entry, in the order of the answer. A month missing from the answer gets no point;
// it is not filled in with zero.
QList<DashboardChartPoint> monthlySalesPoints(const std::vector<DashboardMonthlySalesPoint>& sales) {
  QList<DashboardChartPoint> points;
  for (const DashboardMonthlySalesPoint& point : sales) points.append({point.monthName, point.total});
  return points;
}

// No answer and an answer without methods look the same here: the list is empty, the has-data
// argument is false and the message applies. The total then no longer matters, as only the list
// uses it.
QWidget* paymentSection(const DashboardController& controller, bool loading) {
  const auto& response = controller.paymentMethods();
  const std::vector<DashboardPaymentMethod> methods = response ? response->paymentMethods
                                                               : std::vector<DashboardPaymentMethod>{};
  const double total = response ? response->total : 0;
  // The builder borrows `methods` and `total` by reference, so it has to run before this function
  // returns. The same holds for the other [&] builders in these sections and their own locals.
  QWidget* content = dashboard::_sectionContent([&] { return new DashboardPaymentMethodList(methods, total); },
                                                QStringLiteral("No payment data for this period."), !methods.empty(),
                                                loading, dashboard::kListPlaceholderHeight);
  return section(QStringLiteral("payment_methods"), QStringLiteral("Sales by Payment Method"), content, nullptr,
                 loading);
}

// The administrator passes a "View All" link as `trailing`, the manager passes null. The empty
// message depends on the product list alone, so a product with zero revenue still gets its row.
QWidget* topProductsSection(const DashboardController& controller, bool loading, QWidget* trailing) {
  const auto& products = controller.topProducts();
  QWidget* content = dashboard::_sectionContent(
      [&] {
        // The rows hold finished text, so the list widget needs no product data: 12 units sold
        // become "12 sold", and revenue is already formatted as currency.
        std::vector<DashboardTopProductRowData> rows;
        for (const DashboardTopProduct& product : products)
          rows.push_back({product.displayName(), FormatHelper::currency(product.revenue),
                          QString::number(product.unitsSold) + QStringLiteral(" sold")});
        return new DashboardTopProductsPreviewList(rows);
      },
      QStringLiteral("No product sales for this period."), !products.empty(), loading,
      dashboard::kTopProductsPlaceholderHeight);
  return section(QStringLiteral("top_products"), QStringLiteral("Top Products"), content, trailing, loading);
}

// Pre-orders with the kitchen module, else the unpaid orders. `pendingFallback` is the count shown
// while there is no pre-orders answer (the manager's statistics; 0 for the administrator).
QWidget* ordersSection(const DashboardController& controller, bool loading, qint64 pendingFallback) {
  const bool kitchen = controller.showKitchenOrders();
  // Both answers carry rows that fit this one type, so a single list widget serves either kind of
  // order.
  std::vector<DashboardPreOrder> orders;
  QString count;
  if (kitchen) {
    const auto& preOrders = controller.preOrders();
    if (preOrders) orders = preOrders->orders;
    // The count comes from the answer's own field and not from the number of rows, so it can
    // differ from what the list shows.
    count = QString::number(preOrders ? preOrders->pendingCount : pendingFallback) + QStringLiteral(" pending");
  } else {
    const auto& unpaid = controller.unpaidOrders();
    if (unpaid) orders = unpaid->orders;
    count = QString::number(unpaid ? unpaid->unpaidCount : 0) + QStringLiteral(" unpaid");
  }
  const QString message = kitchen ? QStringLiteral("No pre-orders found.") : QStringLiteral("No unpaid orders found.");
  // The message is given twice: to the list itself and to _sectionContent for the case without
  // rows.
  QWidget* content = dashboard::_sectionContent([&] { return new DashboardPreOrdersList(orders, message); }, message,
                                                !orders.empty(), loading, dashboard::kListPlaceholderHeight);
  const QString title = kitchen ? QStringLiteral("Pre-Orders") : dashboard::_unpaidOrdersLabel();
  return section(QStringLiteral("orders"), title, content, countText(count), loading);
}

}  // namespace

// ---- The administrator's body ------------------------------------------------------------------

DashboardAdminBody::DashboardAdminBody(DashboardController* controller, QWidget* parent)
    : DashboardBodyFrame(controller, parent) {
  setObjectName(QStringLiteral("dashboard_admin_body"));
  // The loss red of the net profit is the mode's own colour, taken when the card is built.
  kit::onThemeChange(this, [this] { rebuild(); });
  // Run from this constructor because virtual calls made while the base is still being constructed
  // do not reach this class's overrides.
  rebuild();
}

// Three cases follow from `loading` and `stats`. Not loading and no statistics shows the
// no-figures notice and nothing else; loading without statistics shows placeholder cards; with
// statistics the real cards are built, even during a reload, and `loading` goes along to the
// overview and the sections.
void DashboardAdminBody::build(QVBoxLayout* column, const DashboardController& controller) {
  const bool loading = controller.isLoading();
  const auto& stats = controller.adminStats();
  if (!loading && !stats) {
    addNoFigures(column, controller);
    return;
  }

  // The tap handlers outlive this call, so they hold a guarded pointer instead of the reference.
  const QPointer<const DashboardController> source = &controller;
  // Read when a tap happens, not when the card is built, so a panel opens for the selection of
  // that moment. If the controller is gone the year falls back to 0 and the month to 1.
  const auto year = [source] { return source ? source->selectedYear() : 0; };
  const auto month = [source] { return source ? source->selectedMonth() : 1; };
  std::vector<DashboardStatCardFields> cards;
  if (!stats) {
    // Eight, matching the eight real cards below, so the overview keeps its size when the figures
    // arrive. Change both together.
    cards = dashboard::placeholderStatCards(8);
  } else {
    // Taken from the statistics and captured by value, so the card's "Jan–Dec" label and the panel
    // it opens always name the same year, whatever year is selected by then.
    const int cardYear = int(stats->overallSales.year);
    // Built ahead of the list because its value colour may still be changed before it is placed.
    DashboardStatCardFields profit = dashboard::statCard(
        QStringLiteral("net_profit"), QStringLiteral("Net Profit"), FormatHelper::currency(stats->monthlyProfit.total),
        dashboard::dashboardProfitChangeLabel(stats->monthlyProfit.changePercentage), AppIcon::trendingUp, kPurple,
        [this, year, month] { open(DashboardMonthProfitPanel::show(this, year(), month()), "the month's profit"); });
    // Red only when the shown figure is a loss (a rounding residue below a cent reads 0.00).
    if (dashboard::isLossAmount(stats->monthlyProfit.total))
      profit.valueColor = StatusPalette::foreground(StatusTone::danger);
    // The kitchen module decides which card fills this slot, just as it decides the list in
    // ordersSection. The pending card has no tap action, while the unpaid card opens its panel.
    DashboardStatCardFields orders =
        controller.showKitchenOrders()
            ? dashboard::statCard(QStringLiteral("pending_orders"), QStringLiteral("Pending Orders"),
                   FormatHelper::number(stats->pendingOrders.count), QStringLiteral("awaiting fulfillment"),
                   AppIcon::pending, kOrange)
            : dashboard::statCard(QStringLiteral("unpaid_orders"), dashboard::_unpaidOrdersLabel(),
                   FormatHelper::number(stats->unpaidOrders.count), QStringLiteral("awaiting payment"),
                   AppIcon::receiptLong, kOrange,
                   [this] { open(DashboardUnpaidOrdersPanel::show(this), "the unpaid orders"); });
    // The order here is the order of the cards. `profit` and `orders` are moved from, so they must
    // not be read after this statement.
    cards = {
        dashboard::statCard(QStringLiteral("today_sales"), QStringLiteral("Today's Sales"),
                            FormatHelper::currency(stats->todaySales.total),
                            transactionsText(stats->todaySales.transactions), AppIcon::shoppingCart, kGreen,
                            [this] { open(DashboardTodayOrdersPanel::show(this), "today's orders"); }),
        dashboard::statCard(QStringLiteral("week_sales"), QStringLiteral("Week's Sales"),
                            FormatHelper::currency(stats->weeklyRevenue.total),
                            transactionsText(stats->weeklyRevenue.transactions), AppIcon::money, kBlue,
                            [this] { open(DashboardWeekSalesPanel::show(this), "the week's sales"); }),
        std::move(profit),
        dashboard::statCard(
            QStringLiteral("overall_sales"), QStringLiteral("Overall Sales"),
            FormatHelper::currency(stats->overallSales.total), QStringLiteral("Jan–Dec ") + QString::number(cardYear),
            AppIcon::insights, kIndigo,
            [this, cardYear] { open(DashboardOverallSalesPanel::show(this, cardYear), "the overall sales"); }),
        dashboard::statCard(QStringLiteral("out_of_stock"), QStringLiteral("Out of Stocks"),
                            FormatHelper::number(stats->outOfStock.count), QStringLiteral("unavailable items"),
                            AppIcon::block, kRed,
                            [this] { open(DashboardOutOfStockPanel::show(this), "the out-of-stock items"); }),
        dashboard::statCard(QStringLiteral("low_stock"), QStringLiteral("Low Stock Items"),
                            FormatHelper::number(stats->lowStockItems.count), QStringLiteral("needs attention"),
                            AppIcon::warning, kAmber,
                            [this] { open(DashboardLowStockPanel::show(this), "the low-stock items"); }),
        std::move(orders),
        dashboard::statCard(QStringLiteral("customers"), QStringLiteral("Customers"),
                            FormatHelper::number(stats->customers.count), QStringLiteral("this month"), AppIcon::groups,
                            kTeal,
                            [this, year, month] {
                              open(DashboardCustomersPanel::show(this, year(), month()), "the month's customers");
                            }),
    };
  }
  // `cards` is moved into the overview and is not to be used below.
  column->addWidget(new DashboardStatOverview(QStringLiteral("Overview"), std::move(cards), loading));

  // Monthly sales: the details and every bar open the selected year's sales.
  const auto openOverall = [this, year] { open(DashboardOverallSalesPanel::show(this, year()), "the overall sales"); };
  // Refers to the controller's own list, which the chart builder below reads while this build
  // runs.
  const auto& sales = controller.monthlySales();
  QWidget* salesContent = dashboard::_sectionContent(
      [&] {
        auto* chart = new DashboardBarChart();
        chart->setObjectName(QStringLiteral("dashboard_monthly_sales_chart"));
        chart->setPoints(monthlySalesPoints(sales));
        chart->setChartHeight(kChartHeight);
        chart->setValueFormatter([](double value) { return FormatHelper::currency(value); });
        // The handler copies `openOverall` because it lives as long as the chart, whereas the
        // enclosing builder only borrows this call's locals. The bar's index is dropped, as the
        // panel covers the whole year.
        chart->setOnBarTap([openOverall](int) { openOverall(); });
        return chart;
      },
      QStringLiteral("No sales data for this period."), !sales.empty(), loading, dashboard::kChartPlaceholderHeight);
  QWidget* salesSection = section(QStringLiteral("monthly_sales"), QStringLiteral("Monthly Sales"), salesContent,
                                  link(QStringLiteral("dashboard_monthly_sales_details"), QStringLiteral("Details"),
                                       openOverall),
                                  loading);

  // Shared by the details link and the chart's points, so both open the same panel for the year
  // selected at the tap.
  const auto openRevenue = [this, year] {
    open(DashboardRevenueProfitPanel::show(this, year()), "the revenue and profit");
  };
  const auto& revenue = controller.revenueProfitMonths();
  QWidget* revenueContent = dashboard::_sectionContent(
      [&] {
        // Both series are filled in one loop, so equal indexes mean the same month and the
        // comparison lines up with the revenue.
        QList<DashboardChartPoint> revenuePoints;
        QList<DashboardChartPoint> profitPoints;
        // Reads `revenue` without a check. The builder relies on being run only when the has-data
        // argument below holds, which covers both a missing answer and an empty list of months;
        // keep the two in step.
        for (const DashboardRevenueProfitMonth& m : revenue->months) {
          revenuePoints.append({m.monthName, m.revenue});
          profitPoints.append({m.monthName, m.netProfit});
        }
        auto* chart = new DashboardAreaChart();
        chart->setObjectName(QStringLiteral("dashboard_revenue_chart"));
        chart->setPoints(revenuePoints);
        chart->setComparisonPoints(profitPoints);
        chart->setSeriesLabel(QStringLiteral("Revenue"));
        chart->setComparisonLabel(QStringLiteral("Net Profit"));
        chart->setChartHeight(kChartHeight);
        chart->setPinnedTooltip(true);
        chart->setValueFormatter([](double value) { return FormatHelper::currency(value); });
        chart->setOnPointTap([openRevenue](int) { openRevenue(); });
        return chart;
      },
      QStringLiteral("No revenue data for this period."), revenue && !revenue->months.empty(), loading,
      dashboard::kChartPlaceholderHeight);
  QWidget* revenueSection = section(QStringLiteral("revenue_profit"), QStringLiteral("Revenue vs Net Profit"),
                                    revenueContent,
                                    link(QStringLiteral("dashboard_revenue_details"), QStringLiteral("Details"),
                                         openRevenue),
                                    loading);
  // The two sections are finished first and then handed over as a pair, sales before revenue.
  column->addWidget(new DashboardWidePair(salesSection, revenueSection));

  // Uses the same late reading of year and month as the cards, so the panel follows the current
  // filter.
  QWidget* viewAll = link(QStringLiteral("dashboard_top_products_view_all"), QStringLiteral("View All"),
                          [this, year, month] {
                            open(DashboardTopProductsPanel::show(this, year(), month()), "the top products");
                          });
  column->addWidget(new DashboardWidePair(paymentSection(controller, loading),
                                          topProductsSection(controller, loading, viewAll)));
  column->addWidget(ordersSection(controller, loading, 0));
}

// ---- The manager's body ------------------------------------------------------------------------

DashboardManagerBody::DashboardManagerBody(DashboardController* controller, QWidget* parent)
    : DashboardBodyFrame(controller, parent) {
  setObjectName(QStringLiteral("dashboard_manager_body"));
  // No theme hook here: none of the manager's cards sets a value colour, which is the one colour
  // the administrator's body picks while building.
  rebuild();
}

// Follows the same three cases as the administrator's build, but on the manager's own statistics.
// The sections are stacked one below another instead of paired.
void DashboardManagerBody::build(QVBoxLayout* column, const DashboardController& controller) {
  const bool loading = controller.isLoading();
  const auto& stats = controller.managerStats();
  if (!loading && !stats) {
    addNoFigures(column, controller);
    return;
  }

  std::vector<DashboardStatCardFields> cards;
  if (!stats) {
    // Four, to match the four real cards below.
    cards = dashboard::placeholderStatCards(4);
  } else {
    // A reference into the controller's answer, used only while the texts are put together in this
    // call.
    const StaffOnDuty& staff = stats->staffOnDuty;
    // Only today's sales and low stock open a panel; the other two cards take no action. The staff
    // count is a field of its own and is not added up from the parts: 3 cashiers and 5 staff give
    // the line "3 cashiers · 5 staff" whatever the count says.
    cards = {
        dashboard::statCard(QStringLiteral("today_sales"), QStringLiteral("Today's Sales"),
                            FormatHelper::currency(stats->todaySales.total),
                            transactionsText(stats->todaySales.transactions), AppIcon::shoppingCart, kGreen,
                            [this] { open(DashboardTodayOrdersPanel::show(this), "today's orders"); }),
        dashboard::statCard(QStringLiteral("pending_pre_orders"), QStringLiteral("Pending Pre-Orders"),
                            FormatHelper::number(stats->pendingPreOrders.count),
                            QString::number(stats->pendingPreOrders.forToday) + QStringLiteral(" for today"),
                            AppIcon::schedule, kOrange),
        dashboard::statCard(QStringLiteral("staff_on_duty"), QStringLiteral("Staff on Duty"),
                            FormatHelper::number(staff.count),
                            QString::number(staff.cashiers) + QStringLiteral(" cashiers · ") +
                                QString::number(staff.staff) + QStringLiteral(" staff"),
                            AppIcon::groups, kBlue),
        dashboard::statCard(QStringLiteral("low_stock"), QStringLiteral("Low Stock Items"),
                            FormatHelper::number(stats->lowStockItems.count), QStringLiteral("needs attention"),
                            AppIcon::warning, kAmber,
                            [this] { open(DashboardLowStockPanel::show(this), "the low-stock items"); }),
    };
  }
  column->addWidget(new DashboardStatOverview(QStringLiteral("Overview"), std::move(cards), loading));

  // The year's sales as a plain area: no pin, no comparison, no formatter, nothing to tap.
  const auto& sales = controller.monthlySales();
  QWidget* salesContent = dashboard::_sectionContent(
      [&] {
        // Carries the same object name as the administrator's bar chart although the type differs,
        // so a lookup by name must not assume the chart's class.
        auto* chart = new DashboardAreaChart();
        chart->setObjectName(QStringLiteral("dashboard_monthly_sales_chart"));
        chart->setPoints(monthlySalesPoints(sales));
        chart->setChartHeight(kChartHeight);
        chart->setPinnedTooltip(false);
        return chart;
      },
      QStringLiteral("No sales data for this year."), !sales.empty(), loading, dashboard::kChartPlaceholderHeight);
  // The null `trailing` leaves out the details link, as this body has no sales panel to open.
  column->addWidget(section(QStringLiteral("monthly_sales"), QStringLiteral("Monthly Sales"), salesContent, nullptr,
                            loading));
  column->addWidget(paymentSection(controller, loading));
  column->addWidget(topProductsSection(controller, loading, nullptr));
  // `stats` can be null here only during a load, because the early return took the other case. The
  // count on the pending card doubles as the fallback, so card and section agree while no
  // pre-orders answer is there.
  column->addWidget(ordersSection(controller, loading, stats ? stats->pendingPreOrders.count : 0));
}

}  // namespace tavoro
