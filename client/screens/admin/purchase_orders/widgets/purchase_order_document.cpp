/*
 * Builds the page once, in the constructor, from the widget's own copy of the order; there is no
 * later update, so a changed order needs a new widget. The constructor asks _page for the content
 * and frames it as a card, and _page stacks the header, the parties, the items table, the totals
 * and the notes from top to bottom. The stacking layouts have zero spacing, so each vertical gap
 * is an explicit addSpacing. Blank header lines and notes are left out, while a blank party keeps
 * its place with a dash.
 */
#include "screens/admin/purchase_orders/widgets/purchase_order_document.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "locator.h"
#include "shared/helpers/format_helper.h"
#include "shared/receipt/document_values.h"
#include "shared/states/auth_state.h"
#include "widgets/desktop/datatable/datatable_status_pill.h"

namespace tavoro {

namespace {

// Absent and whitespace-only texts both come out empty, so callers need a single isEmpty test.
QString poDocTrimmed(const std::optional<QString>& text) { return text ? text->trimmed() : QString(); }

// The object name gives each label a fixed handle for lookups, independent of the text it shows.
QLabel* poDocText(const QString& text, double px, int weight, const QColor& color, const char* name, QWidget* page) {
  QLabel* label = DocumentPageParts::text(text, px, weight, color, page);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

// The order is moved into _order before the body runs, which _page relies on because it reads the
// member and takes no argument.
PurchaseOrderDocument::PurchaseOrderDocument(PurchaseOrder order, QWidget* parent)
    : QWidget(parent), _order(std::move(order)) {
  setObjectName(QStringLiteral("purchase_order_document"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QFrame* card = DocumentPageParts::card(_page(), this);
  // Sets wider margins on the card's existing layout; the frame must therefore come back from the
  // helper with a layout already installed.
  card->layout()->setContentsMargins(28, 26, 28, 26);
  layout->addWidget(card);
  // Given more height than it needs (a stretching scroll area), the card keeps its own.
  layout->addStretch(1);
}

// The cells are matched to the table's columns by position: ordered, received, unit cost, amount.
// Reordering them here means reordering the column list in _page and the flags in secondaryCells
// too.
DocumentItemsTable::Row PurchaseOrderDocument::_itemRow(const PurchaseOrderItem& item) {
  DocumentItemsTable::Row row;
  row.name = item.displayName();
  row.detail = item.sku.trimmed();
  row.notes = poDocTrimmed(item.notes);
  row.cells = {QString::number(item.orderedQuantity), QString::number(item.receivedQuantity),
               formatPurchaseOrderAmount(item.costPrice), formatPurchaseOrderAmount(item.total)};
  // Flags run parallel to the cells, and just the received one can be set: 4 received of 10
  // ordered gives true, 10 of 10 or 12 of 10 gives false.
  row.secondaryCells = {false, item.receivedQuantity < item.orderedQuantity, false, false};
  return row;
}

// Trims before testing, so a value of spaces gets the dash as well.
QWidget* PurchaseOrderDocument::_party(const QString& caption, const QString& value, bool alignEnd,
                                       QWidget* page) {
  const QString trimmed = value.trimmed();
  return DocumentPageParts::party(caption, trimmed.isEmpty() ? QStringLiteral("\u2014") : trimmed, alignEnd, page);
}

QWidget* PurchaseOrderDocument::_header(QWidget* page) {
  const QColor main = ColorsConfig::dynamicTextPrimary();
  const QColor secondary = ColorsConfig::dynamicTextSecondary();
  QString storeName;
  QString storeAddress;
  // Without a session state or a selected store both strings stay empty, and the header simply has
  // no store lines.
  if (AuthState* auth = Locator::instance().find<AuthState>()) {
    if (const auto& store = auth->selectedStore()) {
      storeName = poDocTrimmed(store->name);
      storeAddress = poDocTrimmed(store->address);
    }
  }

  auto* header = new QWidget(page);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);

  auto* left = new QVBoxLayout;
  left->setSpacing(0);
  left->addWidget(poDocText(QStringLiteral("Purchase Order"), 20, 800, main, "document_title", header));
  const QString reference = _order.reference.trimmed();
  if (!reference.isEmpty()) {
    left->addWidget(poDocText(reference, 13, 600, ColorsConfig::dynamicPrimary(), "document_reference", header));
  }
  if (!storeName.isEmpty()) left->addWidget(poDocText(storeName, 12.5, 600, main, "document_store_name", header));
  if (!storeAddress.isEmpty()) {
    left->addWidget(poDocText(storeAddress, 11, 400, secondary, "document_store_address", header));
  }
  // Pushes the lines to the top when the right column is the taller one; the right column ends in
  // a stretch for the same reason. Only the left column has a stretch factor in the row, so it
  // takes the spare width.
  left->addStretch(1);
  row->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  right->setSpacing(0);
  auto* pill = new DatatableStatusPill(_order.status, std::nullopt, header);
  pill->setObjectName(QStringLiteral("document_status"));
  right->addWidget(pill, 0, Qt::AlignRight);
  // The dates are collected first so that the gap under the pill is added only if there is a date
  // to show. The first line then sits 6 + 2 = 8 pixels below the pill, and a second one 2 pixels
  // below the first.
  std::vector<DocumentMetaLine> meta;
  if (_order.orderedAt) meta.push_back({QStringLiteral("Ordered"), FormatHelper::dateMedium(_order.orderedAt)});
  if (_order.expectedDeliveryAt) {
    meta.push_back({QStringLiteral("Expected"), FormatHelper::dateMedium(_order.expectedDeliveryAt)});
  }
  if (!meta.empty()) {
    right->addSpacing(6);
    for (const DocumentMetaLine& line : meta) {
      right->addSpacing(2);
      right->addWidget(DocumentPageParts::metaLine(line, header));
    }
  }
  right->addStretch(1);
  row->addLayout(right);
  return header;
}

// Each section is created with the page as its parent and added in reading order, so the order of
// the addWidget and addLayout calls is the order on screen.
QWidget* PurchaseOrderDocument::_page() {
  const QColor main = ColorsConfig::dynamicTextPrimary();
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  column->addWidget(_header(page));

  column->addSpacing(20);
  auto* parties = new QHBoxLayout;
  parties->setSpacing(16);
  parties->addWidget(_party(QStringLiteral("Supplier"), _order.supplierName(), false, page), 1);
  // An order without a creator passes an empty string, which _party turns into the dash. Both
  // parties have stretch 1 and share the width.
  parties->addWidget(_party(QStringLiteral("Created by"), _order.createdBy ? _order.createdBy->fullName() : QString(),
                            true, page),
                     1);
  column->addLayout(parties);

  column->addSpacing(24);
  std::vector<DocumentItemsTable::Row> rows;
  rows.reserve(std::size_t(_order.items.size()));
  for (const PurchaseOrderItem& item : _order.items) rows.push_back(_itemRow(item));
  // Four columns are declared for the four cells of _itemRow; the name, sku and notes are not
  // among them. An order without lines passes no rows, only the "No items" text.
  column->addWidget(new DocumentItemsTable({{QStringLiteral("Ordered"), 80},
                                            {QStringLiteral("Received"), 80},
                                            {QStringLiteral("Unit Cost"), 110},
                                            {QStringLiteral("Amount"), 120}},
                                           std::move(rows), QStringLiteral("No items"), page));

  column->addWidget(DocumentPageParts::rule(page));
  column->addSpacing(12);
  // The count of the lines shown, not the server's item count.
  const std::vector<DocumentTotalsRow> totals{
      {QStringLiteral("Items"), QString::number(_order.items.size())},
      {QStringLiteral("Received"),
       QStringLiteral("%1 of %2").arg(_order.totalReceivedQuantity()).arg(_order.totalOrderedQuantity())},
      {QStringLiteral("Subtotal"), formatPurchaseOrderAmount(_order.subtotal), false, 600},
      {QStringLiteral("Total"), formatPurchaseOrderAmount(_order.total), true, 800, 6},
  };
  // Aligned right, the block keeps its own width instead of filling the column.
  column->addWidget(DocumentPageParts::totalsBlock(totals, page), 0, Qt::AlignRight);

  const QString notes = poDocTrimmed(_order.notes);
  if (!notes.isEmpty()) {
    column->addSpacing(24);
    column->addWidget(DocumentPageParts::caption(QStringLiteral("Notes"), page));
    column->addSpacing(3);
    // Rich text only for the line height; the text itself is escaped, and read out as written.
    QLabel* text = DocumentPageParts::text(QString(), 12, 400, main, page);
    // The format is set explicitly rather than left to detection. Because the notes are escaped, a
    // typed "<b>" appears as those three characters, and pre-wrap keeps the line breaks and
    // repeated spaces that HTML would otherwise collapse.
    text->setTextFormat(Qt::RichText);
    text->setText(QStringLiteral("<div style=\"line-height:145%; white-space:pre-wrap\">") + notes.toHtmlEscaped() +
                  QStringLiteral("</div>"));
    // The label's text now holds markup, so the plain notes are given separately for screen
    // readers.
    text->setAccessibleName(notes);
    text->setObjectName(QStringLiteral("document_notes"));
    column->addWidget(text);
  }
  return page;
}

}  // namespace tavoro
