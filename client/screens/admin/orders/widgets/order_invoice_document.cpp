/*
 * Turns one order into a page of stacked blocks in a single pass. The constructor stores the order
 * and title, then `build` puts the page on a card and hangs the extra sections below it. The page
 * takes its texts and amounts from one `invoiceValues` result, so heading, items, totals and notes
 * all come from the same reading of the order.
 */
#include "screens/admin/orders/widgets/order_invoice_document.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "shared/helpers/format_helper.h"
#include "shared/receipt/document_values.h"
#include "widgets/shared/documents/document_page_parts.h"

namespace tavoro {

// The parameters are moved from, so the code after this has to read `_order` and `_title`. `build`
// runs only from here: a changed order needs a new document.
OrderInvoiceDocument::OrderInvoiceDocument(Order order, QString title, QWidget* statusBadge,
                                           std::vector<QWidget*> extraSections, QWidget* parent)
    : QWidget(parent), _order(std::move(order)), _title(std::move(title)) {
  setObjectName(QStringLiteral("order_invoice_document"));
  build(statusBadge, extraSections);
}

void OrderInvoiceDocument::build(QWidget* statusBadge, const std::vector<QWidget*>& extraSections) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(DocumentPageParts::card(_page(statusBadge), this));
  // Unlike the badge, a section is used without a null check, so each entry must be a real widget.
  // The vector's order is the order on screen.
  for (QWidget* section : extraSections) {
    section->setParent(this);
    layout->addWidget(section);
  }
}

QWidget* OrderInvoiceDocument::_page(QWidget* statusBadge) {
  const InvoiceValues v = invoiceValues(_order);
  const QColor main = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Heading: title (and badge) over the reference; the meta lines at the right.
  auto* heading = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  auto* titleRow = new QHBoxLayout;
  QLabel* title = DocumentPageParts::text(_title, 20, 800, main, page);
  title->setObjectName(QStringLiteral("document_title"));
  titleRow->addWidget(title);
  // The gap belongs to the badge, so a title alone gets no extra space before the stretch.
  if (statusBadge) {
    titleRow->addSpacing(10);
    statusBadge->setParent(page);
    titleRow->addWidget(statusBadge, 0, Qt::AlignVCenter);
  }
  titleRow->addStretch(1);
  left->addLayout(titleRow);
  if (!v.reference.isEmpty()) {
    QLabel* reference = DocumentPageParts::text(v.reference, 13, 600, ColorsConfig::dynamicPrimary(), page);
    reference->setObjectName(QStringLiteral("document_reference"));
    left->addWidget(reference);
  }
  // Keeps title and reference at the top when the meta column beside them is taller.
  left->addStretch(1);
  heading->addLayout(left, 1);
  heading->addLayout(DocumentPageParts::metaColumn(v.metaLines, page));
  column->addLayout(heading);

  // Parties.
  column->addSpacing(20);
  auto* parties = new QHBoxLayout;
  // Both parties have stretch 1 and share the width evenly; without a cashier the customer gets
  // the full row.
  parties->addWidget(DocumentPageParts::party(QStringLiteral("Customer"), v.customerName, false, page), 1);
  if (!v.cashierName.isEmpty()) {
    parties->addWidget(DocumentPageParts::party(QStringLiteral("Cashier"), v.cashierName, true, page), 1);
  }
  column->addLayout(parties);

  // Items.
  column->addSpacing(24);
  std::vector<DocumentItemsTable::Row> rows;
  for (const InvoiceLineValues& line : v.lines) {
    DocumentItemsTable::Row row;
    row.name = line.name;
    row.detail = line.detail;
    row.nameElided = true;
    row.returned = line.returned;
    // Cells match the columns below by position: Qty, Unit, Unit Price, Amount. The flags after
    // them follow the same order and mark only the unit, so a new column means changing all three
    // lists.
    row.cells = {QString::number(line.quantityShown), line.unit, FormatHelper::currency(line.unitPrice),
                 FormatHelper::currency(line.amount)};
    row.secondaryCells = {false, true, false, false};
    rows.push_back(row);
  }
  column->addWidget(new DocumentItemsTable({{QStringLiteral("Qty"), 60}, {QStringLiteral("Unit"), 80},
                                            {QStringLiteral("Unit Price"), 110}, {QStringLiteral("Amount"), 120}},
                                           std::move(rows), QStringLiteral("No items on this order."), page));
  column->addWidget(DocumentPageParts::rule(page));
  column->addSpacing(12);
  column->addWidget(DocumentPageParts::totalsBlock(v.totals, page), 0, Qt::AlignRight);

  if (!v.notes.isEmpty()) {
    column->addSpacing(24);
    column->addWidget(DocumentPageParts::caption(QStringLiteral("Notes"), page));
    column->addSpacing(3);
    QLabel* notes = DocumentPageParts::text(v.notes, 12, 400, main, page);
    notes->setObjectName(QStringLiteral("document_notes"));
    column->addWidget(notes);
  }
  (void)secondary;
  return page;
}

}  // namespace tavoro
