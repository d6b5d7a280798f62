/*
 * Shows the week's sales, one row per day, and opens a day's orders from its row. The body holds
 * the current date as text from its construction, and each day is compared with it to be marked as
 * today or as still to come. The delegate paints the day, a bar against the week's best day, the
 * transaction count and the money, or records rectangles for the skeleton. The text version of a
 * row makes the same today and "Not yet" choices as the painting and has to be kept in step with
 * it.
 */
#include "screens/admin/dashboard/widgets/dashboard_week_sales_panel.h"

#include "app/config/colors_config.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_today_orders_panel.h"
#include "shared/date_range/app_date_range.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QPainter>

namespace tavoro {

namespace dashboard {
// A date that can't be parsed is shown as it came, so the row still has a label.
QString weekDayText(const DashboardWeekSalesDay& day) {
  const auto parsed = day.day();
  return parsed ? formatAppDate(parsed->date(), QStringLiteral("ddd, MMM d")) : day.date;
}

// The title of the day's orders panel, with the long day name. An unparsed date gives the general
// "Sales" here instead of the raw text.
QString weekDayTitle(const DashboardWeekSalesDay& day) {
  const auto parsed = day.day();
  return parsed ? formatAppDate(parsed->date(), QStringLiteral("dddd, MMM d")) : QStringLiteral("Sales");
}
}  // namespace dashboard

namespace {

constexpr int kDayRowHeight = 76;
constexpr int kDayBarHeight = 6;

// A left column with day, bar and count, then the money, then a chevron column that is reserved on
// each row.
class DayRowDelegate : public DashboardPanelRowDelegate {
 public:
  DayRowDelegate(DashboardWeekSalesBody* body, SkeletonShimmer* shimmer)
      : DashboardPanelRowDelegate(kDayRowHeight, shimmer),
        _body(body),
        _day(kitFont(14, QFont::DemiBold)),
        _today(kitFont(14, QFont::Bold)),
        _line(kitFont(12, QFont::Normal)),
        _money(kitFont(14, QFont::Bold)) {}

