/*
 * Builds the operator's subscription dashboard from one set of `SaasStats`: two groups of cards, a
 * pair of charts and, when there are plans, a list of revenue per plan. `build` handles three
 * states of the controller: figures present, loading without figures, and neither. While loading
 * without figures it fills the same sections with placeholders, so the pointer to the figures can
 * be null for most of the method. The helpers above it turn figures into card fields and chart
 * points, and the plan list at the end makes its own rows.
 */
#include "screens/admin/dashboard/widgets/dashboard_super_admin_body.h"

#include "app/config/colors_config.h"
#include "screens/admin/dashboard/dashboard_controller.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_lists.h"
#include "screens/admin/dashboard/widgets/dashboard_overview.h"
#include "shared/helpers/format_helper.h"
#include "screens/admin/charts/dashboard_charts.h"
#include "widgets/shared/kit_context.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace tavoro {

namespace {

// These accents are fixed values, unlike the text colours in `textLine`, which are functions asked
// again when the theme changes.
const QColor kRevenueAccent(0x4C, 0xAF, 0x50);
const QColor kCollectedAccent(0x21, 0x96, 0xF3);
const QColor kOutstandingAccent(0xFF, 0x98, 0x00);
const QColor kLifetimeAccent(0x9C, 0x27, 0xB0);
const QColor kPayingAccent(0x00, 0x96, 0x88);
const QColor kArpuAccent(0x5C, 0x6B, 0xC0);
const QColor kExpiringAccent(0xFF, 0xA0, 0x00);
const QColor kChurnAccent(0xE5, 0x39, 0x35);

// The operator's charts are shorter than the store dashboards'.
constexpr double kOperatorChartHeight = 200;

using ColorOf = QColor (*)();

// Takes the colour as a function, not a value, so that the label can ask for it again: once now
// and once after each theme change.
DashboardText* textLine(const QString& text, int pixelSize, QFont::Weight weight, ColorOf color, QWidget* parent,
                        const QString& name) {
  auto* label = new DashboardText(text, parent);
  label->setObjectName(name);
  // Starts from the application's font and changes only size and weight, so the family stays the
  // application's.
  QFont font = QApplication::font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  label->setTextColor(color());
  kit::onThemeChange(label, [label, color] { label->setTextColor(color()); });
  return label;
}

QList<DashboardChartPoint> chartPoints(const std::vector<SaasTrendPoint>& trend) {
  QList<DashboardChartPoint> points;
  // `QList` counts with the signed `qsizetype`, while `std::vector` has an unsigned size, hence
  // the cast.
  points.reserve(qsizetype(trend.size()));
  for (const SaasTrendPoint& point : trend) points.append({point.label, point.value});
  return points;
}

// A section of the chart pair (or the plans), under the skeleton while loading.
QWidget* section(const QString& title, QWidget* content, const QString& name, bool loading) {
  auto* card = new DashboardSectionCard(title, content);
  // The name is set on the card itself before `withSkeleton` takes it, so the card can be found by
  // it whatever widget is handed back.
  card->setObjectName(name);
  return dashboard::withSkeleton(card, loading);
}

// Gives four cards, matching the four placeholders that `build` shows before the figures arrive; a
// different number here would make the grid change when loading ends. The yearly amount is the
// `arr` received, not `mrr` multiplied here.
std::vector<DashboardStatCardFields> earningsCards(const SaasStats& s) {
  using dashboard::statCard;
  return {
      statCard(QStringLiteral("mrr"), QStringLiteral("MRR"), FormatHelper::currency(s.mrr),
               FormatHelper::currency(s.arr) + QStringLiteral(" / year at this rate"), AppIcon::trendingUp,
               kRevenueAccent),
      statCard(QStringLiteral("collected_this_month"), QStringLiteral("Collected This Month"),
               FormatHelper::currency(s.collectedThisMonth), dashboard::_changeLabel(s.collectedChangePercentage),
               AppIcon::wallet, kCollectedAccent),
      statCard(QStringLiteral("outstanding"), QStringLiteral("Outstanding"), FormatHelper::currency(s.outstandingTotal),
               dashboard::unpaidInvoicesText(s.outstandingCount), AppIcon::pending, kOutstandingAccent),
      // The catalogue's nearest to savings.
      statCard(QStringLiteral("lifetime_collected"), QStringLiteral("Lifetime Collected"),
               FormatHelper::currency(s.lifetimeCollected), QStringLiteral("since launch"), AppIcon::accountBalance,
               kLifetimeAccent),
  };
}

// Also four cards, for the same match with the placeholders in `build`.
std::vector<DashboardStatCardFields> subscriptionCards(const SaasStats& s) {
  using dashboard::statCard;
  // Where the icon catalogue lacks the premium badge, the equalizer, the available event and the
  // falling trend, the nearest of its icons stands in.
  return {
      statCard(QStringLiteral("paying_companies"), QStringLiteral("Paying Companies"),
               FormatHelper::number(s.activeSubscriptions), dashboard::trialsInProgressText(s.trials),
               AppIcon::cardMembership, kPayingAccent),
      statCard(QStringLiteral("arpu"), QStringLiteral("ARPU"), FormatHelper::currency(s.arpu),
               QStringLiteral("per paying company"), AppIcon::barChart, kArpuAccent),
      statCard(QStringLiteral("expiring_soon"), QStringLiteral("Expiring Soon"), FormatHelper::number(s.expiringSoon),
               QStringLiteral("renewals within 30 days"), AppIcon::event, kExpiringAccent),
      statCard(QStringLiteral("churned"), QStringLiteral("Churned"), FormatHelper::number(s.churnedThisMonth),
               QStringLiteral("cancelled or lapsed this month"), AppIcon::arrowDownward, kChurnAccent),
  };
}

}  // namespace

