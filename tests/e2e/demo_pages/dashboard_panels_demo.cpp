// Demo page of the dashboard's cards and short lists for the end-to-end tests:
// - "dashboard_panels": at the top two rows of buttons ("demo_panel_buttons"), one per drill-down
//   panel: "demo_open_today_orders" ("Today's Sales"), "demo_open_week_sales" ("Week's Sales"),
//   "demo_open_overall_sales", "demo_open_month_profit", "demo_open_revenue_profit",
//   "demo_open_top_products", "demo_open_unpaid_orders", "demo_open_month_customers",
//   "demo_open_low_stock" and "demo_open_out_of_stock" (the year and month ones for March 2025,
//   the fixtures' month), and "demo_status"; then two stat cards, "demo_stat_tappable"
//   (a tap writes "Today's Sales" to "demo_status") and "demo_stat_inert"; the overview rows
//   ("Store Overview", five cards); and three section cards side by side: the top products, the
//   payment methods and the unpaid orders, whose "demo_order_with_id" opens that order's page and
//   "demo_order_without_id" is inert.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "demo_page_registry.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "screens/admin/dashboard/widgets/dashboard_lists.h"
#include "screens/admin/dashboard/widgets/dashboard_overview.h"
#include "screens/admin/dashboard/widgets/dashboard_customers_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_month_profit_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_overall_sales_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_revenue_profit_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_stock_alert_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_today_orders_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_top_products_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_unpaid_orders_panel.h"
#include "screens/admin/dashboard/widgets/dashboard_week_sales_panel.h"

namespace tavoro::e2e {

namespace {

// Builds one scrollable page of dashboard widgets filled with fixed sample data, and registers it
// under a name so that tests can open it. The helpers fill in the data structs, and the widget's
// constructor does the rest from top to bottom: panel buttons with a status label, two stat cards,
// the overview, then three section cards. After that only clicks drive the page: a button starts
// its panel as a detached task, and the tappable card writes to the status label. Tests reach the
// widgets through their object names, so renaming one breaks its tests.
DashboardStatCardFields dashboardDemoCard(const QString& label, const QString& value, const QString& subtitle,
                                          AppIcon icon, const QColor& accent) {
  // Designated initializers have to follow the order in which the struct declares its fields. The
  // empty onTap is the default for a card that does nothing, and a caller that wants a tap sets it
  // afterwards. The tile takes the accent colour at 0.12 alpha, so one colour argument sets both.
  return {.label = label,
          .value = value,
          .subtitle = subtitle,
          .icon = icon,
          .accentColor = accent,
          .tileColor = ColorsConfig::withAlpha(accent, 0.12),
          .onTap = {},
          .valueColor = std::nullopt,
          .objectName = {}};
}

// Fills only the fields given here; the others keep the defaults of DashboardPreOrder. A nullopt
// customer stands for an order without a customer name, which is not the same as an empty name.
DashboardPreOrder dashboardDemoOrder(const QString& id, const QString& reference, std::optional<QString> customer,
                                     qint64 items, double total) {
  DashboardPreOrder order;
  order.id = id;
  order.reference = reference;
  order.customerName = std::move(customer);
  order.itemsCount = items;
  order.total = total;
  return order;
}

// The percentage is taken as given, not worked out from the total, so whoever changes a sample
// amount has to change its share as well.
DashboardPaymentMethod dashboardDemoMethod(const QString& name, double total, double percentage) {
  DashboardPaymentMethod method;
  method.paymentMethod = name;
  method.total = total;
  method.percentage = percentage;
  return method;
}

// Keeps no members: the constructor builds everything, and Qt's parent and layout ownership frees
// it with the page.
class DashboardPanelsDemo : public QWidget {
 public:
  explicit DashboardPanelsDemo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboard_panels_demo"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // Lets the body follow the width of the viewport; the page scrolls once its content needs more
    // room than there is.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    auto* body = new QWidget();
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);