 protected:
  void paintRow(QPainter& painter, const QRect& rect, int row, QList<QRectF>* bones) const override {
    const bool skeleton = bones != nullptr;
    const DashboardWeekSalesDay& day = _body->dayAt(row, skeleton);
    const bool today = _body->isToday(day);
    const bool future = _body->isFuture(day);
    // The same condition as isDrillRow, so the chevron matches the rows that open; the skeleton
    // doesn't drill.
    const bool drill = !skeleton && day.ordersCount != 0;

    const QRect inner = rect.adjusted(16, 10, -16, -10);
    const QFont& dayFont = today ? _today : _day;
    const QFontMetrics dayMetrics(dayFont), lineMetrics(_line), moneyMetrics(_money);
    const QString money = FormatHelper::currency(day.total);
    // Every day's money in one column, so the bars all end at the same place.
    const int moneyWidth = skeleton ? moneyMetrics.horizontalAdvance(money) : sharedColumnWidth(_body, [&](int other) {
      // Measures loaded days only; the skeleton uses the width of the sample's money.
      return moneyMetrics.horizontalAdvance(FormatHelper::currency(_body->dayAt(other, false).total));
    });
    // Reserved whether or not the row opens, so money and bars stay aligned between days with and
    // without orders.
    const QRect chevron(inner.right() - kChevronWidth + 1, inner.top(), kChevronWidth, inner.height());
    const QRect moneyRect(chevron.left() - 8 - moneyWidth, inner.top(), moneyWidth, inner.height());
    // Leaves 12 px before the money: with inner.left() 16 and moneyRect.left() 300 the width is
    // 272, covering pixels 16 to 287.
    const QRect left(inner.left(), inner.top(), std::max(0, moneyRect.left() - 12 - inner.left()), inner.height());

    const QRect firstLine(left.left(), left.top(), left.width(), dayMetrics.height() + 2);
    // bottom() is the last pixel of a rect, so each + 6 leaves a gap of 5 px. With a day height of
    // 18 and a line height of 16 the column needs 20 + 5 + 6 + 5 + 16 = 52 of the 56 px inside a
    // 76 px row.
    const QRect bar(left.left(), firstLine.bottom() + 6, left.width(), kDayBarHeight);
    const QRect thirdLine(left.left(), bar.bottom() + 6, left.width(), lineMetrics.height());

    const QString todayWord = QStringLiteral("Today");
    // Holds the word and its 8 px gap, and is taken off before the day text is elided, so a long
    // day name can't push "Today" out of the line.
    const int todayWidth = today ? QFontMetrics(_today).horizontalAdvance(todayWord) + 8 : 0;
    const QString dayText =
        dayMetrics.elidedText(dashboard::weekDayText(day), Qt::ElideRight, std::max(0, firstLine.width() - todayWidth));
    // Measured after eliding, because "Today" is placed right behind the text as drawn.
    const int dayWidth = dayMetrics.horizontalAdvance(dayText);
    const QString third = future ? QStringLiteral("Not yet") : dashboard::transactionsText(day.ordersCount);

    if (bones) {
      const auto align = Qt::AlignLeft | Qt::AlignVCenter;
      *bones << skeleton::boneForLine(QFontMetricsF(dayFont), dayText, firstLine, align);
      *bones << QRectF(bar);
      *bones << skeleton::boneForLine(QFontMetricsF(_line), third, thirdLine, align);
      *bones << skeleton::boneForLine(QFontMetricsF(_money), money, moneyRect, Qt::AlignRight | Qt::AlignVCenter);
      return;
    }
    const QColor primaryText = ColorsConfig::dynamicTextPrimary();
    const QColor secondaryText = ColorsConfig::dynamicTextSecondary();
    painter.setFont(dayFont);
    // A day still to come is muted in both its name and its money.
    painter.setPen(future ? secondaryText : primaryText);
    painter.drawText(firstLine, Qt::AlignLeft | Qt::AlignVCenter, dayText);
    if (today) {
      painter.setFont(_today);
      painter.setPen(ColorsConfig::dynamicPrimary());
      painter.drawText(QRect(firstLine.left() + dayWidth + 8, firstLine.top(), todayWidth, firstLine.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, todayWord);
    }

    // The bar against the week's best day.
    paintShareBar(painter, bar, dashboard::barShare(day.total, _body->busiestTotal()),
                  today ? ColorsConfig::dynamicPrimary() : ColorsConfig::withAlpha(ColorsConfig::dynamicPrimary(), 0.55));

    painter.setFont(_line);
    painter.setPen(secondaryText);
    painter.drawText(thirdLine, Qt::AlignLeft | Qt::AlignVCenter, third);
    painter.setFont(_money);
    painter.setPen(future ? secondaryText : primaryText);
    painter.drawText(moneyRect, Qt::AlignRight | Qt::AlignVCenter, money);
    // Called for each loaded row; `drill` carries whether the row opens.
    paintChevron(painter, chevron, drill);
  }

 private:
  DashboardWeekSalesBody* _body;
  QFont _day;
  QFont _today;
  QFont _line;
  QFont _money;
};

// This date equals no real day and sorts before real ones, so a skeleton row is neither today nor
// in the future.
DashboardWeekSalesDay sampleDay() { return {QStringLiteral("0000-00-00"), 0, 0}; }

}  // namespace

DashboardWeekSalesBody::DashboardWeekSalesBody(QWidget* parent)
    : DashboardPanelBody(new DashboardWeekSalesController(), {QStringLiteral("week_sales"), 7,
                                                              QStringLiteral("No sales this week yet.")},
                         parent) {
  _week = static_cast<DashboardWeekSalesController*>(controller());
  // The skeleton's rows are built with the body, so this is the date of the first row.
  _today = AppClock::now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
  // Needs _week and _today in place, since the delegate asks the body for the day and for both
  // date checks.
  finishSetup(new DayRowDelegate(this, shimmer()));
}

// Without the skeleton flag a response must be there and `row` must be below loadedRowCount().
const DashboardWeekSalesDay& DashboardWeekSalesBody::dayAt(int row, bool skeleton) const {
  static const DashboardWeekSalesDay sample = sampleDay();
  if (skeleton) return sample;
  return _week->response()->days.at(size_t(row));
}

double DashboardWeekSalesBody::busiestTotal() const { return _week->response() ? _week->response()->busiestTotal() : 0; }

// A comparison of text, so it holds for dates written as yyyy-MM-dd, the format _today is stored
// in.
bool DashboardWeekSalesBody::isToday(const DashboardWeekSalesDay& day) const { return day.date == _today; }

// Zero-padded dates with the year first sort as text in calendar order. The check on day() comes
// first because a text that is no date, such as "unknown", would sort after the digits and pass as
// future.
bool DashboardWeekSalesBody::isFuture(const DashboardWeekSalesDay& day) const {
  return day.day().has_value() && day.date > _today;
}

int DashboardWeekSalesBody::loadedRowCount() const { return _week->response() ? int(_week->response()->days.size()) : 0; }

// A day without orders has nothing to list.
bool DashboardWeekSalesBody::isDrillRow(int row) const { return dayAt(row, false).ordersCount != 0; }

void DashboardWeekSalesBody::openRow(int row) {
  // A copy, not a reference into the response, so the day stays intact whatever happens to the
  // response while the orders panel opens.
  const DashboardWeekSalesDay day = dayAt(row, false);
  // The week panel serves as the context and isn't closed here. The day's date picks the orders.
  runDetached(DashboardTodayOrdersPanel::show(this, day.date, dashboard::weekDayTitle(day)),
              QStringLiteral("opening the day's orders"));
}

QString DashboardWeekSalesBody::summaryCount() const {
  const qint64 count = _week->response() ? _week->response()->totalCount : 0;
  return dashboard::transactionsText(count) + QStringLiteral(" this week");
}

// The response's own total, not a sum over the days.
double DashboardWeekSalesBody::summaryAmount() const { return _week->response() ? _week->response()->totalAmount : 0; }

QCoro::Task<void> DashboardWeekSalesPanel::show(QWidget* context) {
  DashboardPanelFrame frame{QStringLiteral("Week's Sales"), std::nullopt, AppIcon::calendarMonth, kSheetSize};
  return showDashboardPanel(context, std::move(frame), [] { return new DashboardWeekSalesBody(); });
}

QString DashboardWeekSalesBody::rowText(int row) const {
  const DashboardWeekSalesDay& day = dayAt(row, false);
  QStringList parts{dashboard::weekDayText(day)};
  if (isToday(day)) parts << QStringLiteral("Today");
  // "Not yet" replaces the count of a future day, whatever that count is; the money follows in
  // either case.
  parts << (isFuture(day) ? QStringLiteral("Not yet") : dashboard::transactionsText(day.ordersCount))
        << FormatHelper::currency(day.total);
  return parts.join(QStringLiteral(", "));
}

}  // namespace tavoro
