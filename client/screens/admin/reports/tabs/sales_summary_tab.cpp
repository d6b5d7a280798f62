/*
 * Builds the sales cards once in the constructor and afterwards swaps only what they hold. A
 * change signal of the controller leads to the matching refill method, which reads the current
 * values back from the controller, builds a fresh body and hands it to the card's `setChild`; the
 * trend chart stays and gets new points instead. The constructor also runs the refills itself,
 * since values loaded before the tab existed send it no signal. The ranked row is arranged apart
 * from this, as its form depends on the window and not on the figures.
 */
#include "screens/admin/reports/tabs/sales_summary_tab.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/reports/reports_controller.h"
#include "screens/admin/reports/reports_rules.h"
#include "screens/admin/reports/sheets/report_sheets.h"
#include "screens/admin/reports/widgets/reports_labels.h"
#include "screens/admin/reports/widgets/sales_breakdown_lists.h"
#include "screens/admin/reports/widgets/sold_rows_mini_list.h"
#include "shared/helpers/format_helper.h"
#include "screens/admin/charts/report_charts.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"

#include <QBoxLayout>
#include <QLabel>

#include <initializer_list>

namespace tavoro {

namespace {

// Centred in the secondary colour, as the breakdown lists show theirs.
QLabel* summaryTabEmptyText(const QString& text, const QString& name) {
  QLabel* label = reportsLabel(text, kitFont(13), [] { return ColorsConfig::dynamicTextSecondary(); }, nullptr);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  label->setContentsMargins(0, 12, 0, 12);
  return label;
}

// A ranked card's body: the mini list (or its empty text) at the top of whatever height the row
// gives the card.
template <class List, class Entry>
QWidget* summaryTabRankedBody(const std::vector<Entry>& entries, const QString& prefix, const QString& emptyText) {
  // Built without a parent: the section card adopts it in `setChild` and deletes it at the next
  // refill, so nothing may keep a pointer to a body.
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (entries.empty()) {
    // The prefix gives the name that tells the two forms apart: "reports_items_sold" becomes
    // "reports_items_sold_empty" here and "reports_items_sold_list" below.
    column->addWidget(summaryTabEmptyText(emptyText, prefix + QStringLiteral("_empty")));
  } else {
    auto* list = new List(entries);
    list->setObjectName(prefix + QStringLiteral("_list"));
    column->addWidget(list);
  }
  // Takes up the spare height when the neighbouring card is taller, so a short list stays at the
  // top instead of being spread out.
  column->addStretch(1);
  return body;
}

using SummaryTabSheetShow = QCoro::Task<void> (*)(QWidget*, AppDateRange);

ReportsViewAllLink* summaryTabViewAll(SalesSummaryTab* tab, SummaryTabSheetShow show, const QString& name,
                                      const QString& what) {
  // The link's callback holds a guarded pointer, so a tap after the tab is gone does nothing. The
  // controller is checked too: the frame also holds it through a `QPointer`, which turns null once
  // the controller is destroyed.
  QPointer<SalesSummaryTab> self = tab;
  auto* link = new ReportsViewAllLink([self, show, what] {
    if (!self || !self->controller()) return;
    // Read at the tap and not captured with the link, or the sheet would open for the period that
    // was set when the tab was built.
    const AppDateRange period = self->controller()->period();
    QWidget* context = self;
    runDetached(show(context, period), what);
  });
  link->setObjectName(name);
  return link;
}

// The four overview figures, in order.
std::vector<ReportsOverviewItem> summaryTabOverview(const SalesSummaryStats& stats) {
  const QColor primary = ColorsConfig::dynamicPrimary();
  const auto tone = [](StatusTone t) { return std::pair(StatusPalette::background(t), StatusPalette::foreground(t)); };
  const auto [greenBack, green] = tone(StatusTone::success);
  const auto [amberBack, amber] = tone(StatusTone::warning);
  const auto [redBack, red] = tone(StatusTone::danger);
  // Four entries matter to the grid: with fewer it keeps two columns even in a window large enough
  // for the single row.
  return {
      {QStringLiteral("Total Sales"), FormatHelper::compactMoney(stats.totalSales),
       reportsOneDecimalPercent(stats.totalSalesChange), ColorsConfig::withAlpha(primary, 0.14), primary, AppIcon::money},
      {QStringLiteral("Total Orders"), QString::number(stats.totalOrders), reportsOneDecimalPercent(stats.totalOrdersChange),
       greenBack, green, AppIcon::shoppingCart},
      {QStringLiteral("Avg. Value"), FormatHelper::compactMoney(stats.avgOrderValue),
       reportsOneDecimalPercent(stats.avgOrderValueChange), amberBack, amber, AppIcon::people},
      {QStringLiteral("Unpaid"), QString::number(stats.unpaidCount), reportsOneDecimalPercent(stats.unpaidChange), redBack, red,
       AppIcon::error},
  };
}

}  // namespace

// The sales stats alone decide whether the tab has earlier figures. After a failed load without
// them the frame shows its error view, even if the controller still holds sold items or payment
// methods.
SalesSummaryTab::SalesSummaryTab(ReportsController* controller, QWidget* parent)
    : ReportsTabFrame(controller, ReportsSkeletonLayout::sales, &ReportsController::loadSalesSummary,
                      [](const ReportsController& c) { return c.salesStats().has_value(); },
                      QStringLiteral("reports_sales_tab"), parent) {
  scrollArea()->setAccessibleName(QStringLiteral("Sales summary"));
  _overview = new ReportsSectionCard(QStringLiteral("Overview"), nullptr);
  _overview->setObjectName(QStringLiteral("reports_sales_overview"));

  // Lives as long as its card: `_showTrend` changes its points and does not go through `setChild`,
  // which would delete it.
  _chart = new ReportsTrendChart();
  _chart->setObjectName(QStringLiteral("reports_sales_trend_chart"));
  _chart->setValueFormatter([](double value) { return FormatHelper::currency(value); });
  _trend = new ReportsSectionCard(QStringLiteral("Sales Trend"), _chart);
  _trend->setObjectName(QStringLiteral("reports_sales_trend"));

  _itemsSold = new ReportsSectionCard(
      QStringLiteral("Items Sold"), nullptr,
      summaryTabViewAll(this, &ItemsSoldSheet::show, QStringLiteral("reports_items_sold_view_all"),
                        QStringLiteral("opening the items sold")));
  _itemsSold->setObjectName(QStringLiteral("reports_items_sold_card"));
  _soldByCategory = new ReportsSectionCard(
      QStringLiteral("Sold by Category"), nullptr,
      summaryTabViewAll(this, &SoldByCategorySheet::show, QStringLiteral("reports_sold_by_category_view_all"),
                        QStringLiteral("opening the sales by category")));
  _soldByCategory->setObjectName(QStringLiteral("reports_sold_by_category_card"));
  _rankedRow = new QWidget();
  _rankedRow->setObjectName(QStringLiteral("reports_sales_ranked_row"));
  _rankedLayout = new QBoxLayout(QBoxLayout::TopToBottom, _rankedRow);
  _rankedLayout->setContentsMargins(0, 0, 0, 0);
  _rankedLayout->setSpacing(16);
  // Equal stretch gives both cards the same width when they stand side by side.
  _rankedLayout->addWidget(_itemsSold, 1);
  _rankedLayout->addWidget(_soldByCategory, 1);

  _paymentMethods = new ReportsSectionCard(QStringLiteral("Payment Methods"), nullptr);
  _paymentMethods->setObjectName(QStringLiteral("reports_payment_methods_card"));
  _discounts = new ReportsSectionCard(QStringLiteral("Discounts"), nullptr);
  _discounts->setObjectName(QStringLiteral("reports_discounts_card"));

  // Before the frame's closing stretch.
  int at = 0;
  for (QWidget* card : std::initializer_list<QWidget*>{_overview, _trend, _rankedRow, _paymentMethods, _discounts})
    cards()->insertWidget(at++, card);

  connect(controller, &ReportsController::salesStatsChanged, this, &SalesSummaryTab::_showOverview);
  connect(controller, &ReportsController::dailySalesChanged, this, &SalesSummaryTab::_showTrend);
  connect(controller, &ReportsController::soldItemsChanged, this, &SalesSummaryTab::_showItemsSold);
  connect(controller, &ReportsController::soldCategoriesChanged, this, &SalesSummaryTab::_showSoldByCategory);
  connect(controller, &ReportsController::paymentMethodsChanged, this, &SalesSummaryTab::_showPaymentMethods);
  connect(controller, &ReportsController::discountSummaryChanged, this, &SalesSummaryTab::_showDiscounts);
  _showOverview();
  _showTrend();
  _showItemsSold();
  _showSoldByCategory();
  _showPaymentMethods();
  _showDiscounts();

  // The figures' icon colours are the theme's at the time they are built.
  kit::onThemeChange(this, [this] { _showOverview(); });
  new kit::WindowWatch(this, [this] { _arrangeRankedRow(); });
  _arrangeRankedRow();
}

// Without stats the card is hidden and its old grid deleted, so figures of an earlier period can't
// reappear. With stats a new grid is built on each call, which also gives the tiles the colours of
// the current theme.
void SalesSummaryTab::_showOverview() {
  const auto& stats = controller()->salesStats();
  _overview->setVisible(stats.has_value());
  if (!stats) {
    _overview->setChild(nullptr);
    return;
  }
  auto* grid = new ReportsStatsGrid(summaryTabOverview(*stats));
  grid->setObjectName(QStringLiteral("reports_sales_overview_grid"));
  _overview->setChild(grid);
}

// Replaces the whole series. A period without daily sales hands the chart an empty list, which
// drops the earlier points.
void SalesSummaryTab::_showTrend() {
  QList<ReportsTrendPoint> points;
  for (const SalesSummaryDailySale& sale : controller()->dailySales()) points.append({sale.label, sale.total});
  _chart->setPoints(points);
}

void SalesSummaryTab::_showItemsSold() {
  _itemsSold->setChild(summaryTabRankedBody<SoldItemsMiniList>(
      controller()->soldItems(), QStringLiteral("reports_items_sold"), QStringLiteral("Nothing sold in this period")));
}

void SalesSummaryTab::_showSoldByCategory() {
  _soldByCategory->setChild(summaryTabRankedBody<SoldCategoriesMiniList>(
      controller()->soldCategories(), QStringLiteral("reports_sold_by_category"), QStringLiteral("No category data")));
}

void SalesSummaryTab::_showPaymentMethods() {
  _paymentMethods->setChild(new SalesPaymentMethodsList(controller()->paymentMethods()));
}

void SalesSummaryTab::_showDiscounts() {
  // Without a summary the card's own "No discounts applied".
  const auto& summary = controller()->discountSummary();
  _discounts->setChild(new SalesDiscountSummaryCard(summary.value_or(SalesDiscountSummary{})));
}

void SalesSummaryTab::_arrangeRankedRow() {
  _sideBySide = kit::hasDesktopChrome(this);
  // The optional is empty until the first call, so that call goes through even when the answer is
  // false, the same as the starting value of `_sideBySide`. Later calls from the window watch stop
  // here unless the form has changed, which spares the layout needless work.
  if (_arrangedSideBySide == _sideBySide) return;
  _arrangedSideBySide = _sideBySide;
  _rankedLayout->setDirection(_sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  // Side by side both take the row's height; stacked each its own.
  const QSizePolicy::Policy vertical = _sideBySide ? QSizePolicy::Preferred : QSizePolicy::Maximum;
  // `Maximum` stops a card at its size hint, while `Preferred` lets the shorter one grow to the
  // row's height. The section card sets `Maximum` for itself when built, so the side-by-side form
  // has to replace it.
  for (ReportsSectionCard* card : {_itemsSold, _soldByCategory}) card->setSizePolicy(QSizePolicy::Preferred, vertical);
}

}  // namespace tavoro
