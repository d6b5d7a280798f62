/*
 * Lays out an invoice as three cards in a scroll area: its details, its line items and its totals.
 * Nothing is updated in place: when the controller announces a changed invoice or the theme
 * changes, `rebuild` makes a whole new column from the controller's invoice and swaps it in. The
 * card builders therefore read texts and colours once and keep no references to what they create.
 * The amounts are shown as the invoice states them, with no sums made here.
 */
#include "screens/admin/billings/billing_details/billing_details_tab.h"

#include "app/config/colors_config.h"
#include "app/config/status_palette.h"
#include "screens/admin/billings/billing_details/billing_details_controller.h"
#include "screens/admin/billings/widgets/billing_card.h"
#include "shared/helpers/format_helper.h"
#include "widgets/shared/cards/section_card.h"
#include "widgets/shared/detail/labeled_detail_row.h"
#include "widgets/shared/detail/line_tile_list.h"
#include "widgets/shared/divider_line.h"
#include "widgets/shared/kit_context.h"
#include "widgets/shared/scroll/pull_to_refresh.h"
#include "widgets/shared/status_pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavoro {

namespace {

const QString kNoLineItems = QStringLiteral("No line items on this invoice.");

SectionCard* billingSection(const QString& objectName, const QString& title, QWidget* body,
                            QWidget* trailing = nullptr) {
  SectionCardOptions options;
  options.title = title;
  options.trailing = trailing;
  auto* card = new SectionCard(body, options);
  card->setObjectName(objectName);
  return card;
}

StatusPill* billingPill(const QString& objectName, const QString& label, StatusTone tone) {
  auto* pill = new StatusPill(label, tone);
  pill->setObjectName(objectName);
  return pill;
}

// The colours are read as the row is made, which is why a theme change has to rebuild the tab.
LabeledDetailRow* billingDetailRow(const QString& objectName, const QString& label, const QString& value) {
  auto* row = new LabeledDetailRow(label, value, ColorsConfig::dynamicTextPrimary(), ColorsConfig::dynamicTextSecondary());
  row->setObjectName(objectName);
  return row;
}

}  // namespace

BillingDetailsTab::BillingDetailsTab(BillingDetailsController* controller, std::function<QCoro::Task<void>()> refresh,
                                     QWidget* parent)
    : QScrollArea(parent), _controller(controller) {
  setObjectName(QStringLiteral("billing_details_tab"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
  // Pulling down runs the page's own reload, which was passed in, so this tab never fetches by
  // itself; the new invoice arrives through the signal connected below.
  new PullToRefresh(this, std::move(refresh), QStringLiteral("refreshing an invoice"));
  if (controller) connect(controller, &BillingDetailsController::invoiceChanged, this, &BillingDetailsTab::rebuild);
  kit::onThemeChange(this, [this] { rebuild(); });
  // The first fill. It shows an invoice the controller already holds at once and otherwise leaves
  // an empty column until the signal comes.
  rebuild();
}

// The new column is completed before it replaces the old one, so the area never shows it half
// filled.
void BillingDetailsTab::rebuild() {
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("billing_details_content"));
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 24);
  column->setSpacing(16);
  // Without a controller or an invoice the column stays empty; the placeholder and the error text
  // are the page's concern.
  if (_controller && _controller->invoice()) {
    const Billing& invoice = *_controller->invoice();
    column->addWidget(_invoiceCard(invoice));
    column->addWidget(_itemsCard(invoice));
    column->addWidget(_totalsCard(invoice));
  }
  // Takes up the spare height, so that a short invoice keeps its cards at the top instead of
  // spreading them out.
  column->addStretch(1);
  // The old cards go with the widget the area hands back.
  setWidget(content);
  // Must follow the swap: `setWidget` has deleted the previous content, and the old pointer would
  // be left dangling.
  _content = content;
}

