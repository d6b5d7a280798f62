/*
 * Shows an order as a scrolling column of cards for its details, items and totals, with the
 * offered action buttons below. The order comes either from the controller or from a fixed sample,
 * and rebuild() makes the whole content anew from it, so a change appears only after the next
 * rebuild. Edits and button presses do not alter the view directly: a customer change goes to the
 * controller, and an action goes out by its key through the callback. The helpers at the top give
 * the rows a common layout and naming.
 */
#include "screens/admin/orders/order_details/widgets/order_details_compact_view.h"

#include "screens/admin/order_page/order_action_rules.h"
#include "screens/admin/order_page/order_action_buttons.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "app/helpers/detached_task.h"
#include "screens/admin/orders/order_details/order_details_controller.h"
#include "screens/admin/orders/order_details/order_details_rules.h"
#include "screens/admin/order_page/order_lines_view.h"
#include "screens/admin/orders/widgets/order_status_badge.h"
#include "shared/helpers/format_helper.h"
#include "shared/helpers/order_rules.h"
#include "widgets/shared/buttons/app_button_metrics.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/buttons/primary_button.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/edit_in_place/edit_in_place_fields.h"
#include "widgets/shared/edit_in_place/editable_detail_row.h"
#include "widgets/shared/label_factory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

// Shared by the plain rows and the editable customer row, so their values start at the same
// position.
constexpr int kOrderDetailsLabelWidth = 130;

// Absent and blank values both show as a dash, so a row never looks empty.
QString orderDetailsTrimmedOr(const std::optional<QString>& value) {
  const QString trimmed = value.value_or(QString()).trimmed();
  return trimmed.isEmpty() ? QStringLiteral("\u2014") : trimmed;
}

// "Payment Ref" becomes "order_detail_payment_ref". The name follows the label, so rewording a
// label also renames its row.
QString orderDetailsRowName(const QString& label) {
  return QStringLiteral("order_detail_") + label.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

// A label and its value, side by side.
QWidget* orderDetailsRow(const QString& label, QWidget* value) {
  auto* row = new QWidget();
  row->setObjectName(orderDetailsRowName(label));
  auto* line = new QHBoxLayout(row);
  // As an editable row lays out, so that a picker row lines up with the others.
  line->setContentsMargins(16, 10, 16, 10);
  line->setSpacing(0);
  QLabel* name = makeLabel(label, LabelStyle(13, QFont::Medium).coloured(ColorsConfig::dynamicTextSecondary()));
  name->setFixedWidth(kOrderDetailsLabelWidth);
  line->addWidget(name, 0, Qt::AlignTop);
  line->addWidget(value, 1);
  return row;
}

QWidget* orderDetailsTextRow(const QString& label, const QString& value, int size = 14, QFont::Weight weight = QFont::Normal) {
  QLabel* shown = makeLabel(value, LabelStyle(size, weight).wrapped().coloured(ColorsConfig::dynamicTextPrimary()));
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The label is included so that the value makes sense when it is read out by itself.
  shown->setAccessibleName(label + QStringLiteral(": ") + value);
  return orderDetailsRow(label, shown);
}

// The rows under one another, thin dividers between them.
QWidget* orderDetailsRows(const QList<QWidget*>& rows) {
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(0);
  for (int i = 0; i < rows.size(); ++i) {
    // A divider goes before each row but the first, so three rows get two dividers and none hangs
    // at either end.
    if (i > 0) {
      QFrame* divider = makeDividerLine(box, QString());
      auto* inset = new QHBoxLayout();
      inset->setContentsMargins(16, 0, 16, 0);
      inset->addWidget(divider);
      column->addLayout(inset);
    }
    column->addWidget(rows.at(i));
  }
  return box;
}

// Names a customer in the picker; a name of blanks counts as missing.
QString orderDetailsCustomerLabel(const Customer& customer) {
  const QString name = customer.name.value_or(QString()).trimmed();
  return name.isEmpty() ? QStringLiteral("Unnamed customer") : name;
}

// The phone number comes first and the email is the fallback; with neither there is no second
// line.
std::optional<QString> orderDetailsCustomerSubLabel(const Customer& customer) {
  const QString phone = customer.phone.value_or(QString()).trimmed();
  if (!phone.isEmpty()) return phone;
  const QString email = customer.email.value_or(QString()).trimmed();
  return email.isEmpty() ? std::nullopt : std::optional<QString>(email);
}

// A free coroutine with parameters taken by value: they live in its own frame, so the save does
// not depend on the field or its callback lasting until the request ends.
QCoro::Task<void> orderDetailsSaveCustomer(QPointer<OrderDetailsController> ctrl, Customer customer) {
  if (!ctrl) co_return;
  co_await ctrl->changeCustomer(customer.id);
}

}  // namespace