    auto* top = new QHBoxLayout();
    // The drill-down panels' buttons, each opening its panel.
    auto* buttons = new QGridLayout();
    buttons->setObjectName(QStringLiteral("demo_panel_buttons"));
    buttons->setSpacing(8);
    // Takes open as auto since each lambda passed in has its own type. The button's text doubles
    // as the label given to runDetached.
    const auto addPanelButton = [this, body, buttons](const char* name, const QString& text, auto open) {
      auto* button = new QPushButton(text, body);
      button->setObjectName(QLatin1String(name));
      // The lambda holds copies of open and text, as both parameters are gone by the time of a
      // click. Naming this as the context ends the connection with the page, so open never gets a
      // dead widget.
      connect(button, &QPushButton::clicked, this, [this, open, text] { runDetached(open(this), text); });
      // Read before the button is added, so the count is the new button's own position. Five fit
      // in a row: the sixth, "demo_open_top_products", has index 5 and lands in row 1, column 0.
      // The order of the calls below is therefore the order on screen.
      const int index = buttons->count();
      buttons->addWidget(button, index / 5, index % 5);
    };
    addPanelButton("demo_open_today_orders", QStringLiteral("Today's Sales"),
                   [](QWidget* context) { return DashboardTodayOrdersPanel::show(context); });
    addPanelButton("demo_open_week_sales", QStringLiteral("Week's Sales"),
                   [](QWidget* context) { return DashboardWeekSalesPanel::show(context); });
    // Being constexpr, these two can be used in the lambdas below without a capture. The panels
    // that take a period share them, so they have to match the month the fixtures have data for.
    constexpr int kYear = 2025;
    constexpr int kMonth = 3;
    addPanelButton("demo_open_overall_sales", QStringLiteral("Overall Sales"),
                   [](QWidget* context) { return DashboardOverallSalesPanel::show(context, kYear); });
    addPanelButton("demo_open_month_profit", QStringLiteral("Month Profit"),
                   [](QWidget* context) { return DashboardMonthProfitPanel::show(context, kYear, kMonth); });
    addPanelButton("demo_open_revenue_profit", QStringLiteral("Revenue vs Profit"),
                   [](QWidget* context) { return DashboardRevenueProfitPanel::show(context, kYear); });
    addPanelButton("demo_open_top_products", QStringLiteral("Top Products"),
                   [](QWidget* context) { return DashboardTopProductsPanel::show(context, kYear, kMonth); });
    addPanelButton("demo_open_unpaid_orders", QStringLiteral("Unpaid Orders"),
                   [](QWidget* context) { return DashboardUnpaidOrdersPanel::show(context); });
    addPanelButton("demo_open_month_customers", QStringLiteral("Customers"),
                   [](QWidget* context) { return DashboardCustomersPanel::show(context, kYear, kMonth); });
    addPanelButton("demo_open_low_stock", QStringLiteral("Low Stock Items"),
                   [](QWidget* context) { return DashboardLowStockPanel::show(context); });
    addPanelButton("demo_open_out_of_stock", QStringLiteral("Out of Stock"),
                   [](QWidget* context) { return DashboardOutOfStockPanel::show(context); });
    top->addLayout(buttons);
    // Starts as "none" so that a test can tell an untouched page from one where the card was
    // tapped. The panel buttons leave it alone.
    auto* status = new QLabel(QStringLiteral("none"), body);
    status->setObjectName(QStringLiteral("demo_status"));
    top->addWidget(status);
    // Takes up the spare width, which keeps the buttons and the label together at the left.
    top->addStretch(1);
    column->addLayout(top);

    const QColor green(QStringLiteral("#16A34A"));
    const QColor blue(QStringLiteral("#2563EB"));
    const QColor amber(QStringLiteral("#D97706"));
    const QColor purple(QStringLiteral("#7C3AED"));
    const QColor red(QStringLiteral("#DC2626"));

    // QPointer turns null when the label is destroyed, so a tap arriving after that does nothing
    // instead of writing to freed memory.
    QPointer<QLabel> statusLabel(status);
    DashboardStatCardFields tappable =
        dashboardDemoCard(QStringLiteral("Today's Sales"), QStringLiteral("₱ 18,430.50"),
                          QStringLiteral("42 orders today"), AppIcon::pointOfSale, green);
    // Set before the card is constructed, because the fields reach it through its constructor.
    tappable.onTap = [statusLabel] {
      if (statusLabel) statusLabel->setText(QStringLiteral("Today's Sales"));
    };
    auto* tappableCard = new DashboardStatCard(tappable, body);
    // The name goes on the finished widget, since the helper leaves the objectName field empty.
    tappableCard->setObjectName(QStringLiteral("demo_stat_tappable"));
    auto* inertCard = new DashboardStatCard(dashboardDemoCard(QStringLiteral("Low Stock Items"), QStringLiteral("7"),
                                                              QStringLiteral("below reorder level"),
                                                              AppIcon::inventory2, amber),
                                            body);
    inertCard->setObjectName(QStringLiteral("demo_stat_inert"));
    auto* cards = new QHBoxLayout();
    cards->setSpacing(10);
    for (DashboardStatCard* card : {tappableCard, inertCard}) {
      // Both cards get the height of an overview row, and the equal stretch of 1 splits the width
      // evenly between them.
      card->setFixedHeight(dashboard::kOverviewRowHeight);
      cards->addWidget(card, 1);
    }
    column->addLayout(cards);