// The number, customer and both dates have a row on every invoice, with a dash for a missing due
// date; the order and the notes get a row only when the invoice carries them. The status pill
// takes its text and its tone from the same status.
QWidget* BillingDetailsTab::_invoiceCard(const Billing& invoice) {
  std::vector<QWidget*> rows{
      billingDetailRow(QStringLiteral("billing_detail_number"), QStringLiteral("Invoice No."), invoice.displayNumber()),
      billingDetailRow(QStringLiteral("billing_detail_customer"), QStringLiteral("Customer"), invoice.displayCustomer()),
      billingDetailRow(QStringLiteral("billing_detail_invoice_date"), QStringLiteral("Invoice Date"),
                       billingDisplayDate(invoice.invoiceDate)),
      billingDetailRow(QStringLiteral("billing_detail_due_date"), QStringLiteral("Due Date"),
                       invoice.dueDate ? billingDisplayDate(invoice.dueDate) : QStringLiteral("—")),
  };
  if (invoice.orderReference)
    rows.push_back(billingDetailRow(QStringLiteral("billing_detail_order"), QStringLiteral("From Order"),
                                    *invoice.orderReference));
  if (invoice.notes)
    rows.push_back(billingDetailRow(QStringLiteral("billing_detail_notes"), QStringLiteral("Notes"), *invoice.notes));
  return billingSection(QStringLiteral("billing_invoice_card"), QStringLiteral("Invoice"), new LabeledDetailRows(rows),
                        billingPill(QStringLiteral("billing_status_pill"), invoice.status,
                                    billingStatusTone(invoice.status)));
}

// The title counts lines, not quantities: two lines of five pieces each give "Items (2)". With no
// lines the card stays, holding a short message in place of the list.
QWidget* BillingDetailsTab::_itemsCard(const Billing& invoice) {
  const QString title = QStringLiteral("Items (%1)").arg(invoice.items.size());
  if (invoice.items.empty()) {
    auto* empty = new QLabel(kNoLineItems);
    empty->setObjectName(QStringLiteral("billing_items_empty"));
    empty->setContentsMargins(16, 12, 16, 16);
    empty->setStyleSheet(QStringLiteral("color: %1;").arg(ColorsConfig::dynamicTextSecondary().name(QColor::HexArgb)));
    return billingSection(QStringLiteral("billing_items_card"), title, empty);
  }
  // `_itemRow`: one painted tile per line.
  const QColor primary = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  QList<LineTile> tiles;
  int index = 0;
  for (const BillingItem& item : invoice.items) {
    LineTile tile;
    // Named by position from 0 ("billing_item_0" is the first line), so the name belongs to the
    // place in the list and not to a particular item.
    tile.id = QStringLiteral("billing_item_%1").arg(index++);
    LineTileText description;
    description.name = QStringLiteral("description");
    description.text = item.description;
    description.pixelSize = 14;
    description.weight = QFont::Medium;
    description.color = primary;
    // A long description may take a second line, while the quantity and subtotal keep the style's
    // own limit.
    description.maxLines = 2;
    LineTileText quantity;
    quantity.name = QStringLiteral("quantity");
    quantity.text = formatBillingQuantity(item.quantity) + QStringLiteral(" × ") + FormatHelper::currency(item.unitPrice);
    quantity.pixelSize = 12;
    quantity.color = secondary;
    LineTileText subtotal;
    subtotal.name = QStringLiteral("subtotal");
    // The line's recorded subtotal, not quantity times unit price, so it may differ from the
    // product of the figures beside it.
    subtotal.text = FormatHelper::currency(item.subtotal);
    subtotal.pixelSize = 14;
    subtotal.weight = QFont::DemiBold;
    subtotal.color = primary;
    tile.texts = {description, quantity};
    tile.trailing = subtotal;
    tiles << tile;
  }
  auto* list = new LineTileListView(LineTileStyle{});
  list->setObjectName(QStringLiteral("billing_items_list"));
  list->setTiles(std::move(tiles));
  return billingSection(QStringLiteral("billing_items_card"), title, list);
}

