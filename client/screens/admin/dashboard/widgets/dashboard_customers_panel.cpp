/*
 * Draws and describes the customers of one month inside the shared dashboard panel. `show()` gives
 * the panel a factory for the body, and the body creates the controller that holds the answer.
 * Counts, basis, summary texts and spoken row text are read from that controller's response when
 * asked for, so nothing is copied here. The row delegate holds a pointer back to the body and gets
 * its customer through `customerAt()`. The same layout code serves real rows and the skeleton,
 * which is laid out from a fixed sample customer.
 */
#include "screens/admin/dashboard/widgets/dashboard_customers_panel.h"

#include "app/config/colors_config.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/elided_label.h"
#include "widgets/shared/skeleton_placeholder.h"

#include <QPainter>

namespace tavoro {

namespace {

// Row height in pixels. `paintRow()` takes 8 off at the top and the bottom, so 60 remain for the
// text block; a larger font or gap has to fit in that.
constexpr int kCustomerRowHeight = 76;
constexpr int kCustomerLineGap = 3;

class CustomerRowDelegate : public DashboardPanelRowDelegate {
 public:
  // The fonts are made once here, because `paintRow()` runs for every painted row.
  CustomerRowDelegate(DashboardCustomersBody* body, SkeletonShimmer* shimmer)
      : DashboardPanelRowDelegate(kCustomerRowHeight, shimmer),
        _body(body),
        _name(kitFont(14, QFont::DemiBold)),
        _line(kitFont(12, QFont::Normal)),
        _money(kitFont(14, QFont::Bold)) {}

 protected:
  void paintRow(QPainter& painter, const QRect& rect, int row, QList<QRectF>* bones) const override {
    // A non-null `bones` means the caller wants the placeholder shapes instead of a painted row.
    // It also switches the customer and the basis to the sample values.
    const bool skeleton = bones != nullptr;
    const DashboardMonthCustomer& customer = _body->customerAt(row, skeleton);
    const QRect inner = rect.adjusted(16, 8, -16, -8);
    const QFontMetrics nameMetrics(_name), lineMetrics(_line), moneyMetrics(_money);
    const QString money = FormatHelper::currency(customer.totalSpent);
    const std::optional<QString> date = dashboard::customerDateText(customer.createdAt, _body->isPurchased(skeleton));
    // The right column is as wide as the wider of money and date, and the left column gets the
    // rest less a gap of 12. In a row 360 wide, `inner` is 328; with money 90 wide and a shorter
    // date, the left column is 226.
    const int rightWidth =
        std::max(moneyMetrics.horizontalAdvance(money), date ? lineMetrics.horizontalAdvance(*date) : 0);
    // `QRect::right()` is left + width - 1, so the + 1 makes the column end exactly on the inner
    // edge.
    const QRect right(inner.right() - rightWidth + 1, inner.top(), rightWidth, inner.height());
    // Clamped at 0, since a narrow row with a long amount would otherwise give a negative width to
    // the rectangles and the eliding.
    const int leftWidth = std::max(0, inner.width() - rightWidth - 12);

    // The name, the contact when there is one and the orders, centred as one block.
    const std::optional<QString> contact = customer.contact();
    const int nameHeight = nameMetrics.height() + 2;
    const int lineHeight = lineMetrics.height();
    // With a name height of 19 and a line height of 15, the block is 19 + 18 + 18 = 55 with a
    // contact and 37 without. In the 60 available it then starts 2 or 11 below the inner top.
    const int blockHeight = nameHeight + (contact ? kCustomerLineGap + lineHeight : 0) + kCustomerLineGap + lineHeight;
    // A block taller than the row starts at the inner top instead of above it.
    const int top = inner.top() + std::max(0, (inner.height() - blockHeight) / 2);
    const QRect nameRect(inner.left(), top, leftWidth, nameHeight);
    // Without a contact this rectangle has height 0 and is not used: the orders line is then
    // placed from the name's bottom. `bottom()` is the last pixel inside, hence the + 1 before
    // each gap.
    const QRect contactRect(inner.left(), nameRect.bottom() + 1 + kCustomerLineGap, leftWidth, contact ? lineHeight : 0);
    const QRect ordersRect(inner.left(), (contact ? contactRect.bottom() : nameRect.bottom()) + 1 + kCustomerLineGap, leftWidth,
                           lineHeight);
    const QRect moneyRect(right.left(), nameRect.top(), right.width(), nameRect.height());
    // The date shares the height of the second line on the left, which is the contact or, without
    // one, the orders.
    const QRect dateRect(right.left(), nameRect.bottom() + 1 + kCustomerLineGap, right.width(), lineHeight);

    // Texts are elided before the branch below, so a bone is measured from the same string that
    // would be drawn.
    const QString name =
        nameMetrics.elidedText(dashboard::customerNameText(customer.name), Qt::ElideRight, nameRect.width());
    const QString contactText = contact ? lineMetrics.elidedText(*contact, Qt::ElideRight, contactRect.width()) : QString();
    const QString orders =
        lineMetrics.elidedText(dashboard::customerOrdersText(customer.ordersCount), Qt::ElideRight, ordersRect.width());

    const auto leftAlign = Qt::AlignLeft | Qt::AlignVCenter;
    const auto rightAlign = Qt::AlignRight | Qt::AlignVCenter;
    // Each bone uses the font, rectangle and alignment of its `drawText()` call further down.
    // Change them together, or the skeleton will jump when the real rows replace it.
    if (bones) {
      *bones << skeleton::boneForLine(QFontMetricsF(_name), name, nameRect, leftAlign);
      if (contact) *bones << skeleton::boneForLine(QFontMetricsF(_line), contactText, contactRect, leftAlign);
      *bones << skeleton::boneForLine(QFontMetricsF(_line), orders, ordersRect, leftAlign);
      *bones << skeleton::boneForLine(QFontMetricsF(_money), money, moneyRect, rightAlign);
      if (date) *bones << skeleton::boneForLine(QFontMetricsF(_line), *date, dateRect, rightAlign);
      return;
    }
    painter.setFont(_name);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    painter.drawText(nameRect, leftAlign, name);
    painter.setFont(_line);
    painter.setPen(ColorsConfig::dynamicTextSecondary());
    if (contact) painter.drawText(contactRect, leftAlign, contactText);
    painter.drawText(ordersRect, leftAlign, orders);
    if (date) painter.drawText(dateRect, rightAlign, *date);
    painter.setFont(_money);
    painter.setPen(ColorsConfig::dynamicTextPrimary());
    painter.drawText(moneyRect, rightAlign, money);
  }