DashboardSuperAdminBody::DashboardSuperAdminBody(DashboardController* controller, QWidget* parent)
    : DashboardBodyFrame(controller, parent) {
  setObjectName(QStringLiteral("dashboard_super_admin_body"));
  // Called here rather than left to the base constructor, where a virtual call would not yet reach
  // this class's `build`.
  rebuild();
}

void DashboardSuperAdminBody::build(QVBoxLayout* column, const DashboardController& controller) {
  const bool loading = controller.isLoading();
  const auto& stats = controller.superAdminStats();
  // Without figures and without a load in progress there is nothing to draw, not even a skeleton,
  // so the column gets just the notice. Figures kept during a reload pass this test and are shown
  // under the skeleton.
  if (!loading && !stats) {
    addNoFigures(column, controller);
    return;
  }
  // Null during a first load. It points into the controller's own figures, so it is meant for this
  // call and should not be kept in a widget.
  const SaasStats* s = stats ? &stats->saas : nullptr;

  // The overviews and the pair are made inside the body, so that they lay out for its window from
  // the start.
  QWidget* host = column->parentWidget();
  auto* earnings = new DashboardStatOverview(QStringLiteral("Earnings"),
                                             s ? earningsCards(*s) : dashboard::placeholderStatCards(4), loading, host);
  earnings->setObjectName(QStringLiteral("dashboard_overview_earnings"));
  column->addWidget(earnings);

  auto* subscriptions = new DashboardStatOverview(
      QStringLiteral("Subscriptions"), s ? subscriptionCards(*s) : dashboard::placeholderStatCards(4), loading, host);
  subscriptions->setObjectName(QStringLiteral("dashboard_overview_subscriptions"));
  column->addWidget(subscriptions);

  // The function that makes the chart reads `s` without a test. It relies on the condition passed
  // after the empty text, `s && !s->collectedTrend.empty()`, so the two must be kept together.
  QWidget* collected = dashboard::_sectionContent(
      [s] {
        auto* chart = new DashboardAreaChart();
        chart->setObjectName(QStringLiteral("dashboard_chart_collected_revenue"));
        chart->setTitle(QStringLiteral("Collected Revenue — Last 12 Months"));
        chart->setPoints(chartPoints(s->collectedTrend));
        chart->setPinnedTooltip(false);
        chart->setChartHeight(kOperatorChartHeight);
        return chart;
      },
      QStringLiteral("No payments recorded yet."), s && !s->collectedTrend.empty(), loading,
      dashboard::kChartPlaceholderHeight);
  // Follows the same rule as the revenue chart: the chart is meant to be made only when `s` is set
  // and the growth list has points.
  QWidget* growth = dashboard::_sectionContent(
      [s] {
        auto* chart = new DashboardBarChart();
        chart->setObjectName(QStringLiteral("dashboard_chart_new_companies"));
        chart->setTitle(QStringLiteral("New Companies — Last 12 Months"));
        chart->setPoints(chartPoints(s->companyGrowth));
        chart->setChartHeight(kOperatorChartHeight);
        return chart;
      },
      QStringLiteral("No signups in this period."), s && !s->companyGrowth.empty(), loading,
      dashboard::kChartPlaceholderHeight);
  column->addWidget(new DashboardWidePair(section(QStringLiteral("Collected Revenue — Last 12 Months"), collected,
                                                  QStringLiteral("dashboard_section_collected_revenue"), loading),
                                          section(QStringLiteral("New Companies — Last 12 Months"), growth,
                                                  QStringLiteral("dashboard_section_new_companies"), loading),
                                          host));

  // Unlike the charts, this section has no empty text. It is left out when there are no plans, and
  // also during a first load, when `s` is null.
  if (s && !s->revenueByPackage.empty()) {
    column->addWidget(section(QStringLiteral("Recurring Revenue by Plan"),
                              new DashboardPackageRevenueList(s->revenueByPackage, s->mrr),
                              QStringLiteral("dashboard_section_plan_revenue"), loading));
  }
  // Takes up the spare height, so the sections keep to the top of a tall window.
  column->addStretch(1);
}

