/*
 * Supplies the rows, summary and drill-down of a yearly profit panel, while the base class runs
 * the loading and switches between states. The figures stay in the controller's response: the body
 * reads them again on each call, and the row delegate asks the body for months as it paints.
 * Without a response the row count and totals fall back to 0, but looking up a loaded row requires
 * one. The same row painter serves the skeleton, with a sample month in place of the loaded ones.
 */
#include "screens/admin/dashboard/widgets/dashboard_revenue_profit_panel.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_month_profit_panel.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QPainter>

namespace tavoro {

namespace {

constexpr int kProfitMonthRowHeight = 86;
constexpr int kProfitMonthBarHeight = 6;

class ProfitMonthRowDelegate : public DashboardPanelRowDelegate {
 public:
  // The fonts are built once here because `paintRow` both measures and draws with them for each
  // row.
  ProfitMonthRowDelegate(DashboardRevenueProfitBody* body, SkeletonShimmer* shimmer)
      : DashboardPanelRowDelegate(kProfitMonthRowHeight, shimmer),
        _body(body),
        _name(kitFont(14, QFont::DemiBold)),
        _line(kitFont(12, QFont::Normal)),
        _money(kitFont(14, QFont::Bold)) {}

 protected:
  // Works out the whole geometry first, then either hands it over as bones or paints it, so both
  // kinds of row come from one layout.
  void paintRow(QPainter& painter, const QRect& rect, int row, QList<QRectF>* bones) const override {
    const bool skeleton = bones != nullptr;
    const DashboardRevenueProfitMonth& month = _body->monthAt(row, skeleton);
    const bool empty = dashboard::isEmptyProfitMonth(month);
    const bool loss = dashboard::isLossMonth(month);
    // This is the same test as in `isDrillRow`, so the chevron appears on the rows that open a
    // month; change the two together.
    const bool drill = !skeleton && !empty;

    const QRect inner = rect.adjusted(16, 10, -16, -10);
    const QFontMetrics nameMetrics(_name), lineMetrics(_line), moneyMetrics(_money);
    const QString money = dashboard::signedMoneyText(month.netProfit);
    const QString margin = empty ? QString() : dashboard::netMarginText(month.netMargin);
    // The profit and margin of every month in one column, so the bars all end at the same place.
    const auto rightWidthOf = [&](const DashboardRevenueProfitMonth& of) {
      const QString ofMargin = dashboard::isEmptyProfitMonth(of) ? QString() : dashboard::netMarginText(of.netMargin);
      return std::max(moneyMetrics.horizontalAdvance(dashboard::signedMoneyText(of.netProfit)),
                      lineMetrics.horizontalAdvance(ofMargin));
    };
    // Measuring the shared column calls `monthAt` for loaded rows, which needs a response, so a
    // skeleton row measures only its sample. If the widest profit is 70 px and the widest margin
    // 52 px, the loaded rows all reserve 70 px.
    const int rightWidth = skeleton ? rightWidthOf(month) : sharedColumnWidth(_body, [&](int other) {
      return rightWidthOf(_body->monthAt(other, false));
    });
    // `QRect::right()` is left + width - 1, hence the + 1. In a 400 px wide row starting at x = 0,
    // `inner` covers 16 to 383 and the chevron 368 to 383; with a `rightWidth` of 80 the right
    // column starts at 280 and the left column is 280 - 12 - 16 = 252 px wide.
    const QRect chevron(inner.right() - kChevronWidth + 1, inner.top(), kChevronWidth, inner.height());
    const QRect right(chevron.left() - 8 - rightWidth, inner.top(), rightWidth, inner.height());
    const int rightTop = right.center().y() - (moneyMetrics.height() + 2 + lineMetrics.height()) / 2;
    const QRect moneyRect(right.left(), rightTop, right.width(), moneyMetrics.height());
    // `bottom()` is inclusive too, so + 3 leaves the 2 px gap that `rightTop` counted when
    // centring the two lines.
    const QRect marginRect(right.left(), moneyRect.bottom() + 3, right.width(), lineMetrics.height());
    // In a very narrow panel the right column can reach past the left edge; the clamp then gives a
    // width of 0 instead of a negative one.
    const QRect left(inner.left(), inner.top(), std::max(0, right.left() - 12 - inner.left()), inner.height());
    const QRect firstLine(left.left(), left.top(), left.width(), nameMetrics.height() + 2);
    // The inclusive `bottom()` makes the real gaps 5 px above the bars, 3 px between them and 5 px
    // below. The stack needs both font heights plus 27 px, and the 86 px row leaves 66 px inside
    // its margins, so the two font heights may total 39 px before the last line runs past `inner`.
    const QRect revenueBar(left.left(), firstLine.bottom() + 6, left.width(), kProfitMonthBarHeight);
    const QRect profitBar(left.left(), revenueBar.bottom() + 4, left.width(), kProfitMonthBarHeight);
    const QRect lastLine(left.left(), profitBar.bottom() + 6, left.width(), lineMetrics.height());

    const QString name = nameMetrics.elidedText(month.monthName, Qt::ElideRight, firstLine.width());
    const QString revenue = lineMetrics.elidedText(dashboard::revenueText(month.revenue), Qt::ElideRight,
                                                   lastLine.width());
    // The texts are already elided here, so a bone is measured on the string that would be drawn.
    // The margin adds no bone.
    if (bones) {
      const auto align = Qt::AlignLeft | Qt::AlignVCenter;
      *bones << skeleton::boneForLine(QFontMetricsF(_name), name, firstLine, align);
      *bones << QRectF(revenueBar) << QRectF(profitBar);
      *bones << skeleton::boneForLine(QFontMetricsF(_line), revenue, lastLine, align);
      *bones << skeleton::boneForLine(QFontMetricsF(_money), money, moneyRect, Qt::AlignRight | Qt::AlignVCenter);
      return;
    }
    const QColor primaryText = ColorsConfig::dynamicTextPrimary();
    const QColor secondaryText = ColorsConfig::dynamicTextSecondary();
    painter.setFont(_name);
    painter.setPen(empty ? secondaryText : primaryText);
    painter.drawText(firstLine, Qt::AlignLeft | Qt::AlignVCenter, name);

    // Both bars against the year's best revenue; a loss month's profit bar stays empty.
    const dashboard::RevenueProfitBars fills = dashboard::revenueProfitBars(month, _body->busiestRevenue());
    const QColor primary = ColorsConfig::dynamicPrimary();
    paintShareBar(painter, revenueBar, fills.revenue, ColorsConfig::withAlpha(primary, 0.35));
    paintShareBar(painter, profitBar, fills.profit, primary);

    painter.setFont(_line);
    painter.setPen(secondaryText);
    painter.drawText(lastLine, Qt::AlignLeft | Qt::AlignVCenter, revenue);
    painter.setFont(_money);
    // Loss is tested before empty, so the loss tone wins over the secondary colour.
    painter.setPen(loss ? dashboard::statementToneColor(dashboard::StatementTone::loss)
                   : empty ? secondaryText
                           : primaryText);
    painter.drawText(moneyRect, Qt::AlignRight | Qt::AlignVCenter, money);
    if (!margin.isEmpty()) {
      painter.setFont(_line);
      painter.setPen(secondaryText);
      painter.drawText(marginRect, Qt::AlignRight | Qt::AlignVCenter, margin);
    }
    paintChevron(painter, chevron, drill);
  }