 private:
  DashboardCustomersBody* _body;
  QFont _name;
  QFont _line;
  QFont _money;
};

}  // namespace

DashboardCustomersBody::DashboardCustomersBody(int year, int month, QWidget* parent)
    : DashboardPanelBody(new DashboardMonthCustomersController(year, month),
                         {QStringLiteral("month_customers"), 8, QStringLiteral("No customers this month.")}, parent) {
  // The downcast is unchecked and holds because the base was just given this very controller type.
  // `_customers` has to be set before `finishSetup()`, as the delegate and the overrides read
  // through it.
  _customers = static_cast<DashboardMonthCustomersController*>(controller());
  finishSetup(new CustomerRowDelegate(this, shimmer()));
}

int DashboardCustomersBody::year() const { return _customers->year(); }
int DashboardCustomersBody::month() const { return _customers->month(); }

// The texts only give the bones their widths; `paintRow()` returns before drawing any of them.
// `createdAt` keeps its default.
DashboardMonthCustomer DashboardCustomersBody::sampleCustomer() {
  DashboardMonthCustomer sample;
  sample.id = QStringLiteral("0");
  sample.name = QStringLiteral("Customer name");
  sample.phone = QStringLiteral("0900 000 0000");
  sample.ordersCount = 0;
  sample.totalSpent = 0;
  return sample;
}

// The sample is built once and shared, so a reference can be returned in both cases. For a real
// row the response must have arrived and `row` must be below `loadedRowCount()`. The reference
// points into the response, so don't keep it across a reload.
const DashboardMonthCustomer& DashboardCustomersBody::customerAt(int row, bool skeleton) const {
  static const DashboardMonthCustomer sample = sampleCustomer();
  if (skeleton) return sample;
  return _customers->response()->customers.at(size_t(row));
}

// Without an answer the basis counts as not purchased, except under the skeleton, which never
// looks at the response.
bool DashboardCustomersBody::isPurchased(bool skeleton) const {
  if (skeleton) return true;
  return _customers->response() && _customers->response()->isPurchased();
}

// The customers that arrived, which can be fewer than the response's `totalCount`. It is 0 until
// there is a response.
int DashboardCustomersBody::loadedRowCount() const {
  return _customers->response() ? int(_customers->response()->customers.size()) : 0;
}

QString DashboardCustomersBody::summaryCount() const {
  const auto& response = _customers->response();
  return dashboard::customersSummaryText(response ? response->totalCount : 0, response && response->isPurchased());
}

double DashboardCustomersBody::summaryAmount() const { return 0; }

DashboardPanelBody::SummaryText DashboardCustomersBody::summaryLeft() const {
  // The colour is passed as a function, not a value, so that it can be read again under another
  // theme.
  return {summaryCount(), QFont::DemiBold, &ColorsConfig::dynamicTextPrimary};
}

DashboardPanelBody::SummaryText DashboardCustomersBody::summaryRight() const {
  const qint64 total = _customers->response() ? _customers->response()->totalCount : 0;
  return {dashboard::showingText(total, loadedRowCount()).value_or(QString()), QFont::Normal,
          &ColorsConfig::dynamicTextSecondary};
}

// Not a coroutine itself: it passes on the panel's task. The factory captures year and month by
// value, so it doesn't depend on this call's variables.
QCoro::Task<void> DashboardCustomersPanel::show(QWidget* context, int year, int month) {
  DashboardPanelFrame frame{QStringLiteral("Customers"), std::nullopt, AppIcon::groups, kSheetSize};
  return showDashboardPanel(context, std::move(frame), [year, month] { return new DashboardCustomersBody(year, month); });
}

// Follows the painted content but with unelided texts, for real rows only. A missing contact or
// date is left out of the list, so no empty part appears between commas: with neither, three parts
// are joined by two separators.
QString DashboardCustomersBody::rowText(int row) const {
  const DashboardMonthCustomer& customer = customerAt(row, false);
  QStringList parts{dashboard::customerNameText(customer.name)};
  if (const std::optional<QString> contact = customer.contact()) parts << *contact;
  parts << dashboard::customerOrdersText(customer.ordersCount) << FormatHelper::currency(customer.totalSpent);
  if (const std::optional<QString> date = dashboard::customerDateText(customer.createdAt, isPurchased(false))) parts << *date;
  return parts.join(QStringLiteral(", "));
}

}  // namespace tavoro
