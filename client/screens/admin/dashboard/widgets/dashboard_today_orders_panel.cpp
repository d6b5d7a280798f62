/*
 * Lists one day's orders in a side panel, two painted lines per order. The body takes a response
 * from its controller and serves it row by row to the delegate, which works out the layout once
 * and either paints it or reports it as skeleton bars. The summary figures come from the same
 * response and read as 0 until there is one. `rowText` puts the same facts into words for each
 * row.
 */
#include "screens/admin/dashboard/widgets/dashboard_today_orders_panel.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/skeleton_placeholder.h"
#include "widgets/shared/status_pill.h"

#include <QLocale>
#include <QPainter>

namespace tavoro {

namespace dashboard {
QString orderTimeText(const std::optional<QDateTime>& createdAt) {
  // A missing or invalid time gives an empty text, which the callers use as the sign to leave the
  // time out.
  if (!createdAt || !createdAt->isValid()) return {};
  // A fixed locale keeps the AM and PM marks English whatever the system's language.
  static const QLocale english(QLocale::English, QLocale::UnitedStates);
  // Converted to the machine's time zone first: 14:05 UTC on a machine two hours ahead reads "4:05
  // PM".
  return english.toString(createdAt->toLocalTime().time(), QStringLiteral("h:mm AP"));
}
}  // namespace dashboard

namespace {

// Less the 10 px margins above and below in `paintRow`, 44 px remain for the two lines.
constexpr int kOrderRowHeight = 64;

class OrderRowDelegate : public DashboardPanelRowDelegate {
 public:
  OrderRowDelegate(DashboardTodayOrdersBody* body, SkeletonShimmer* shimmer)
      : DashboardPanelRowDelegate(kOrderRowHeight, shimmer),
        _body(body),
        _reference(kitFont(14, QFont::DemiBold)),
        _line(kitFont(12, QFont::Normal)),
        _money(kitFont(14, QFont::Bold)),
        _pill(StatusPill::labelFontFor(StatusPillSize::compact)) {}

