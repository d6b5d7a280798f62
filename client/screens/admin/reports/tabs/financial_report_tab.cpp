/*
 * Fills the financial tab's cards with widgets made from the values the controller holds. The
 * constructor adds the cards once, ties each value's change signal to the one method that
 * refreshes its card, then calls those methods itself for the first fill. The methods read the
 * controller anew on each call, so the tab keeps no copy of the figures. The free functions turn
 * plain report structs into rows, labels and overview items. Page switching, retry and pull to
 * refresh belong to the base class, which is given the load method and a test for loaded figures.
 */
#include "screens/admin/reports/tabs/financial_report_tab.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "screens/admin/reports/reports_controller.h"
#include "screens/admin/reports/reports_rules.h"
#include "screens/admin/reports/widgets/reports_labels.h"
#include "shared/helpers/format_helper.h"
#include "screens/admin/charts/report_charts.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/kit_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// These two are functions rather than stored colours, so each call looks up the current theme.
// They are also handed on as function pointers to financialText.
QColor financialPrimaryText() { return ColorsConfig::dynamicTextPrimary(); }
QColor financialSecondaryText() { return ColorsConfig::dynamicTextSecondary(); }

// The four overview figures; the profit figures have no change of their own.
std::vector<ReportsOverviewItem> financialOverviewItems(const FinancialReportStats& stats) {
  const QString none = QStringLiteral("0%");
  // The colours are resolved to plain values here, so a list built under one theme keeps that
  // theme's colours. That is why a theme change has to build the whole overview again.
  return {
      {QStringLiteral("Revenue"), FormatHelper::compactMoney(stats.totalRevenue),
       reportsOneDecimalPercent(stats.totalRevenueChange), ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.14),
       ColorsConfig::dynamicPrimary(), AppIcon::money},
      {QStringLiteral("Expenses"), FormatHelper::compactMoney(stats.totalExpenses),
       reportsOneDecimalPercent(stats.totalExpensesChange), StatusPalette::background(StatusTone::danger),
       StatusPalette::foreground(StatusTone::danger), AppIcon::arrowDownward},
      {QStringLiteral("Net Profit"), FormatHelper::compactMoney(stats.netProfit), none,
       StatusPalette::background(StatusTone::success), StatusPalette::foreground(StatusTone::success),
       AppIcon::barChart},
      {QStringLiteral("Profit Margin"), reportsOneDecimalPercent(stats.netProfitMargin), none,
       StatusPalette::background(StatusTone::warning), StatusPalette::foreground(StatusTone::warning),
       AppIcon::percent},
  };
}

// The colour parameter is a plain function pointer, so a lambda with captures cannot be passed.
// The change label in financialStreamRow needs such a lambda and therefore calls reportsLabel
// directly.
QLabel* financialText(const QString& text, const QFont& font, QColor (*colour)(), const QString& name,
                      QWidget* parent) {
  auto* label = reportsLabel(text, font, colour, parent);
  label->setObjectName(name);
  return label;
}

// The free-width first text of a row, elided when long.
ElidedLabel* financialName(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new ElidedLabel(text, parent);
  label->setObjectName(name);
  label->setFont(kitFont(13, QFont::DemiBold));
  label->setColor(financialPrimaryText());
  // The label was given a finished colour, not a function, so the lookup has to be repeated and
  // set again when the theme changes.
  kit::onThemeChange(label, [label] { label->setColor(financialPrimaryText()); });
  return label;
}

// The label has no parent here; it becomes a card's body through setChild.
QWidget* financialEmpty(const QString& text, const QString& name) {
  auto* label = financialText(text, kitFont(13), financialSecondaryText, name, nullptr);
  label->setAlignment(Qt::AlignCenter);
  label->setContentsMargins(0, 12, 0, 12);
  return label;
}

// A column of `count` rows from `row`, or `empty` without rows.
template <typename Row>
QWidget* financialRows(size_t count, Row row, QWidget* (*empty)()) {
  // The empty body is passed as a function, so it is built only when it is needed. With rows, the
  // function is not called at all.
  if (count == 0) return empty();
  auto* list = new QWidget();
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  // Each row is made with the list as its parent and gets its position, which ends up in its
  // object name: three entries give the suffixes 0, 1 and 2. The callback runs only inside this
  // loop, so callers may capture their data by reference.
  for (size_t i = 0; i < count; ++i) column->addWidget(row(int(i), list));
  return list;
}

QWidget* financialExpenseRow(const ExpenseCategory& expense, int index, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("reports_expense_row_%1").arg(index));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  // The stretch of 1 gives all spare width to the name, which pushes the percentage and the amount
  // to the right edge.
  line->addWidget(financialName(expense.category, QStringLiteral("reports_expense_category"), row), 1);
  line->addWidget(financialText(reportsOneDecimalPercent(expense.percentage), kitFont(13), financialSecondaryText,
                                QStringLiteral("reports_expense_percentage"), row));
  line->addWidget(financialText(FormatHelper::compactMoney(expense.amount), kitFont(13, QFont::Bold),
                                financialPrimaryText, QStringLiteral("reports_expense_amount"), row));
  return row;
}

