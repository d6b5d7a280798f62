/*
 * Lists the months of one year as painted rows and opens a month's profit statement from a row
 * that has sales. The body reads the controller's response and hands out months through monthAt,
 * while the delegate asks it for each row's data and paints it. The same paintRow also describes
 * the skeleton: given a bones list it works out the layout from a sample month and paints nothing.
 * Reading a real month needs a response and a row below loadedRowCount(), which is 0 until there
 * is one.
 */
#include "screens/admin/dashboard/widgets/dashboard_overall_sales_panel.h"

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

// Less the padding of 10 above and below, 56 remain for the content. The name's height plus 2, a
// gap of 5, the bar's 6, another gap of 5 and the third line have to fit, so the two font heights
// may add up to at most 38. Larger fonts or a taller bar need a taller row.
constexpr int kSalesMonthRowHeight = 76;
constexpr int kSalesMonthBarHeight = 6;

class SalesMonthRowDelegate : public DashboardPanelRowDelegate {
 public:
  SalesMonthRowDelegate(DashboardOverallSalesBody* body, SkeletonShimmer* shimmer)
      : DashboardPanelRowDelegate(kSalesMonthRowHeight, shimmer),
        _body(body),
        _name(kitFont(14, QFont::DemiBold)),
        _line(kitFont(12, QFont::Normal)),
        _money(kitFont(14, QFont::Bold)) {}

 protected:
  // Runs in two modes that share all the geometry, so the skeleton's bones lie where the real
  // texts will be. A non-null `bones` means skeleton.
  void paintRow(QPainter& painter, const QRect& rect, int row, QList<QRectF>* bones) const override {
    const bool skeleton = bones != nullptr;
    const DashboardOverallSalesMonth& month = _body->monthAt(row, skeleton);
    const bool empty = dashboard::isEmptySalesMonth(month);
    // Must agree with isDrillRow, or the chevron would promise a tap that does nothing.
    const bool drill = !skeleton && !empty;

    const QRect inner = rect.adjusted(16, 10, -16, -10);
    const QFontMetrics nameMetrics(_name), lineMetrics(_line), moneyMetrics(_money);
    const QString money = FormatHelper::currency(month.total);
    // Every month's money in one column, so the bars all end at the same place.
    const int moneyWidth = skeleton ? moneyMetrics.horizontalAdvance(money) : sharedColumnWidth(_body, [&](int other) {
      // Reads loaded months, which need a response. That is why the skeleton branch measures its
      // own text instead.
      return moneyMetrics.horizontalAdvance(FormatHelper::currency(_body->monthAt(other, false).total));
    });
    // QRect::right() is left + width - 1, hence the + 1: with inner.right() at 343 and a width of
    // 20, the chevron runs from 324 to 343.
    const QRect chevron(inner.right() - kChevronWidth + 1, inner.top(), kChevronWidth, inner.height());
    const QRect moneyRect(chevron.left() - 8 - moneyWidth, inner.top(), moneyWidth, inner.height());
    // The name, bar and third line get what the money and chevron leave. In a very narrow row that
    // would be negative, so it stops at 0.
    const QRect left(inner.left(), inner.top(), std::max(0, moneyRect.left() - 12 - inner.left()), inner.height());
    const QRect firstLine(left.left(), left.top(), left.width(), nameMetrics.height() + 2);
    // bottom() is the last pixel inside the rectangle, so + 6 leaves a gap of 5.
    const QRect bar(left.left(), firstLine.bottom() + 6, left.width(), kSalesMonthBarHeight);
    const QRect thirdLine(left.left(), bar.bottom() + 6, left.width(), lineMetrics.height());

    const QString name = nameMetrics.elidedText(month.monthName, Qt::ElideRight, firstLine.width());
    const QString third = dashboard::transactionsText(month.ordersCount);
    if (bones) {
      const auto align = Qt::AlignLeft | Qt::AlignVCenter;
      *bones << skeleton::boneForLine(QFontMetricsF(_name), name, firstLine, align);
      *bones << QRectF(bar);
      *bones << skeleton::boneForLine(QFontMetricsF(_line), third, thirdLine, align);
      *bones << skeleton::boneForLine(QFontMetricsF(_money), money, moneyRect, Qt::AlignRight | Qt::AlignVCenter);
      // Leaves before any painting, so the skeleton never asks for the busiest total or the
      // theme's colours here.
      return;
    }
    const QColor primaryText = ColorsConfig::dynamicTextPrimary();
    const QColor secondaryText = ColorsConfig::dynamicTextSecondary();
    painter.setFont(_name);
    // A month without sales has its name and money in the secondary colour, the same sign that it
    // cannot be opened.
    painter.setPen(empty ? secondaryText : primaryText);
    painter.drawText(firstLine, Qt::AlignLeft | Qt::AlignVCenter, name);

    // The bar against the year's best month.
    paintShareBar(painter, bar, dashboard::barShare(month.total, _body->busiestTotal()),
                  ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.65));

