/*
 * Builds the small lists inside the dashboard's cards: payment methods with share bars, top
 * products with rank badges, and pre-orders that open on a tap. Each list creates its rows in its
 * constructor from the data passed in, so new data needs a new list. Text labels come from
 * `textLine()`, which keeps their colour in step with the theme, while discs and bars read theme
 * colours as they paint. A tapped order goes through a detached coroutine to the router.
 */
#include "screens/admin/dashboard/widgets/dashboard_lists.h"

#include "app/config/colors_config.h"
#include "app/helpers/detached_task.h"
#include "app/router/app_router.h"
#include "screens/admin/dashboard/dashboard_rules.h"
#include "screens/admin/dashboard/widgets/dashboard_cards.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/readable_fill.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace tavoro {

namespace {

using ColorOf = QColor (*)();

// `color` is a function rather than a colour, so that the theme callback can ask for the new
// value. The label is passed along with that callback, which uses it directly. An empty `name`
// leaves the object name unset. The family comes from the application font as it is now; only size
// and weight are set here.
DashboardText* textLine(const QString& text, int pixelSize, QFont::Weight weight, ColorOf color, QWidget* parent,
                        const QString& name = {}) {
  auto* label = new DashboardText(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  QFont font = QApplication::font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  label->setTextColor(color());
  kit::onThemeChange(label, [label, color] { label->setTextColor(color()); });
  return label;
}

// A filled circle: the payment method's dot, or the top product's rank badge with its number.
class Disc : public QWidget {
 public:
  Disc(int size, QColor color, QString text, QWidget* parent)
      : QWidget(parent), _color(std::move(color)), _text(std::move(text)) {
    // Fixed, so a layout can't stretch the circle into an ellipse.
    setFixedSize(size, size);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Resolved at each paint instead of in the constructor, so a disc without a colour of its own
    // takes the new primary colour on the next repaint.
    const QColor fill = _color.isValid() ? _color : ColorsConfig::dynamicPrimary();
    // Under its white number the disc takes the shade that the number reads on (4.5:1).
    painter.setBrush(_text.isEmpty() ? fill : kit::fillUnder(fill));
    painter.drawEllipse(QRectF(rect()));
    // A plain dot ends here; only a badge has a number to draw.
    if (_text.isEmpty()) return;
    QFont font = QApplication::font();
    font.setPixelSize(11);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, _text);
  }

 private:
  QColor _color;  // invalid: the primary colour of the current theme
  QString _text;
};

// Shared margins and spacing for the lists. It installs the layout on `list`, and a widget takes
// only one, so call it once per widget and not after another layout was set.
QVBoxLayout* listColumn(QWidget* list) {
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(12);
  return column;
}

// The parameters are taken by value because a coroutine may outlive its caller's variables. The
// QPointer turns null if the list is destroyed first, and then nothing is opened.
QCoro::Task<void> openOrder(QPointer<QWidget> context, QString location) {
  if (!context) co_return;
  co_await pushPos(context.data(), location);
}

}  // namespace

// `fill` is a share of the width from 0 to 1 and is used as given, so callers convert percentages
// beforehand.
DashboardShareBar::DashboardShareBar(double fill, QColor color, QWidget* parent)
    : QWidget(parent), _fill(fill), _color(std::move(color)) {
  setObjectName(QStringLiteral("dashboard_share_bar"));
  setFixedHeight(6);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DashboardShareBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF track(rect());
  // Half the height gives fully round ends: 3 for the fixed height of 6.
  const qreal radius = track.height() / 2;
  painter.setBrush(ColorsConfig::dynamicBorder());
  painter.drawRoundedRect(track, radius, radius);
  // Leaves the bare track for a share of zero or less.
  if (_fill <= 0) return;
  painter.setBrush(_color);
  // Drawn over the track from its left edge: a fill of 0.25 on a track 200 wide covers 50. The
  // track's colour follows the theme, the fill's colour stays as constructed.
  painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * _fill, track.height()), radius, radius);
}