    // The values are finished text that nothing here computes, so related figures have to be kept
    // in step by hand: 96,120.75 of 412,980.00 is 23.27 percent, shown as 23.3% margin.
    column->addWidget(new DashboardStatOverview(
        QStringLiteral("Store Overview"),
        {dashboardDemoCard(QStringLiteral("Monthly Revenue"), QStringLiteral("₱ 412,980.00"),
                           QStringLiteral("December 2026"), AppIcon::trendingUp, green),
         dashboardDemoCard(QStringLiteral("Net Profit"), QStringLiteral("₱ 96,120.75"),
                           QStringLiteral("23.3% margin"), AppIcon::insights, blue),
         dashboardDemoCard(QStringLiteral("Orders"), QStringLiteral("1,208"), QStringLiteral("this month"),
                           AppIcon::receiptLong, purple),
         dashboardDemoCard(QStringLiteral("Customers"), QStringLiteral("316"), QStringLiteral("48 new"),
                           AppIcon::people, amber),
         dashboardDemoCard(QStringLiteral("Expenses"), QStringLiteral("₱ 31,400.00"), QStringLiteral("12 entries"),
                           AppIcon::money, red)},
        false, body));

    auto* sections = new QHBoxLayout();
    sections->setSpacing(12);
    // Listed by amount, not by units sold: 39 sacks for 48,750.00 come before 103 bottles for
    // 12,360.00. The last name is much longer than the others, which gives the row a long label to
    // lay out.
    auto* products = new DashboardTopProductsPreviewList(
        {{QStringLiteral("Jasmine Rice 25 kg"), QStringLiteral("₱ 48,750.00"), QStringLiteral("39 sold")},
         {QStringLiteral("Cooking Oil 1 L"), QStringLiteral("₱ 12,360.00"), QStringLiteral("103 sold")},
         {QStringLiteral("Brown Sugar 1 kg"), QStringLiteral("₱ 7,920.00"), QStringLiteral("88 sold")},
         {QStringLiteral("Instant Noodles, Chicken (pack of 10)"), QStringLiteral("₱ 5,100.00"),
          QStringLiteral("60 sold")}});
    // Equal stretch gives the three sections the same width. Top alignment lets a short card keep
    // its own height instead of growing to that of the tallest one.
    sections->addWidget(new DashboardSectionCard(QStringLiteral("Top Products"), products,
                                                 new DashboardDetailsButton(QStringLiteral("View All"), {})),
                        1, Qt::AlignTop);
    // The amounts add up to the total passed last: 11230.50 + 5200 + 2000 + 0 = 18430.50. The
    // shares follow from it, as 11230.50 / 18430.50 gives 60.9 percent, and together they make
    // 100. The last method has a zero amount, so the list also has a row with nothing in it.
    auto* payments = new DashboardPaymentMethodList(
        std::vector<DashboardPaymentMethod>{dashboardDemoMethod(QStringLiteral("Cash"), 11230.50, 60.9),
                                            dashboardDemoMethod(QStringLiteral("GCash"), 5200, 28.2),
                                            dashboardDemoMethod(QStringLiteral("Card"), 2000, 10.9),
                                            dashboardDemoMethod(QStringLiteral("Bank Transfer"), 0, 0)},
        18430.50);
    sections->addWidget(new DashboardSectionCard(QStringLiteral("Payment Methods"), payments), 1, Qt::AlignTop);
    // Two orders for two cases: the first has an id and a customer, the second has neither.
    auto* orders = new DashboardPreOrdersList(
        {dashboardDemoOrder(QStringLiteral("1042"), QStringLiteral("ORD-1042"), QStringLiteral("Maria Santos"), 3,
                            2450),
         dashboardDemoOrder(QString(), QStringLiteral("ORD-1043"), std::nullopt, 1, 380)},
        QStringLiteral("No unpaid orders found."));
    // Rows are picked by position, so they have to match the order of the list above, which needs
    // at least two entries. Putting another order in front would move the names to the wrong rows.
    orders->rows()[0]->setObjectName(QStringLiteral("demo_order_with_id"));
    orders->rows()[1]->setObjectName(QStringLiteral("demo_order_without_id"));
    sections->addWidget(new DashboardSectionCard(dashboard::_unpaidOrdersLabel(), orders), 1, Qt::AlignTop);
    column->addLayout(sections);
    // Takes the height left over in a tall window, so the rows above stay at the top and are not
    // spread apart.
    column->addStretch(1);
  }
};

// A namespace-scope object, so it is constructed during static initialization and nothing here has
// to call it. The lambda makes a new page on each call and passes the parent on, which then owns
// the page.
const DemoPageRegistration dashboardPanelsDemo{QStringLiteral("dashboard_panels"),
                                               [](QWidget* parent) { return new DashboardPanelsDemo(parent); }};

}  // namespace

}  // namespace tavoro::e2e