// Rows run from the subtotal through the deductions and tax to the divider, then total, paid and
// balance. The pill here shows the payment status, which is separate from the invoice status on
// the first card.
QWidget* BillingDetailsTab::_totalsCard(const Billing& invoice) {
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 12, 16, 16);
  column->setSpacing(8);
  auto add = [column](const QString& name, QWidget* row) {
    row->setObjectName(name);
    column->addWidget(row);
  };
  add(QStringLiteral("billing_total_subtotal"), _totalRow(QStringLiteral("Subtotal"), FormatHelper::currency(invoice.subtotal)));
  // Discount and tax appear only above 0. The discount is held as a positive amount, so the minus
  // sign is put in front by hand: a discount of 5 reads as "-" followed by 5 as currency.
  if (invoice.discount > 0)
    add(QStringLiteral("billing_total_discount"),
        _totalRow(QStringLiteral("Discount"), QStringLiteral("-") + FormatHelper::currency(invoice.discount)));
  if (invoice.tax > 0)
    add(QStringLiteral("billing_total_tax"), _totalRow(QStringLiteral("Tax"), FormatHelper::currency(invoice.tax)));
  column->addWidget(makeDividerLine(body, QStringLiteral("billing_totals_divider")));
  add(QStringLiteral("billing_total_total"), _totalRow(QStringLiteral("Total"), FormatHelper::currency(invoice.total), true));
  add(QStringLiteral("billing_total_paid"), _totalRow(QStringLiteral("Paid"), FormatHelper::currency(invoice.paid)));
  // Red is for money still owed: a balance of 25 is painted in the danger colour, while 0 or a
  // negative balance passes none and falls back to the primary text colour.
  const std::optional<QColor> balanceColor =
      invoice.balance > 0 ? std::optional<QColor>(StatusPalette::foreground(StatusTone::danger)) : std::nullopt;
  add(QStringLiteral("billing_total_balance"),
      _totalRow(QStringLiteral("Balance"), FormatHelper::currency(invoice.balance), true, balanceColor));
  return billingSection(QStringLiteral("billing_totals_card"), QStringLiteral("Totals"), body,
                        billingPill(QStringLiteral("billing_payment_pill"), invoice.paymentStatus,
                                    billingPaymentTone(invoice.paymentStatus)));
}

// Emphasis makes both texts bold, enlarges the value from 14 to 16 px and lifts the label from the
// secondary to the primary colour; the label stays at 14 px. A given `valueColor` applies to the
// value alone, whether or not the row is emphasised.
QWidget* BillingDetailsTab::_totalRow(const QString& label, const QString& value, bool emphasised,
                                      std::optional<QColor> valueColor) {
  auto* row = new QWidget();
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  auto* name = new QLabel(label);
  name->setObjectName(QStringLiteral("label"));
  auto* shown = new QLabel(value);
  shown->setObjectName(QStringLiteral("value"));
  shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const QColor labelColor = emphasised ? ColorsConfig::dynamicTextPrimary() : ColorsConfig::dynamicTextSecondary();
  const QColor color = valueColor.value_or(ColorsConfig::dynamicTextPrimary());
  // `HexArgb` writes the colour as #AARRGGBB, a form Qt style sheets accept, so a translucent
  // theme colour keeps its alpha.
  name->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: %2;")
                          .arg(labelColor.name(QColor::HexArgb), emphasised ? QStringLiteral("700") : QStringLiteral("400")));
  shown->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
                           .arg(color.name(QColor::HexArgb), emphasised ? QStringLiteral("16") : QStringLiteral("14"),
                                emphasised ? QStringLiteral("700") : QStringLiteral("400")));
  line->addWidget(name);
  // The stretch pushes the value to the right edge, which lines up the amounts of all rows.
  line->addStretch(1);
  line->addWidget(shown);
  return row;
}

}  // namespace tavoro
