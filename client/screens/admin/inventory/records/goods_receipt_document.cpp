/*
 * Builds the on-screen receipt once, in the constructor: the receipt and both flags are stored
 * first, then _page turns them into child widgets. goodsReceiptValues prepares the texts and _page
 * places them from top to bottom: heading, parties, item table, totals, notes. The same _showCost
 * flag goes to the values and to the table, so both must be driven by it together. Nothing is
 * rebuilt later, so a caller with newer data makes a new widget.
 */
#include "screens/admin/inventory/records/goods_receipt_document.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/config/colors_config.h"
#include "shared/receipt/document_values.h"
#include "widgets/shared/documents/document_page_parts.h"
#include "widgets/shared/forms/field_spinner.h"

namespace tavoro {

GoodsReceiptDocument::GoodsReceiptDocument(GoodsReceiptDetail receipt, bool framed, bool loadingItems,
                                           bool showCost, QWidget* parent)
    : QWidget(parent), _receipt(std::move(receipt)), _loadingItems(loadingItems), _showCost(showCost) {
  setObjectName(QStringLiteral("goods_receipt_document"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // _page reads _receipt, _loadingItems and _showCost, so it may run only after the initializer
  // list has set them.
  QWidget* page = _page();
  layout->addWidget(framed ? DocumentPageParts::card(page, this) : page);
}

QWidget* GoodsReceiptDocument::_page() {
  const GoodsReceiptValues v = goodsReceiptValues(_receipt, _showCost);
  const QColor main = ColorsConfig::dynamicTextPrimary();
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* heading = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  QLabel* title = DocumentPageParts::text(QStringLiteral("Restock Receipt"), 20, 800, main, page);
  title->setObjectName(QStringLiteral("document_title"));
  left->addWidget(title);
  if (!v.code.isEmpty()) {
    QLabel* code = DocumentPageParts::text(v.code, 13, 600, ColorsConfig::dynamicPrimary(), page);
    code->setObjectName(QStringLiteral("document_reference"));
    left->addWidget(code);
  }
  // The stretch takes up spare height below the title and code, so they stay at the top when the
  // column of meta lines beside them is taller.
  left->addStretch(1);
  heading->addLayout(left, 1);
  heading->addLayout(DocumentPageParts::metaColumn(v.metaLines, page));
  column->addLayout(heading);

  column->addSpacing(20);
  auto* parties = new QHBoxLayout;
  parties->addWidget(DocumentPageParts::party(QStringLiteral("Supplier"), v.supplierName, false, page), 1);
  parties->addWidget(DocumentPageParts::party(QStringLiteral("Received by"), v.receivedBy, true, page), 1);
  column->addLayout(parties);

  column->addSpacing(24);
  // Columns, cells and secondaryCells have to stay in step: two entries each without cost (Qty,
  // Unit), four with it (Qty, Unit, Unit Cost, Amount). The item's name is not listed here,
  // because it travels in row.name.
  std::vector<DocumentItemsTable::Column> columns{{QStringLiteral("Qty"), 60}, {QStringLiteral("Unit"), 70}};
  if (_showCost) columns.insert(columns.end(), {{QStringLiteral("Unit Cost"), 110}, {QStringLiteral("Amount"), 120}});
  std::vector<DocumentItemsTable::Row> rows;
  for (const GoodsReceiptLineValues& line : v.lines) {
    DocumentItemsTable::Row row;
    row.name = line.name;
    row.detail = line.detail;
    row.notes = line.notes;
    row.cells = {QString::number(line.quantity), line.unit};
    row.secondaryCells = {false, true};
    if (_showCost) {
      row.cells.insert(row.cells.end(), {line.unitCost, line.amount});
      row.secondaryCells.insert(row.secondaryCells.end(), {false, false});
    }
    rows.push_back(row);
  }
  // Both conditions are needed. A receipt that already has lines shows them even while loading,
  // and an empty one that is no longer loading gets the "No items" table instead of a spinner.
  if (_loadingItems && _receipt.items.empty()) {
    // The header alone, then the spinner in place of the rows.
    auto* table = new DocumentItemsTable(columns, {}, QString(), page);
    column->addWidget(table);
    column->addSpacing(24);
    auto* spinner = new FieldSpinner(24, page);
    spinner->setObjectName(QStringLiteral("document_items_loading"));
    column->addWidget(spinner, 0, Qt::AlignHCenter);
    column->addSpacing(24);
  } else {
    column->addWidget(new DocumentItemsTable(columns, std::move(rows), QStringLiteral("No items"), page));
  }
  column->addWidget(DocumentPageParts::rule(page));
  column->addSpacing(12);
  column->addWidget(DocumentPageParts::totalsBlock(v.totals, page), 0, Qt::AlignRight);

  // Without notes the caption goes too, so no empty "Notes" heading is left under the totals.
  if (!v.notes.isEmpty()) {
    column->addSpacing(24);
    column->addWidget(DocumentPageParts::caption(QStringLiteral("Notes"), page));
    column->addSpacing(3);
    QLabel* notes = DocumentPageParts::text(v.notes, 12, 400, main, page);
    notes->setObjectName(QStringLiteral("document_notes"));
    column->addWidget(notes);
  }
  return page;
}

}  // namespace tavoro