 protected:
  void paintRow(QPainter& painter, const QRect& rect, int row, QList<QRectF>* bones) const override {
    const DashboardTodayOrder& order = _body->orderAt(row, bones != nullptr);
    const QRect inner = rect.adjusted(16, 10, -16, -10);
    const QFontMetrics referenceMetrics(_reference), lineMetrics(_line), moneyMetrics(_money);
    const QString money = FormatHelper::currency(order.total);
    const QString time = dashboard::orderTimeText(order.createdAt);
    // Amount and time share one right-hand column, as wide as the wider of them. The left column
    // ends 12 px before it and shrinks to 0 in a very narrow row.
    const int rightWidth = std::max(moneyMetrics.horizontalAdvance(money), lineMetrics.horizontalAdvance(time));
    const QRect right(inner.right() - rightWidth + 1, inner.top(), rightWidth, inner.height());
    const QRect left(inner.left(), inner.top(), std::max(0, inner.width() - rightWidth - 12), inner.height());
    const QRect firstLine(left.left(), left.top(), left.width(), referenceMetrics.height() + 2);
    // `bottom()` is the last pixel inside the first line, so + 5 leaves a gap of 4 px.
    const QRect secondLine(left.left(), firstLine.bottom() + 5, left.width(), lineMetrics.height());

    // The reference, then the compact pill of a non-empty status.
    const QString status = order.status.trimmed();
    const QMargins padding = StatusPill::paddingFor(StatusPillSize::compact);
    const QString pillText = StatusPalette::formatLabel(status);
    const QFontMetrics pillMetrics(_pill);
    // A default `QSize` is not valid, and that stands for "no pill" in the lines below: no room is
    // kept for it and its rectangle stays invalid, so it is neither painted nor given a bar.
    const QSize pillSize = status.isEmpty() ? QSize()
                                            : QSize(pillMetrics.horizontalAdvance(pillText) + padding.left() +
                                                        padding.right(),
                                                    pillMetrics.height() + padding.top() + padding.bottom());
    // The pill and its 8 px gap are set aside before the reference is elided, so a long reference
    // is cut and the pill stays whole. With a line of 260 and a pill of 50, the reference gets
    // 202.
    const int referenceRoom = std::max(0, firstLine.width() - (pillSize.isValid() ? pillSize.width() + 8 : 0));
    const QString reference = referenceMetrics.elidedText(order.reference, Qt::ElideRight, referenceRoom);
    const int referenceWidth = referenceMetrics.horizontalAdvance(reference);
    const QRect referenceRect(firstLine.left(), firstLine.top(), referenceRoom, firstLine.height());
    // Placed after the reference's real width, not after the room it was given, so it follows a
    // short reference closely: one of 100 px puts the pill 108 px from the line's start.
    const QRect pillRect = pillSize.isValid() ? QRect(QPoint(firstLine.left() + referenceWidth + 8,
                                                             firstLine.center().y() - pillSize.height() / 2),
                                                      pillSize)
                                              : QRect();
    const QString subtitle = lineMetrics.elidedText(order.subtitle(), Qt::ElideRight, secondLine.width());
    const QRect moneyRect(right.left(), firstLine.top(), right.width(), firstLine.height());
    const QRect timeRect(right.left(), secondLine.top(), right.width(), secondLine.height());

    if (bones) {
      const auto align = Qt::AlignLeft | Qt::AlignVCenter;
      *bones << skeleton::boneForLine(QFontMetricsF(_reference), reference, referenceRect, align);
      // The pill is one solid bar of its full size, while the texts get bars measured from their
      // words.
      if (pillRect.isValid()) *bones << QRectF(pillRect);
      *bones << skeleton::boneForLine(QFontMetricsF(_line), subtitle, secondLine, align);
      *bones << skeleton::boneForLine(QFontMetricsF(_money), money, moneyRect, Qt::AlignRight | Qt::AlignVCenter);
      if (!time.isEmpty()) {
        *bones << skeleton::boneForLine(QFontMetricsF(_line), time, timeRect, Qt::AlignRight | Qt::AlignVCenter);
      }
      return;
    }
    painter.setFont(_reference);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    painter.drawText(referenceRect, Qt::AlignLeft | Qt::AlignVCenter, reference);
    if (pillRect.isValid()) {
      // The tone is looked up from the trimmed status itself, not from the formatted label that is
      // painted.
      const StatusTone tone = StatusPalette::fromLabel(status);
      StatusPill::paintPill(painter, pillRect, pillText, StatusPalette::foreground(tone),
                            StatusPalette::background(tone), std::nullopt, _pill, padding);
    }
    painter.setFont(_line);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    painter.drawText(secondLine, Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    if (!time.isEmpty()) painter.drawText(timeRect, Qt::AlignRight | Qt::AlignVCenter, time);
    painter.setFont(_money);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    painter.drawText(moneyRect, Qt::AlignRight | Qt::AlignVCenter, money);
  }

 private:
  DashboardTodayOrdersBody* _body;
  QFont _reference;
  QFont _line;
  QFont _money;
  QFont _pill;
};

}  // namespace

DashboardTodayOrdersBody::DashboardTodayOrdersBody(std::optional<QString> date, QWidget* parent)
    : DashboardPanelBody(new DashboardTodayOrdersController(date),
                         {QStringLiteral("today_orders"), 8,
                          date ? QStringLiteral("No sales on this day.") : QStringLiteral("No sales today yet.")},
                         parent) {
  // Set before the delegate is installed, because painting a row goes through `orderAt` and so
  // through `_orders`. The cast matches the controller passed to the base above.
  _orders = static_cast<DashboardTodayOrdersController*>(controller());
  finishSetup(new OrderRowDelegate(this, shimmer()));
}

const std::optional<QString>& DashboardTodayOrdersBody::date() const { return _orders->date(); }

// Gives the skeleton texts of a likely length to measure. `createdAt` is left unset, so a skeleton
// row has no bar for the time.
DashboardTodayOrder DashboardTodayOrdersBody::sampleOrder() {
  DashboardTodayOrder sample;
  sample.reference = QStringLiteral("TXN0000000000");
  sample.customerName = QStringLiteral("Customer name");
  sample.status = QStringLiteral("Paid");
  sample.paymentMethod = QStringLiteral("Cash");
  sample.itemsCount = 0;
  sample.total = 0;
  return sample;
}

const DashboardTodayOrder& DashboardTodayOrdersBody::orderAt(int row, bool skeleton) const {
  // Static because a reference to it is returned and must outlive the call.
  static const DashboardTodayOrder sample = sampleOrder();
  if (skeleton) return sample;
  // Needs a response and a `row` below `loadedRowCount()`, which is 0 as long as there is no
  // response.
  return _orders->response()->orders.at(size_t(row));
}

int DashboardTodayOrdersBody::loadedRowCount() const {
  return _orders->response() ? int(_orders->response()->orders.size()) : 0;
}

QString DashboardTodayOrdersBody::summaryCount() const {
  // Takes the total given in the response instead of counting the orders listed in it.
  return dashboard::transactionsText(_orders->response() ? _orders->response()->totalCount : 0);
}

double DashboardTodayOrdersBody::summaryAmount() const {
  return _orders->response() ? _orders->response()->totalAmount : 0;
}

QCoro::Task<void> DashboardTodayOrdersPanel::show(QWidget* context, std::optional<QString> date, QString title) {
  // Not a coroutine itself: the frame's task is handed back as it is.
  DashboardPanelFrame frame{std::move(title), std::nullopt, AppIcon::receiptLong, kSheetSize};
  // The callback owns its copy of the date, so it can still make the body after `show` has
  // returned.
  return showDashboardPanel(context, std::move(frame), [date = std::move(date)] { return new DashboardTodayOrdersBody(date); });
}

QString DashboardTodayOrdersBody::rowText(int row) const {
  const DashboardTodayOrder& order = orderAt(row, false);
  QStringList parts{order.reference};
  // An order without a status or subtitle adds nothing for it, so the spoken text has no empty
  // parts.
  if (!order.status.trimmed().isEmpty()) parts << StatusPalette::formatLabel(order.status.trimmed());
  if (!order.subtitle().isEmpty()) parts << order.subtitle();
  parts << FormatHelper::currency(order.total);
  if (const QString time = dashboard::orderTimeText(order.createdAt); !time.isEmpty()) parts << time;
  return parts.join(QStringLiteral(", "));
}

}  // namespace tavoro