 private:
  DashboardRevenueProfitBody* _body;
  QFont _name;
  QFont _line;
  QFont _money;
};

}  // namespace

DashboardRevenueProfitMonth DashboardRevenueProfitBody::sampleMonth() { return {1, QStringLiteral("Month"), 0, 0, 0}; }

DashboardRevenueProfitBody::DashboardRevenueProfitBody(int year, QWidget* parent)
    : DashboardPanelBody(new DashboardRevenueProfitController(year),
                         {QStringLiteral("revenue_profit"), 12, dashboard::noFiguresForYearText(year)}, parent),
      _year(year) {
  // The cast holds because the controller was created in the initialiser above. `_months` is set
  // before `finishSetup`, since the row lookups go through it.
  _months = static_cast<DashboardRevenueProfitController*>(controller());
  finishSetup(new ProfitMonthRowDelegate(this, shimmer()));
}

const DashboardRevenueProfitMonth& DashboardRevenueProfitBody::monthAt(int row, bool skeleton) const {
  // Kept static because the method returns a reference, which must outlive the call.
  static const DashboardRevenueProfitMonth sample = sampleMonth();
  if (skeleton) return sample;
  // There is no null check: callers pass `skeleton` as false only with a response present and
  // `row` below `loadedRowCount()`.
  return _months->response()->months.at(size_t(row));
}

double DashboardRevenueProfitBody::busiestRevenue() const {
  return _months->response() ? _months->response()->busiestRevenue() : 0;
}

int DashboardRevenueProfitBody::loadedRowCount() const {
  return _months->response() ? int(_months->response()->months.size()) : 0;
}

bool DashboardRevenueProfitBody::isDrillRow(int row) const {
  return !dashboard::isEmptyProfitMonth(monthAt(row, false));
}

// As the overall sales' `_openMonth`: the month of the panel's year.
void DashboardRevenueProfitBody::openRow(int row) {
  // The month number comes from the answer, not from the row index, so the right month opens
  // whatever order the rows are in.
  const DashboardRevenueProfitMonth month = monthAt(row, false);
  runDetached(DashboardMonthProfitPanel::show(this, _year, int(month.month)),
              QStringLiteral("opening the month's profit"));
}

QString DashboardRevenueProfitBody::summaryCount() const {
  // The frame's count slot carries the year's revenue here, not a number of rows.
  return dashboard::revenueText(_months->response() ? _months->response()->revenue : 0);
}

double DashboardRevenueProfitBody::summaryAmount() const {
  return _months->response() ? _months->response()->netProfit : 0;
}

namespace {
// `SummaryText::color` is a plain function pointer without arguments, so the tone has to be bound
// in a function of its own.
QColor revenueProfitLossColor() { return dashboard::statementToneColor(dashboard::StatementTone::loss); }
}  // namespace

// The year's net profit reads red below 0.
DashboardPanelBody::SummaryText DashboardRevenueProfitBody::summaryRight() const {
  SummaryText right = DashboardPanelBody::summaryRight();
  if (dashboard::isLossAmount(summaryAmount())) right.color = &revenueProfitLossColor;
  return right;
}

QCoro::Task<void> DashboardRevenueProfitPanel::show(QWidget* context, int year) {
  DashboardPanelFrame frame{QStringLiteral("Revenue vs Net Profit"), dashboard::yearRangeSubtitle(year),
                            AppIcon::barChart, kSheetSize};
  // The year is captured by value because the frame calls the lambda when the panel opens, which
  // may be after this function has returned.
  return showDashboardPanel(context, std::move(frame), [year] { return new DashboardRevenueProfitBody(year); });
}

QString DashboardRevenueProfitBody::rowText(int row) const {
  const DashboardRevenueProfitMonth& month = monthAt(row, false);
  QStringList parts{month.monthName, dashboard::revenueText(month.revenue), dashboard::signedMoneyText(month.netProfit)};
  // An empty month has no margin on screen, so the spoken text leaves it out too and ends with the
  // profit.
  if (!dashboard::isEmptyProfitMonth(month)) parts << dashboard::netMarginText(month.netMargin);
  return parts.join(QStringLiteral(", "));
}

}  // namespace tavoro