DashboardPackageRevenueList::DashboardPackageRevenueList(const std::vector<PackageRevenue>& plans, double totalMrr,
                                                         QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("dashboard_plan_revenue_list"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(12);
  for (const PackageRevenue& plan : plans) {
    // The share is a fraction of the total: a plan with 250 of 1000 gets 0.25, which fills a
    // quarter of its bar.
    const double share = dashboard::packageShare(plan.mrr, totalMrr);
    auto* row = new QWidget(this);
    // The plan is appended to `_rows` at the end of the loop, so the size here is its index: the
    // first row is "dashboard_plan_row_0".
    row->setObjectName(QStringLiteral("dashboard_plan_row_%1").arg(_rows.size()));
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    auto* head = new QHBoxLayout();
    head->setSpacing(8);
    // Holds plain pointers for `rows()`. The widgets belong to `row` through Qt's parent system,
    // so this list must not delete them.
    Row parts;
    parts.name = textLine(plan.name, 13, QFont::Medium, &ColorsConfig::dynamicTextPrimary, row,
                          QStringLiteral("dashboard_plan_name"));
    parts.mrr = textLine(FormatHelper::currency(plan.mrr), 13, QFont::Bold, &ColorsConfig::dynamicTextPrimary, row,
                         QStringLiteral("dashboard_plan_mrr"));
    // The stretch gives the name all spare width, while the amount keeps the width it needs.
    head->addWidget(parts.name, 1);
    head->addWidget(parts.mrr);
    lines->addLayout(head);
    // The bar cannot be more than full or less than empty: a share of 1.2 fills it to 1.0.
    parts.bar = new DashboardShareBar(std::clamp(share, 0.0, 1.0), ColorsConfig::dynamicPrimary(), row);
    lines->addWidget(parts.bar);
    // Uses the share before clamping, so the text still tells the real percentage, 120 for a share
    // of 1.2, beside a full bar.
    parts.share = textLine(dashboard::packageShareText(plan.companies, share), 11, QFont::Normal,
                           &ColorsConfig::dynamicTextSecondary, row, QStringLiteral("dashboard_plan_share"));
    lines->addWidget(parts.share);
    column->addWidget(row);
    _rows.append(parts);
  }
}

}  // namespace tavoro
