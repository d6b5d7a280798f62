/*
 * Lists the orders awaiting payment and opens an order's page from its row. The body reads the
 * controller's response, and the delegate paints two lines per order, with the age worked out from
 * the clock at each call instead of being stored. Opening a row first takes what it needs from the
 * order, then closes the panel and starts the navigation as a detached task. The summary's money
 * is added up from the orders that arrived, and gives way to a "showing" text when there is one.
 */
#include "screens/admin/dashboard/widgets/dashboard_unpaid_orders_panel.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/app_clock.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/overlay_route.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QPainter>

namespace tavoro {

namespace dashboard {
// Expects an order with an id; openRow returns early for one without.
QString unpaidOrderLocation(const DashboardUnpaidOrder& order) {
  return posSubPath(QStringLiteral("/pos/orders"), order.id, {{QStringLiteral("reference"), order.reference}});
}
}  // namespace dashboard

namespace {

constexpr int kUnpaidRowHeight = 64;

// Two text lines at the left, with money over age at the right. The right column is sized for each
// row on its own, not shared between rows.
class UnpaidOrderRowDelegate : public DashboardPanelRowDelegate {
 public:
  UnpaidOrderRowDelegate(DashboardUnpaidOrdersBody* body, SkeletonShimmer* shimmer)
      : DashboardPanelRowDelegate(kUnpaidRowHeight, shimmer),
        _body(body),
        _reference(kitFont(14, QFont::DemiBold)),
        _line(kitFont(12, QFont::Normal)),
        _overdue(kitFont(12, QFont::DemiBold)),
        _money(kitFont(14, QFont::Bold)) {}

 protected:
  // With `bones` set, the sample order goes through the same layout and only rectangles are
  // recorded.
  void paintRow(QPainter& painter, const QRect& rect, int row, QList<QRectF>* bones) const override {
    const DashboardUnpaidOrder& order = _body->orderAt(row, bones != nullptr);
    const std::optional<dashboard::UnpaidOrderAge> age = _body->ageAt(row, bones != nullptr);
    // Chosen before anything is measured, so an overdue age gets the width of the semi-bold font
    // it is drawn in.
    const QFont& ageFont = age && age->overdue ? _overdue : _line;

    const QRect inner = rect.adjusted(16, 10, -16, -10);
    const QFontMetrics referenceMetrics(_reference), lineMetrics(_line), ageMetrics(ageFont), moneyMetrics(_money);
    const QString money = FormatHelper::currency(order.total);
    // The wider of money and age sets the column; without an age only the money counts. With money
    // 58, age 74 and an inner width of 368, the left column gets 368 - 74 - 12 = 282.
    const int rightWidth =
        std::max(moneyMetrics.horizontalAdvance(money), age ? ageMetrics.horizontalAdvance(age->text) : 0);
    const QRect right(inner.right() - rightWidth + 1, inner.top(), rightWidth, inner.height());
    const QRect left(inner.left(), inner.top(), std::max(0, inner.width() - rightWidth - 12), inner.height());
    const QRect firstLine(left.left(), left.top(), left.width(), referenceMetrics.height() + 2);
    // bottom() is the last pixel of the first line, so + 5 leaves a gap of 4 px.
    const QRect secondLine(left.left(), firstLine.bottom() + 5, left.width(), lineMetrics.height());
    // Money and age take the top and height of the left lines, so vertical centring puts them
    // level with the reference and the customer line.
    const QRect moneyRect(right.left(), firstLine.top(), right.width(), firstLine.height());
    const QRect ageRect(right.left(), secondLine.top(), right.width(), secondLine.height());

    // Only the left texts are elided; money and age keep their full width, and a narrow row takes
    // the space from the left.
    const QString reference = referenceMetrics.elidedText(order.reference, Qt::ElideRight, firstLine.width());
    const QString line = lineMetrics.elidedText(dashboard::unpaidOrderLine(order.customerName, order.itemsCount),
                                                Qt::ElideRight, secondLine.width());
    const auto leftAlign = Qt::AlignLeft | Qt::AlignVCenter;
    const auto rightAlign = Qt::AlignRight | Qt::AlignVCenter;
    if (bones) {
      *bones << skeleton::boneForLine(QFontMetricsF(_reference), reference, firstLine, leftAlign);
      *bones << skeleton::boneForLine(QFontMetricsF(_line), line, secondLine, leftAlign);
      *bones << skeleton::boneForLine(QFontMetricsF(_money), money, moneyRect, rightAlign);
      // An order without an age gets no bone and, further down, no text; the rest of the row stays
      // where it is.
      if (age) *bones << skeleton::boneForLine(QFontMetricsF(ageFont), age->text, ageRect, rightAlign);
      return;
    }
    painter.setFont(_reference);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    painter.drawText(firstLine, leftAlign, reference);
    painter.setFont(_line);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    painter.drawText(secondLine, leftAlign, line);
    painter.setFont(_money);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    painter.drawText(moneyRect, rightAlign, money);
    if (age) {
      painter.setFont(ageFont);
      painter.setPen(age->overdue ? StatusPalette::foreground(StatusTone::danger)
                                  : ColorsConfig::dynamicTextSecondary());
      painter.drawText(ageRect, rightAlign, age->text);
    }
  }

