/*
 * Turns an optional order into a read-only receipt view and opens it as a centred dialog. The
 * constructor derives the display values once and then builds either the error view or the banners
 * and cards from them; a later change to the order is not picked up. The one live part is the
 * printing banner, which follows the caller's busy flag by signal. show() wraps the view in a
 * dialog surface and waits until the overlay is done.
 */
#include "screens/counter/checkout/widgets/order_receipt_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "screens/counter/checkout/widgets/pos_receipt_parts.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"
#include "widgets/shared/buttons/outline_button.h"
#include "widgets/shared/dialog/dialog_header.h"
#include "widgets/shared/dialog/dialog_route.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/fit_scroll_area.h"

namespace tavoro {

namespace {

// The label comes back without a parent; the layout it is added to gives it one.
QLabel* orderReceiptCaption(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(14);
  font.setBold(true);
  label->setFont(font);
  label->setContentsMargins(0, 8, 0, 8);
  return label;
}

}  // namespace

// The flag is read once here for the starting state, and a null flag counts as not printing. Later
// changes arrive through the connection made below.
OrderReceiptDialog::OrderReceiptDialog(std::optional<Order> order, BusyFlag* autoPrinting, QWidget* parent)
    : QWidget(parent), _order(std::move(order)), _autoPrinting(autoPrinting && autoPrinting->value()) {
  setObjectName(QStringLiteral("order_receipt_dialog"));
  // Exactly one of _values and _error is set from here on, so the code below tests _values and may
  // then read *_error in the other branch.
  if (_order) {
    _values = orderReceiptDialogValues(*_order);
  } else {
    _error = QStringLiteral("Order not found");
  }
  if (autoPrinting) connect(autoPrinting, &BusyFlag::changed, this, &OrderReceiptDialog::_onAutoPrintingChanged);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const QColor accent = ColorsConfig::dynamicPrimary();
  QList<QWidget*> actions;
  if (_values) {
    auto* pill = new DatatableStatusPill(_values->status);
    pill->setObjectName(QStringLiteral("order_receipt_status"));
    actions << pill;
  }
  _header = new DialogHeader(AppIcon::receiptLong, _values ? _values->title : QStringLiteral("Order Details"),
                             std::nullopt, accent, {}, actions);
  column->addWidget(_header);
  column->addWidget(makeDividerLine(this, QStringLiteral("order_receipt_rule")));

  auto* body = new QWidget();
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(16, 16, 16, 16);
  bodyColumn->setSpacing(12);

  // In this branch _printingBanner stays null, which is why _onAutoPrintingChanged() checks it.
  if (!_values) {
    auto* error = new QLabel(*_error);
    error->setObjectName(QStringLiteral("order_receipt_error"));
    error->setAlignment(Qt::AlignCenter);
    QPalette palette = error->palette();
    palette.setColor(QPalette::WindowText, ColorsConfig::dynamicTextSecondary());
    error->setPalette(palette);
    // This stretch and the one after the button share the free height and so centre the message.
    bodyColumn->addStretch(1);
    bodyColumn->addWidget(error);
    auto* retry = new OutlineButton(QStringLiteral("Retry"), [this] { _load(); });
    retry->setSemanticsIdentifier(QStringLiteral("order_receipt_retry"));
    bodyColumn->addWidget(retry, 0, Qt::AlignHCenter);
    bodyColumn->addStretch(1);
  } else {
    const OrderReceiptDialogValues& values = *_values;
    if (values.showSuccess) bodyColumn->addWidget(makePosSuccessBanner());
    // Built even when nothing is printing, so that the flag can show it later without a rebuild.
    _printingBanner = makePosPrintingBanner();
    _printingBanner->setVisible(_autoPrinting);
    bodyColumn->addWidget(_printingBanner);

    auto* details = new PosReceiptCard();
    details->rows()->addWidget(orderReceiptCaption(QStringLiteral("Details")));
    // Collected in a list first so that the optional reference lands between Payment and Cashier,
    // and so that each row gets a rule above it. With a reference that makes five rows and five
    // rules, the first one right under the caption.
    QList<QWidget*> rows{makePosMetaRow(QStringLiteral("Date"), values.date),
                         makePosMetaRow(QStringLiteral("Customer"), values.customer),
                         makePosMetaRow(QStringLiteral("Payment"), values.payment)};
    if (values.payRef) rows << makePosMetaRow(QStringLiteral("Pay Ref"), *values.payRef);
    rows << makePosMetaRow(QStringLiteral("Cashier"), values.cashier);
    for (QWidget* row : rows) {
      details->addRule();
      details->rows()->addWidget(row);
    }
    bodyColumn->addWidget(details);

    auto* items = new PosReceiptCard();
    items->rows()->addWidget(orderReceiptCaption(QStringLiteral("Items (%1)").arg(values.lines.size())));
    // An order without lines reads "Items (0)" with "No items" below the rule.
    if (values.lines.empty()) {
      items->addRule();
      auto* none = new QLabel(QStringLiteral("No items"));
      none->setObjectName(QStringLiteral("order_receipt_no_items"));
      none->setContentsMargins(0, 10, 0, 10);
      items->rows()->addWidget(none);
    }
    for (const PosReceiptLineValues& line : values.lines) {
      items->addRule();
      // True puts the unit line under the name and leaves out the separate quantity column.
      items->rows()->addWidget(makePosItemRow(line, true));
    }
    bodyColumn->addWidget(items);

    auto* totals = new PosReceiptCard();
    totals->rows()->addWidget(orderReceiptCaption(QStringLiteral("Totals")));
    totals->rows()->addWidget(makePosTotalRow(QStringLiteral("Subtotal"), values.subtotal));
    // The row is left out altogether when the values hold no discount.
    if (values.discount) {
      totals->rows()->addWidget(makePosTotalRow(QStringLiteral("Discount"), *values.discount, false, 13, posReceiptGreen()));
    }
    totals->addRule();
    totals->rows()->addWidget(makePosTotalRow(QStringLiteral("Total"), values.total, true, 16));
    totals->rows()->addWidget(makePosTotalRow(QStringLiteral("Paid"), values.paid));
    // Emphasised change is bold with label and amount in the accent colour; otherwise no colour is
    // passed and the row falls back to its normal text colours.
    totals->rows()->addWidget(makePosTotalRow(QStringLiteral("Change"), values.change, values.changeEmphasised, 13,
                                              values.changeEmphasised ? std::optional<QColor>(accent) : std::nullopt));
    bodyColumn->addWidget(totals);
    // Takes up spare height, so the cards stay at the top when the dialog is taller than they are.
    bodyColumn->addStretch(1);
  }
  auto* scroll = new FitScrollArea(body, this);
  scroll->setObjectName(QStringLiteral("order_receipt_scroll"));
  scroll->setAccessibleName(QStringLiteral("Receipt"));  // a Tab stop: a screen reader names it
  column->addWidget(scroll, 1);
}

// A repeated value is ignored. The state is kept even without a banner, so isAutoPrinting() stays
// right in the error view.
void OrderReceiptDialog::_onAutoPrintingChanged(bool value) {
  if (value == _autoPrinting) return;
  _autoPrinting = value;
  if (_printingBanner) _printingBanner->setVisible(value);
}

// The context is held as a QPointer, so a widget that is already gone reads as null and nothing
// opens. The busy flag may be null too.
QCoro::Task<void> OrderReceiptDialog::show(QPointer<QWidget> context, std::optional<Order> order,
                                           BusyFlag* autoPrinting) {
  if (!context) co_return;
  auto* surface = new DialogSurface();
  auto* column = new QVBoxLayout(surface);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new OrderReceiptDialog(std::move(order), autoPrinting));
  // The same number serves as maximum and exact height, so the dialog does not shrink to a short
  // receipt: a window 800 high gives 752. It is computed once, at opening.
  const int height = context->window()->height() - windowMarginHeight;
  QPointer<OverlayRoute> route = openCenteredDialog(
      context, surface, DialogSize{.width = dialogWidth, .maxHeight = height, .exactHeight = height, .windowMargin = 24});
  (void)co_await awaitOverlay(route);
}

}  // namespace tavoro
