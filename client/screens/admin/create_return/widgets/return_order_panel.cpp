/*
 * Shows the controller's selected order as a source to return from: title, status, detail rows and
 * one row per order item. The content is derived afresh from the controller in `_build`, so the
 * panel holds no copy of the order or the draft, just the controller pointer and two callbacks. A
 * change of the selected order triggers a rebuild. Rows are pushed in item order with none
 * skipped, because `_returnLine` uses the row number as an index into the order's items.
 */
#include "screens/admin/create_return/widgets/return_order_panel.h"

#include "app/config/status_palette.h"
#include "shared/helpers/format_helper.h"

#include <QSet>

namespace tavoro {

namespace {

// The trimmed text when it is not blank.
std::optional<QString> ropFilled(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = text->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// Missing name parts count as empty and the join is trimmed, so a last name "Lee" alone gives
// "Lee" without a leading space. With neither part the username is used, then the dash.
QString ropCashier(const Order& order) {
  if (!order.cashier) return QStringLiteral("—");
  const QString full =
      (order.cashier->firstName.value_or(QString()) + QLatin1Char(' ') + order.cashier->lastName.value_or(QString())).trimmed();
  if (!full.isEmpty()) return full;
  return ropFilled(order.cashier->username).value_or(QStringLiteral("—"));
}

std::vector<ReturnSourceDetail> ropDetails(const Order& order) {
  std::vector<ReturnSourceDetail> rows;
  rows.push_back({QStringLiteral("Date"), FormatHelper::dateTime(order.createdAt), {}});
  // No customer and a customer with a blank name both read "Walk-in".
  rows.push_back({QStringLiteral("Customer"),
                  order.customer ? ropFilled(order.customer->name).value_or(QStringLiteral("Walk-in")) : QStringLiteral("Walk-in"),
                  {}});
  rows.push_back({QStringLiteral("Payment"), order.paymentMethod.value_or(QStringLiteral("—")), {}});
  if (ropFilled(order.paymentReference)) rows.push_back({QStringLiteral("Pay Ref"), *order.paymentReference, {}});
  rows.push_back({QStringLiteral("Cashier"), ropCashier(order), {}});
  // A missing, zero or negative discount adds no row; passing this test also proves the optional
  // holds a value, so the dereference below is valid.
  if (order.discount.value_or(0) > 0)
    rows.push_back({QStringLiteral("Discount"), QStringLiteral("-") + FormatHelper::currency(*order.discount),
                    StatusPalette::foreground(StatusTone::success)});
  rows.push_back({QStringLiteral("Total"), FormatHelper::currency(order.total.value_or(0)), {}});
  rows.push_back({QStringLiteral("Paid"), FormatHelper::currency(order.paymentReceived.value_or(0)), {}});
  rows.push_back({QStringLiteral("Change"), FormatHelper::currency(order.changeAmount.value_or(0)), {}});
  return rows;
}

}  // namespace

ReturnOrderPanel::ReturnOrderPanel(CreateCustomerReturnController* controller, ReturnItem onReturnItem, ReturnAll onReturnAll, QWidget* parent)
    : ReturnSourcePanelBase(controller, parent), _controller(controller), _onReturnItem(std::move(onReturnItem)), _onReturnAll(std::move(onReturnAll)) {
  setObjectName(QStringLiteral("return_order_panel"));
  connect(_controller, &CreateCustomerReturnController::selectedOrderChanged, this, [this] { _rebuild(); });
  // The signal reports later changes only, so an order selected before the panel exists needs this
  // first build.
  _rebuild();
}

ReturnSourceView ReturnOrderPanel::_build() const {
  const std::optional<Order>& order = _controller->selectedOrder();
  if (!order) return _noSourceView(*_controller, QStringLiteral("No order selected"),
                                      QStringLiteral("Go back and choose an order by transaction number to continue."));
  ReturnSourceView view;
  view.kind = ReturnSourceView::Kind::document;
  view.title = ropFilled(order->reference).value_or(QStringLiteral("Order"));
  view.status = ropFilled(order->status).value_or(QStringLiteral("Unknown"));
  view.details = ropDetails(*order);
  view.noLinesText = QStringLiteral("This order has no items.");
  view.allReturnedText = QStringLiteral("All items on this order have already been returned.");
  view.eligible = int(_controller->eligibleOrderItems().size());

  // Draft lines without an id stay out of the set, so they can't mark an item as drafted.
  QSet<QString> drafted;
  for (const CustomerReturnDraftLine& line : _controller->draftLines())
    if (returnDraftHasId(line.orderItemId)) drafted.insert(line.orderItemId.toText());

  // Without an item list the view still carries the title, status and details, but no rows.
  if (!order->items) return view;
  int place = 0;
  for (const OrderItem& item : *order->items) {
    const bool hasId = returnDraftHasId(item.id);
    const bool inDraft = hasId && drafted.contains(item.id.toText());
    // A line with nothing to take back (a quantity not above 0) is not offered.
    const bool returnable = !item.isReturned && hasId && CustomerReturnDraftLine::quantityBoundOf(item) > 0;
    // Both counters add a bool as 0 or 1: of three returnable items with one in the draft,
    // `returnable` ends at 3 and `added` at 1.
    view.returnable += returnable;
    view.added += returnable && inDraft;

    ReturnSourceLineRow row;
    // Items without an id get their position as key, such as "#2" for the third item, which keeps
    // such rows distinct.
    row.key = hasId ? item.id.toText() : QStringLiteral("#%1").arg(place);
    row.title = item.displayName();
    row.variant = item.displayVariant();
    if (const auto serial = ropFilled(item.serialNumber)) row.serial = QStringLiteral("SN: ") + *serial;
    const qint64 quantity = item.quantity.value_or(1);
    const double unitPrice = CustomerReturnDraftLine::unitPriceOf(item);
    row.quantityLine = QStringLiteral("Qty %1  ·  %2 each").arg(quantity).arg(FormatHelper::currency(unitPrice));
    // A stored total wins, even when it is 0; without one, 3 pieces at 2.50 show 7.50.
    row.amount = FormatHelper::currency(item.total ? *item.total : double(quantity) * unitPrice);
    row.returned = item.isReturned;
    row.inDraft = inDraft;
    row.canReturn = returnable && !inDraft;
    view.rows.push_back(std::move(row));
    ++place;
  }
  return view;
}

void ReturnOrderPanel::_returnLine(int row, std::optional<QRect> rect) {
  const std::optional<Order>& order = _controller->selectedOrder();
  if (!order || !order->items || row >= int(order->items->size())) return;
  // Copied, so the item stays valid if the callback makes the controller replace the order.
  const OrderItem item = (*order->items)[size_t(row)];
  if (_onReturnItem) _onReturnItem(item, rect);
}

void ReturnOrderPanel::_returnAll() {
  if (_onReturnAll) _onReturnAll();
}

}  // namespace tavoro