QWidget* financialStreamRow(const RevenueStream& stream, int index, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("reports_stream_row_%1").arg(index));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  line->addWidget(financialName(stream.source, QStringLiteral("reports_stream_source"), row), 1);
  line->addWidget(financialText(reportsOneDecimalPercent(stream.percentage), kitFont(13), financialSecondaryText,
                                QStringLiteral("reports_stream_percentage"), row));
  // The amount and its change form a small column of their own. It has no parent until addLayout
  // hands it to the row; the labels in it already belong to the row widget.
  auto* figures = new QVBoxLayout();
  figures->setSpacing(2);
  auto* amount = financialText(FormatHelper::compactMoney(stream.amount), kitFont(13, QFont::Bold),
                               financialPrimaryText, QStringLiteral("reports_stream_amount"), row);
  amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  figures->addWidget(amount);
  // The sign is worked out once and captured by value, so the colour callback does not depend on
  // the stream entry still existing when it runs.
  const bool positive = reportsStreamChangeIsPositive(stream.change);
  auto* change = reportsLabel(reportsStreamChangeLine(stream.change), kitFont(12, QFont::DemiBold),
                              [positive] { return reportsChangeColor(positive); }, row);
  change->setObjectName(QStringLiteral("reports_stream_change"));
  change->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  figures->addWidget(change);
  line->addLayout(figures);
  return row;
}

// The card is created without a parent; inserting it into the tab's column gives it one.
ReportsSectionCard* financialCard(const QString& title, QWidget* body, const QString& name) {
  auto* card = new ReportsSectionCard(title, body);
  card->setObjectName(name);
  return card;
}

}  // namespace

FinancialReportTab::FinancialReportTab(ReportsController* controller, QWidget* parent)
    : ReportsTabFrame(controller, ReportsSkeletonLayout::financial, &ReportsController::loadFinancialReport,
                      [](const ReportsController& c) { return c.financialStats().has_value(); },
                      QStringLiteral("reports_financial_tab"), parent) {
  scrollArea()->setAccessibleName(QStringLiteral("Financial report"));
  // The empty widget is only a first body, replaced once there are statistics to show.
  _overview = financialCard(QStringLiteral("Overview"), new QWidget(), QStringLiteral("reports_financial_overview"));
  // The chart widget stays for the tab's lifetime and only its points are replaced, while the
  // other cards get new bodies.
  _chart = new ReportsDualTrendChart();
  _chart->setObjectName(QStringLiteral("reports_revenue_chart_plot"));
  auto* chartCard = financialCard(QStringLiteral("Revenue vs Expenses"), _chart, QStringLiteral("reports_revenue_chart"));
  _expenses = financialCard(QStringLiteral("Expense Breakdown"), new QWidget(), QStringLiteral("reports_expense_breakdown"));
  _streams = financialCard(QStringLiteral("Revenue Streams"), new QWidget(), QStringLiteral("reports_revenue_streams"));
  // Before the stretch that ends the column.
  int at = 0;
  // Counting up from 0 puts the overview at 0, the chart at 1, the expenses at 2 and the streams
  // at 3, which moves the stretch added by the base class to 4.
  for (QWidget* card : {static_cast<QWidget*>(_overview), static_cast<QWidget*>(chartCard),
                        static_cast<QWidget*>(_expenses), static_cast<QWidget*>(_streams)})
    cards()->insertWidget(at++, card);

  // The slots take no arguments; each reads the current value from the controller.
  connect(controller, &ReportsController::financialStatsChanged, this, &FinancialReportTab::_showOverview);
  connect(controller, &ReportsController::revenueVsExpensesChanged, this, &FinancialReportTab::_showChart);
  connect(controller, &ReportsController::expenseBreakdownChanged, this, &FinancialReportTab::_showExpenses);
  connect(controller, &ReportsController::revenueStreamsChanged, this, &FinancialReportTab::_showStreams);
  // The figures' icon colours are fixed when the grid is built.
  kit::onThemeChange(this, [this] { _showOverview(); });
  // The signals report later changes only, so values the controller already holds must be shown by
  // these direct calls.
  _showOverview();
  _showChart();
  _showExpenses();
  _showStreams();
}

void FinancialReportTab::_showOverview() {
  const bool shown = controller() && controller()->financialStats();
  // Without statistics the whole card is hidden, title included, and its old body is left as it
  // is.
  _overview->setVisible(shown);
  if (!shown) return;
  auto* grid = new ReportsStatsGrid(financialOverviewItems(*controller()->financialStats()));
  grid->setObjectName(QStringLiteral("reports_financial_stats"));
  _overview->setChild(grid);
}

void FinancialReportTab::_showChart() {
  if (!controller()) return;
  const auto& points = controller()->revenueVsExpenses();
  // The points are copied into the list type the chart takes. An empty result is passed on too, so
  // the chart does not keep points from an earlier load.
  _chart->setPoints(QList<RevenueVsExpensePoint>(points.begin(), points.end()));
}

void FinancialReportTab::_showExpenses() {
  if (!controller()) return;
  const auto& expenses = controller()->expenseBreakdown();
  // An empty breakdown keeps the card and puts a line of text in it, unlike the overview, which
  // disappears.
  _expenses->setChild(financialRows(
      expenses.size(), [&expenses](int i, QWidget* list) { return financialExpenseRow(expenses[size_t(i)], i, list); },
      [] { return financialEmpty(QStringLiteral("No expense data"), QStringLiteral("reports_expense_empty")); }));
}

void FinancialReportTab::_showStreams() {
  if (!controller()) return;
  const auto& streams = controller()->revenueStreams();
  // The reference to the streams is used only while financialRows runs, so a later change in the
  // controller cannot reach rows already built.
  _streams->setChild(financialRows(
      streams.size(), [&streams](int i, QWidget* list) { return financialStreamRow(streams[size_t(i)], i, list); },
      [] { return financialEmpty(QStringLiteral("No revenue stream data"), QStringLiteral("reports_stream_empty")); }));
}

}  // namespace tavoro
