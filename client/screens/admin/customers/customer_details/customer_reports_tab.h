#pragma once
// A customer's "Reports" tab: the purchase report of the chosen year, or of one month of it, from
// the details controller. It holds no state of its own and only asks the controller (the view
// selecting the tab asks it to load).
//
// - While the first report loads (none held): the content for a placeholder report under the
//   loading shimmer.
// - A load error: its text with "Retry" ("customer_reports_retry", a refresh), centred, in place
//   of the content even when an older report is held.
// - Otherwise the report (the zero report when none): the period filter at the right, four figure
//   cards (one row on full and mid layouts, else two by two), "Order Statistics" beside "Top
//   Products" (stacked on phones) and "Monthly Spending" with the trend chart.
// Every state pulls down to refresh, which drops the held report (so the skeleton shows).
//
// The period filter: a spinner first while a report loads; on the full layout a month dropdown
// ("customer_reports_month_dropdown", 13 entries "0".."12") and, with two or more year options, a
// year dropdown ("customer_reports_year_dropdown"), the shown entry disabled in each; otherwise
// 44 px pills ("customer_reports_month_pill", "customer_reports_year_pill") opening a picker
// without a search box. A period change keeps the old figures on screen until the new report
// arrives; the chart then moves to the new months.
#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace tavoro {

class CustomerDetailsController;
class CustomerReportsTrendChart;
class PullToRefresh;

namespace customer_reports_detail {
class ReportContent;
}

class CustomerReportsTab : public QWidget {
  Q_OBJECT
 public:
  enum class State { skeleton, error, report };

  CustomerReportsTab(CustomerDetailsController* controller, QWidget* parent = nullptr);
  ~CustomerReportsTab() override;

  State state() const { return _state; }
  QScrollArea* scrollArea() const { return _scroll; }
  PullToRefresh* pullToRefresh() const { return _pull; }
  // The chart of the report on show (not the skeleton's).
  CustomerReportsTrendChart* trendChart() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void _scheduleApply();
  void _apply();
  void _buildContents();
  void _pickMonth();
  void _pickYear();

  QPointer<CustomerDetailsController> _controller;
  QScrollArea* _scroll = nullptr;
  PullToRefresh* _pull = nullptr;
  QWidget* _column = nullptr;
  QWidget* _skeleton = nullptr;
  QWidget* _error = nullptr;
  QString _errorText;
  customer_reports_detail::ReportContent* _content = nullptr;
  customer_reports_detail::ReportContent* _skeletonContent = nullptr;
  State _state = State::report;
  bool _applyQueued = false;
  bool _fullOrMid = false;
  bool _fullView = false;
  bool _built = false;
};

}  // namespace tavoro