DashboardPaymentMethodRow::DashboardPaymentMethodRow(const QString& name, double total, double percentage,
                                                     QColor color, QWidget* parent)
    : QWidget(parent), _name(name) {
  setObjectName(QStringLiteral("dashboard_payment_method_row"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* head = new QHBoxLayout();
  head->setSpacing(8);
  // The dot and the bar below get the same colour, which ties the name to its share.
  head->addWidget(new Disc(10, color, {}, this), 0, Qt::AlignVCenter);
  // The stretch of 1 makes the name take or give up width, so the total at the right keeps its
  // own.
  head->addWidget(textLine(name, 13, QFont::Medium, &ColorsConfig::dynamicTextPrimary, this), 1);
  _total = textLine(FormatHelper::currency(total), 13, QFont::Bold, &ColorsConfig::dynamicTextPrimary, this,
                    QStringLiteral("dashboard_payment_method_total"));
  head->addWidget(_total);
  column->addLayout(head);
  _bar = new DashboardShareBar(dashboard::paymentMethodBarFill(percentage), color, this);
  column->addWidget(_bar);
  _percent = textLine(dashboard::paymentMethodPercentText(percentage), 11, QFont::Normal,
                      &ColorsConfig::dynamicTextSecondary, this, QStringLiteral("dashboard_payment_method_percent"));
  column->addWidget(_percent);
}

// The cast is unchecked and relies on `_total` having been made by `textLine()`; the same holds
// for `_percent` below.
QString DashboardPaymentMethodRow::totalText() const { return static_cast<ElidedLabel*>(_total)->text(); }
QString DashboardPaymentMethodRow::percentText() const { return static_cast<ElidedLabel*>(_percent)->text(); }

// Both constructors reduce their own data type to `Line`, so that `build()` exists once for the
// admin's and the cashier's methods. The filter for visible methods runs first, so hidden ones
// never reach the rows or the colours.
DashboardPaymentMethodList::DashboardPaymentMethodList(const std::vector<DashboardPaymentMethod>& methods,
                                                       double total, QWidget* parent)
    : QWidget(parent) {
  QList<Line> lines;
  for (const DashboardPaymentMethod& method : dashboard::_visibleDashboardPaymentMethods(methods))
    lines.append({method.paymentMethod, method.total, method.percentage});
  build(lines, total);
}

DashboardPaymentMethodList::DashboardPaymentMethodList(const std::vector<CashierDashboardPaymentMethod>& methods,
                                                       double total, QWidget* parent)
    : QWidget(parent) {
  QList<Line> lines;
  for (const CashierDashboardPaymentMethod& method : dashboard::_visibleCashierPaymentMethods(methods))
    lines.append({method.paymentMethod, method.total, method.percentage});
  build(lines, total);
}

// Runs once per list, as it installs the layout and appends to `_rows`.
void DashboardPaymentMethodList::build(const QList<Line>& lines, double total) {
  setObjectName(QStringLiteral("dashboard_payment_method_list"));
  QVBoxLayout* column = listColumn(this);
  for (int i = 0; i < lines.size(); ++i) {
    // The colour follows the position among the visible methods, not the method itself: if the
    // second of four is filtered out, the other three get colours 0, 1 and 2.
    auto* row = new DashboardPaymentMethodRow(lines[i].name, lines[i].total, lines[i].percentage,
                                              dashboard::paymentMethodColor(i), this);
    _rows.append(row);
    column->addWidget(row);
  }
  // With no text for the total there is no label either, and `totalText()` then returns an empty
  // string.
  if (const std::optional<QString> line = dashboard::paymentTotalText(total)) {
    auto* label = textLine(*line, 13, QFont::Bold, &ColorsConfig::dynamicTextPrimary, this,
                           QStringLiteral("dashboard_payment_total"));
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _totalLine = label;
    column->addWidget(label);
  }
}

QString DashboardPaymentMethodList::totalText() const {
  return _totalLine ? static_cast<ElidedLabel*>(_totalLine)->text() : QString();
}

DashboardTopProductsPreviewList::DashboardTopProductsPreviewList(const std::vector<DashboardTopProductRowData>& rows,
                                                                 QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("dashboard_top_products_preview"));
  QVBoxLayout* column = listColumn(this);
  for (const DashboardTopProductRowData& data : rows) {
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("dashboard_top_product_row"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    // The invalid colour makes the badge use the theme's primary colour. The count is raised
    // before it is read, so from 0 the first badge shows 1, and afterwards `_rowCount` equals the
    // number of rows.
    line->addWidget(new Disc(24, QColor(), QString::number(++_rowCount), row), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(textLine(data.name, 13, QFont::DemiBold, &ColorsConfig::dynamicTextPrimary, row));
    // Sold and revenue arrive as finished texts, so unlike the other lists nothing is formatted
    // here.
    texts->addWidget(textLine(data.sold, 11, QFont::Normal, &ColorsConfig::dynamicTextSecondary, row));
    line->addLayout(texts, 1);
    line->addWidget(textLine(data.revenue, 13, QFont::Bold, &ColorsConfig::dynamicTextPrimary, row));
    column->addWidget(row);
  }
}

DashboardPreOrdersList::DashboardPreOrdersList(const std::vector<DashboardPreOrder>& orders,
                                               const QString& emptyMessage, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("dashboard_pre_orders_list"));
  // The empty state gets a layout without margins and returns before `listColumn()`, which would
  // install a second layout. `_rows` stays empty.
  if (orders.empty()) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new DashboardEmptyState(emptyMessage, this));
    return;
  }
  QVBoxLayout* column = listColumn(this);
  for (const DashboardPreOrder& order : orders) {
    // Made without a parent, since it is handed to the tappable row below.
    auto* content = new QWidget();
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(textLine(order.reference, 13, QFont::DemiBold, &ColorsConfig::dynamicTextPrimary, content,
                              QStringLiteral("dashboard_order_reference")));
    texts->addWidget(textLine(dashboard::orderCustomerText(order.customerName), 11, QFont::Normal,
                              &ColorsConfig::dynamicTextSecondary, content, QStringLiteral("dashboard_order_customer")));
    texts->addWidget(textLine(dashboard::orderItemsText(order.itemsCount), 11, QFont::Normal,
                              &ColorsConfig::dynamicTextSecondary, content, QStringLiteral("dashboard_order_items")));
    line->addLayout(texts, 1);
    line->addWidget(textLine(FormatHelper::currency(order.total), 13, QFont::Bold, &ColorsConfig::dynamicTextPrimary,
                             content, QStringLiteral("dashboard_order_total")));
    // Stays empty for an order without an id, which has no page to open; the row is still shown.
    std::function<void()> open;
    if (!order.id.isEmpty()) {
      // Worked out now and captured by value, because `order` refers to the caller's vector, which
      // may be gone by the time of the tap.
      const QString location = dashboard::orderLocation(order);
      open = [this, location] {
        // The tap handler can't await, so the navigation runs detached. The list itself serves as
        // the context, guarded by the QPointer.
        runDetached(openOrder(QPointer<QWidget>(this), location), QStringLiteral("opening an order"));
      };
    }
    auto* row = new DashboardTappableRow(content, std::move(open), this);
    _rows.append(row);
    column->addWidget(row);
  }
}

namespace dashboard {

// The id chooses the order and the reference travels along as a named parameter. The id should not
// be empty; the list checks that before calling.
QString orderLocation(const DashboardPreOrder& order) {
  return posSubPath(QStringLiteral("/pos/orders"), order.id, {{QStringLiteral("reference"), order.reference}});
}

}  // namespace dashboard

}  // namespace tavoro
