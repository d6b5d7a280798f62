#pragma once
// The financial report: the period's revenue, expenses and profit over `ReportsController`, on the
// tab frame's states (skeleton, error with "Retry", the cards under pull to refresh, all of them
// the full financial load). Its cards are added once; each controller signal replaces only the
// body of the value it names.
//
// Object names: the tab "reports_financial_tab"; the cards "reports_financial_overview" (shown only
// with financial statistics; its grid "reports_financial_stats"), "reports_revenue_chart" (its
// chart "reports_revenue_chart_plot"), "reports_expense_breakdown" and "reports_revenue_streams".
// Expense rows "reports_expense_row_<i>" hold "reports_expense_category",
// "reports_expense_percentage" and "reports_expense_amount", or "reports_expense_empty" stands
// alone; stream rows "reports_stream_row_<i>" hold "reports_stream_source",
// "reports_stream_percentage", "reports_stream_amount" and "reports_stream_change", or
// "reports_stream_empty".
#include "screens/admin/reports/tabs/reports_tab_frame.h"

namespace tavoro {

class ReportsDualTrendChart;

class FinancialReportTab : public ReportsTabFrame {
  Q_OBJECT
 public:
  explicit FinancialReportTab(ReportsController* controller, QWidget* parent = nullptr);

  ReportsSectionCard* overviewCard() const { return _overview; }
  ReportsDualTrendChart* chart() const { return _chart; }
  ReportsSectionCard* expenseCard() const { return _expenses; }
  ReportsSectionCard* streamsCard() const { return _streams; }

 private:
  void _showOverview();
  void _showChart();
  void _showExpenses();
  void _showStreams();

  ReportsSectionCard* _overview;
  ReportsDualTrendChart* _chart;
  ReportsSectionCard* _expenses;
  ReportsSectionCard* _streams;
};

}  // namespace tavoro