    painter.setFont(_line);
    painter.setPen(secondaryText);
    painter.drawText(thirdLine, Qt::AlignLeft | Qt::AlignVCenter, third);
    painter.setFont(_money);
    painter.setPen(empty ? secondaryText : primaryText);
    painter.drawText(moneyRect, Qt::AlignRight | Qt::AlignVCenter, money);
    // Called for empty months too, with `drill` false. The chevron's space is reserved in every
    // row, which keeps the money column aligned.
    paintChevron(painter, chevron, drill);
  }

 private:
  DashboardOverallSalesBody* _body;
  QFont _name;
  QFont _line;
  QFont _money;
};

}  // namespace

DashboardOverallSalesMonth DashboardOverallSalesBody::sampleMonth() { return {1, QStringLiteral("Month"), 0, 0}; }

DashboardOverallSalesBody::DashboardOverallSalesBody(int year, QWidget* parent)
    : DashboardPanelBody(new DashboardOverallSalesController(year),
                         {QStringLiteral("overall_sales"), 12, dashboard::noSalesInYearText(year)}, parent),
      _year(year) {
  // Valid as long as controller() returns the object created in the initialiser above.
  _sales = static_cast<DashboardOverallSalesController*>(controller());
  finishSetup(new SalesMonthRowDelegate(this, shimmer()));
}

const DashboardOverallSalesMonth& DashboardOverallSalesBody::monthAt(int row, bool skeleton) const {
  // Static because a reference is returned: a local sample would be gone by the time the caller
  // reads it.
  static const DashboardOverallSalesMonth sample = sampleMonth();
  if (skeleton) return sample;
  // The response is not tested here, so callers must have one and pass a row from 0 to
  // loadedRowCount() - 1.
  return _sales->response()->months.at(size_t(row));
}

double DashboardOverallSalesBody::busiestTotal() const {
  // 0 stands for no response, so barShare has to cope with a busiest total of 0, as it also does
  // for a year without sales.
  return _sales->response() ? _sales->response()->busiestTotal() : 0;
}

int DashboardOverallSalesBody::loadedRowCount() const {
  return _sales->response() ? int(_sales->response()->months.size()) : 0;
}

bool DashboardOverallSalesBody::isDrillRow(int row) const { return !dashboard::isEmptySalesMonth(monthAt(row, false)); }

// `_openMonth`: the month of the panel's year, not of the dashboard's selection.
void DashboardOverallSalesBody::openRow(int row) {
  // A copy, so nothing below depends on the response's list staying as it is.
  const DashboardOverallSalesMonth month = monthAt(row, false);
  // This function returns void and cannot await the task, so it is run detached, with a text that
  // names the action.
  runDetached(DashboardMonthProfitPanel::show(this, _year, int(month.month)),
              QStringLiteral("opening the month's profit"));
}

QString DashboardOverallSalesBody::summaryCount() const {
  // Before the first response the summary reads as zero transactions, and summaryAmount gives 0 to
  // match.
  return dashboard::transactionsText(_sales->response() ? _sales->response()->totalCount : 0);
}

double DashboardOverallSalesBody::summaryAmount() const {
  return _sales->response() ? _sales->response()->totalAmount : 0;
}

QCoro::Task<void> DashboardOverallSalesPanel::show(QWidget* context, int year) {
  DashboardPanelFrame frame{QStringLiteral("Overall Sales"), dashboard::yearRangeSubtitle(year), AppIcon::insights,
                            kSheetSize};
  // The year is captured by value, so the body can be created after this call has returned.
  return showDashboardPanel(context, std::move(frame), [year] { return new DashboardOverallSalesBody(year); });
}

QString DashboardOverallSalesBody::rowText(int row) const {
  const DashboardOverallSalesMonth& month = monthAt(row, false);
  // The month's name is given in full here, while paintRow may shorten it to fit. The parts come
  // in the order name, transactions, money, joined by ", ".
  return QStringList{month.monthName, dashboard::transactionsText(month.ordersCount), FormatHelper::currency(month.total)}
      .join(QStringLiteral(", "));
}

}  // namespace tavoro