// The actions arrive as a function, not as a list, and are asked again at each rebuild, so the
// buttons follow the order's state.
OrderDetailsCompactView::OrderDetailsCompactView(OrderDetailsController* controller, Actions actions, OnAction onAction,
                                                 QWidget* parent)
    : QScrollArea(parent), _ctrl(controller), _actions(std::move(actions)), _onAction(std::move(onAction)) {
  setObjectName(QStringLiteral("order_details_compact"));
  setAccessibleName(QStringLiteral("Order details"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  rebuild();
}

// Sets no controller and no callbacks, so the customer row is read-only and no action buttons
// appear. The vertical scroll bar is off as well.
OrderDetailsCompactView::OrderDetailsCompactView(Order sample, QWidget* parent) : QScrollArea(parent), _sample(std::move(sample)) {
  setObjectName(QStringLiteral("order_details_compact_sample"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  rebuild();
}

// The sample takes precedence over the controller. The pointer refers to an order owned elsewhere,
// so use it at once and do not keep it across a change of the order.
const Order* OrderDetailsCompactView::_shownOrder() const {
  if (_sample) return &*_sample;
  return _ctrl && _ctrl->order() ? &*_ctrl->order() : nullptr;
}

void OrderDetailsCompactView::rebuild() {
  // The position is saved here and put back at the end, so that a refresh does not throw the
  // reader back to the top.
  const int scrolled = verticalScrollBar() ? verticalScrollBar()->value() : 0;
  // Points into the content about to be replaced. It is set again only when the order has items,
  // so it must be cleared first.
  _items = nullptr;
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("order_details_compact_content"));
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(12);
  // Without an order the content is just the empty column.
  if (const Order* order = _shownOrder()) {
    column->addWidget(_orderCard(*order));
    column->addWidget(_itemsCard(*order));
    column->addWidget(_totalsCard(*order));
    if (QWidget* buttons = _actionButtons()) column->addWidget(buttons);
  }
  column->addStretch(1);
  // setWidget deletes the widget it replaces at once. Taking the old content out first lets it be
  // deleted later instead, which matters when the rebuild was set off by a field or button inside
  // it that is still handling its event.
  QWidget* old = takeWidget();
  setWidget(content);
  if (old) old->deleteLater();
  _content = content;
  // The scroll bar keeps the value within its range, so shorter content ends at its last position.
  verticalScrollBar()->setValue(scrolled);
}

QWidget* OrderDetailsCompactView::_orderCard(const Order& order) {
  QList<QWidget*> rows;
  rows << orderDetailsTextRow(QStringLiteral("Reference"), orderDetailsTrimmedOr(order.reference))
       << orderDetailsTextRow(QStringLiteral("Date"), FormatHelper::dateTime(order.createdAt));
  // The customer can be changed only on a live order whose controller permits it; otherwise the
  // same value is a plain text row.
  if (_ctrl && !_sample && _ctrl->canEditCustomer()) {
    // The callbacks hold this weak pointer because a search or save may be started after the
    // controller has gone.
    QPointer<OrderDetailsController> ctrl(_ctrl);
    EditInPlaceSearchPickerFieldParams<Customer> params;
    params.valueText = kitchenCustomerDisplay(order);
    params.title = QStringLiteral("Customer");
    params.search = [ctrl](QString query) -> QCoro::Task<QList<Customer>> {
      // Not a coroutine: hands back the controller's search.
      if (!ctrl) return []() -> QCoro::Task<QList<Customer>> { co_return QList<Customer>{}; }();
      return ctrl->searchCustomers(std::move(query));
    };
    params.labelOf = &orderDetailsCustomerLabel;
    params.subLabelOf = &orderDetailsCustomerSubLabel;
    // Left unset for an order without a customer, so the picker opens with nothing selected.
    if (order.customer) params.selected = *order.customer;
    params.onSave = [ctrl](Customer customer) { return orderDetailsSaveCustomer(ctrl, std::move(customer)); };
    // Read once when the field is made, so the view has to be rebuilt when a customer change
    // starts and again when it ends.
    params.enabled = !_ctrl->isChangingCustomer();
    auto* field = new EditInPlaceSearchPickerField<Customer>(params);
    field->setObjectName(QStringLiteral("order_customer_field"));
    field->setAccessibleName(QStringLiteral("Customer: ") + params.valueText);
    auto* row = new EditableDetailRow(QStringLiteral("Customer"), field, ColorsConfig::dynamicTextSecondary(),
                                      kOrderDetailsLabelWidth);
    row->setObjectName(orderDetailsRowName(QStringLiteral("Customer")));
    rows << row;
  } else {
    rows << orderDetailsTextRow(QStringLiteral("Customer"), kitchenCustomerDisplay(order));
  }
  rows << orderDetailsTextRow(QStringLiteral("Payment"), orderDetailsTrimmedOr(order.paymentMethod));
  // Unlike the rows that show a dash, this one is left out when there is no reference.
  const QString paymentRef = order.paymentReference.value_or(QString()).trimmed();
  if (!paymentRef.isEmpty()) rows << orderDetailsTextRow(QStringLiteral("Payment Ref"), paymentRef);
  rows << orderDetailsTextRow(QStringLiteral("Cashier"), orderCashierText(order));

  SectionCardOptions options;
  options.title = QStringLiteral("Order");
  options.trailing = OrderStatusBadge::forOrder(order);
  auto* card = new SectionCard(orderDetailsRows(rows), options);
  card->setObjectName(QStringLiteral("order_details_order_card"));
  return card;
}

QWidget* OrderDetailsCompactView::_itemsCard(const Order& order) {
  // A missing list is treated like an empty one: the title reads "Items (0)" and a note takes the
  // place of the lines.
  const std::vector<OrderItem> items = order.items.value_or(std::vector<OrderItem>{});
  QWidget* body = nullptr;
  if (items.empty()) {
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->addWidget(makeLabel(QStringLiteral("No items on this order."),
                                LabelStyle(14).coloured(ColorsConfig::dynamicTextSecondary()), box,
                                QStringLiteral("order_items_empty")));
    body = box;
  } else {
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 0, 16, 0);
    // Kept in a member as well as in the layout; it stays null for an order without items.
    _items = new OrderLinesView(OrderLinesLook::storeOrder(), box);
    std::vector<OrderLine> lines;
    lines.reserve(items.size());
    for (const OrderItem& item : items)
      lines.push_back({item.fullDisplayName(), orderItemQuantityLine(item), FormatHelper::currency(item.total.value_or(0)),
                       item.isReturned});
    // The lines are copies of display text, so the view does not depend on the local item list
    // after this method returns.
    _items->setLines(std::move(lines));
    column->addWidget(_items);
    body = box;
  }
  SectionCardOptions options;
  options.title = QStringLiteral("Items (%1)").arg(items.size());
  auto* card = new SectionCard(body, options);
  card->setObjectName(QStringLiteral("order_details_items_card"));
  return card;
}

QWidget* OrderDetailsCompactView::_totalsCard(const Order& order) {
  // The emphasised form, with larger bold text and more space above and below, is used for the
  // total alone.
  auto amountRow = [](const QString& label, const QString& value, bool emphasised = false) {
    auto* row = new QWidget();
    row->setObjectName(orderDetailsRowName(label));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, emphasised ? 10 : 6, 0, emphasised ? 10 : 6);
    const int size = emphasised ? 16 : 14;
    const QFont::Weight weight = emphasised ? QFont::Bold : QFont::Normal;
    line->addWidget(makeLabel(label, LabelStyle(size, weight).coloured(emphasised ? ColorsConfig::dynamicTextPrimary()
                                                                                   : ColorsConfig::dynamicTextSecondary())));
    line->addStretch(1);
    QLabel* amount = makeLabel(value, LabelStyle(size, emphasised ? QFont::Bold : QFont::Medium)
                                          .coloured(ColorsConfig::dynamicTextPrimary()));
    amount->setAccessibleName(label + QStringLiteral(": ") + value);
    line->addWidget(amount);
    return row;
  };
  auto* box = new QWidget();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(16, 6, 16, 6);
  column->setSpacing(0);
  // Falls back to the order's amount, then to 0, when there is no sub-total. A sub-total of 0 that
  // is present is shown as 0.
  column->addWidget(amountRow(QStringLiteral("Subtotal"), FormatHelper::currency(order.subTotal.value_or(order.amount.value_or(0)))));
  // The test also protects the dereference in the row, since an absent discount counts as 0. A
  // discount of 5 is stored as a positive number and gets its minus sign here.
  if (order.discount.value_or(0) > 0)
    column->addWidget(amountRow(QStringLiteral("Discount"), QStringLiteral("-") + FormatHelper::currency(*order.discount)));
  column->addWidget(makeDividerLine(box, QString()));
  column->addWidget(amountRow(QStringLiteral("Total"), FormatHelper::currency(order.total.value_or(0)), true));
  column->addWidget(amountRow(QStringLiteral("Amount Paid"), FormatHelper::currency(order.paymentReceived.value_or(0))));
  // Left out when no change was given, in the same way as the discount.
  if (order.changeAmount.value_or(0) > 0)
    column->addWidget(amountRow(QStringLiteral("Change"), FormatHelper::currency(*order.changeAmount)));
  SectionCardOptions options;
  options.title = QStringLiteral("Totals");
  auto* card = new SectionCard(box, options);
  card->setObjectName(QStringLiteral("order_details_totals_card"));
  return card;
}

// Returns null when nothing is offered, so that rebuild() adds no empty box with its spacing below
// the totals.
QWidget* OrderDetailsCompactView::_actionButtons() {
  const QList<OrderAction> actions = _actions ? _actions() : QList<OrderAction>{};
  if (actions.isEmpty()) return nullptr;
  auto* box = new QWidget();
  box->setObjectName(QStringLiteral("order_details_actions"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(10);
  // A button hands back only its action's key; confirming and running the action are left to the
  // receiver. The callback is tested at the press because it may be empty.
  addOrderActionButtons(column, actions, QStringLiteral("order_action_"), [this](const QString& key) {
    if (_onAction) _onAction(key);
  });
  return box;
}

}  // namespace tavoro
