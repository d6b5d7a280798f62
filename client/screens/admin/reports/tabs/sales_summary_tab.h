#pragma once
// The reports page's first tab: the sales of the chosen period. Over the frame's states (the
// skeleton while a full load runs, the error with "Retry" without earlier figures) a column of
// cards, each built once and refilled from the controller's signals, only the bodies whose values
// changed:
//   "reports_sales_overview"            "Overview", only with sales figures; the grid
//                                       "reports_sales_overview_grid"
//   "reports_sales_trend"               "Sales Trend"; the chart "reports_sales_trend_chart"
//   "reports_sales_ranked_row"          the two ranked cards: side by side at equal height with
//                                       desktop chrome, Items Sold above Sold by Category otherwise
//   "reports_items_sold_card"           "Items Sold"; "reports_items_sold_view_all",
//                                       "reports_items_sold_list" or "reports_items_sold_empty"
//   "reports_sold_by_category_card"     "Sold by Category"; "reports_sold_by_category_view_all",
//                                       "reports_sold_by_category_list" or
//                                       "reports_sold_by_category_empty"
//   "reports_payment_methods_card"      "Payment Methods"
//   "reports_discounts_card"            "Discounts"; without a summary "reports_discount_empty"
// "View all" is always shown: it opens the full list for the controller's current period.
#include "screens/admin/reports/tabs/reports_tab_frame.h"

#include <optional>

class QBoxLayout;

namespace tavoro {

class ReportsTrendChart;

class SalesSummaryTab : public ReportsTabFrame {
  Q_OBJECT
 public:
  explicit SalesSummaryTab(ReportsController* controller, QWidget* parent = nullptr);

  ReportsSectionCard* overviewCard() const { return _overview; }
  ReportsSectionCard* trendCard() const { return _trend; }
  ReportsSectionCard* itemsSoldCard() const { return _itemsSold; }
  ReportsSectionCard* soldByCategoryCard() const { return _soldByCategory; }
  ReportsSectionCard* paymentMethodsCard() const { return _paymentMethods; }
  ReportsSectionCard* discountsCard() const { return _discounts; }
  ReportsTrendChart* trendChart() const { return _chart; }
  // The two ranked cards stand side by side (desktop chrome).
  bool isSideBySide() const { return _sideBySide; }

 private:
  void _showOverview();
  void _showTrend();
  void _showItemsSold();
  void _showSoldByCategory();
  void _showPaymentMethods();
  void _showDiscounts();
  void _arrangeRankedRow();

  ReportsSectionCard* _overview;
  ReportsSectionCard* _trend;
  ReportsTrendChart* _chart;
  QWidget* _rankedRow;
  QBoxLayout* _rankedLayout;
  ReportsSectionCard* _itemsSold;
  ReportsSectionCard* _soldByCategory;
  ReportsSectionCard* _paymentMethods;
  ReportsSectionCard* _discounts;
  std::optional<bool> _arrangedSideBySide;
  bool _sideBySide = false;
};

}  // namespace tavoro