 private:
  DashboardUnpaidOrdersBody* _body;
  QFont _reference;
  QFont _line;
  QFont _overdue;
  QFont _money;
};

}  // namespace

DashboardUnpaidOrdersBody::DashboardUnpaidOrdersBody(QWidget* parent)
    : DashboardPanelBody(new DashboardUnpaidOrdersController(),
                         {QStringLiteral("unpaid_orders"), 8, QStringLiteral("Nothing is awaiting payment.")}, parent) {
  // The cast relies on the controller created for the base in the initialiser above.
  _unpaid = static_cast<DashboardUnpaidOrdersController*>(controller());
  _sample.reference = QStringLiteral("TXN0000000000");
  _sample.customerName = QStringLiteral("Customer name");
  _sample.itemsCount = 0;
  _sample.total = 0;
  // A creation time gives the sample an age, so the skeleton has a bone for it too.
  _sample.createdAt = AppClock::now().toLocalTime();
  // Follows the sample and _unpaid, because orderAt reads one or the other for each row.
  finishSetup(new UnpaidOrderRowDelegate(this, shimmer()));
}

// A loaded row needs a response and a row below loadedRowCount(); neither is checked here.
const DashboardUnpaidOrder& DashboardUnpaidOrdersBody::orderAt(int row, bool skeleton) const {
  if (skeleton) return _sample;
  return _unpaid->response()->orders.at(size_t(row));
}

// A time that is present but invalid counts as missing. The clock is read at each call, so the age
// moves on between two paints.
std::optional<dashboard::UnpaidOrderAge> DashboardUnpaidOrdersBody::ageAt(int row, bool skeleton) const {
  const DashboardUnpaidOrder& order = orderAt(row, skeleton);
  if (!order.createdAt || !order.createdAt->isValid()) return std::nullopt;
  return dashboard::unpaidOrderAge(*order.createdAt, AppClock::now());
}

int DashboardUnpaidOrdersBody::loadedRowCount() const {
  return _unpaid->response() ? int(_unpaid->response()->orders.size()) : 0;
}

// An order without an id has no page to open.
bool DashboardUnpaidOrdersBody::isDrillRow(int row) const { return !orderAt(row, false).id.isEmpty(); }

void DashboardUnpaidOrdersBody::openRow(int row) {
  const DashboardUnpaidOrder& order = orderAt(row, false);
  if (order.id.isEmpty()) return;
  // Built before the panel closes: `order` refers to data held through the body's controller, and
  // the body goes with the panel.
  const QString location = dashboard::unpaidOrderLocation(order);
  // The QPointer turns null if closing destroys the window, so no dangling pointer is passed on.
  const QPointer<QWidget> context(window());
  // The panel closes first (the body goes with it); the order's page opens without waiting.
  closeRouteOf(this);
  // Detached, not awaited, so no step of this method has to run after the body is gone.
  runDetached(pushPos(context.data(), location), QStringLiteral("opening an unpaid order"));
}

QString DashboardUnpaidOrdersBody::summaryCount() const {
  return dashboard::unpaidOrdersSummaryText(_unpaid->response() ? _unpaid->response()->totalCount : 0);
}

// Adds up the orders that arrived, while summaryCount uses the response's total; with fewer orders
// than that total the sum covers just a part.
double DashboardUnpaidOrdersBody::summaryAmount() const {
  double sum = 0;
  if (_unpaid->response()) {
    for (const DashboardUnpaidOrder& order : _unpaid->response()->orders) sum += order.total;
  }
  return sum;
}

DashboardPanelBody::SummaryText DashboardUnpaidOrdersBody::summaryLeft() const {
  return {summaryCount(), QFont::DemiBold, &ColorsConfig::dynamicTextPrimary};
}

DashboardPanelBody::SummaryText DashboardUnpaidOrdersBody::summaryRight() const {
  const qint64 total = _unpaid->response() ? _unpaid->response()->totalCount : 0;
  // With a total of 120 and 50 orders loaded, the right side tells how many are shown, so a sum
  // over 50 orders doesn't stand beside a count of 120.
  if (const auto showing = dashboard::showingText(total, loadedRowCount())) {
    return {*showing, QFont::Medium, &ColorsConfig::dynamicTextSecondary};
  }
  // All orders are here, so the base's money text is used.
  return DashboardPanelBody::summaryRight();
}

QCoro::Task<void> DashboardUnpaidOrdersPanel::show(QWidget* context) {
  DashboardPanelFrame frame{dashboard::_unpaidOrdersLabel(), std::nullopt, AppIcon::receiptLong, kSheetSize};
  return showDashboardPanel(context, std::move(frame), [] { return new DashboardUnpaidOrdersBody(); });
}

QString DashboardUnpaidOrdersBody::rowText(int row) const {
  const DashboardUnpaidOrder& order = orderAt(row, false);
  QStringList parts{order.reference, dashboard::unpaidOrderLine(order.customerName, order.itemsCount),
                    FormatHelper::currency(order.total)};
  // The age is the optional last part: an order without one gives three parts instead of four.
  if (const std::optional<dashboard::UnpaidOrderAge> age = ageAt(row, false)) parts << age->text;
  return parts.join(QStringLiteral(", "));
}

}  // namespace tavoro
