/*
 * Describes the review's table on desktop: for each column, how a cell is read from a line,
 * checked and written back. The whole configuration is made again on every refresh and handed to
 * the table, so no cell text is kept apart from the lines. Typed cells write to the line at once
 * and tell the review on a later turn, while the pick cells only call the page's callback. The
 * small text helpers keep "none" and "empty" consistent for the grid, the edit sheet and the phone
 * rows.
 */
#include "screens/admin/products/scan_document/product_scan_review_grid.h"

#include "screens/admin/products/scan_document/product_scan_review_screen.h"
#include "shared/helpers/inventory_qty_format.h"
#include "shared/scan_document/scanned_product_group.h"

namespace tavoro {

namespace {

// Typed cells have to return a task when they commit; the write is already done by then, so this
// one finishes with nothing to wait for.
QCoro::Task<void> productGridDone() { co_return; }

}  // namespace

QString productScanTrimmed(const std::optional<QString>& value) { return value ? value->trimmed() : QString(); }

// Keeps blank text out of the optional fields: "  " becomes none and " Large " becomes "Large".
std::optional<QString> productScanNoneIfEmpty(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

QString productScanPriceText(const std::optional<double>& price) { return price ? formatInventoryQty(*price) : QString(); }

// Returns a reference into the line, so it must not outlive it. The unit case leaves the switch
// for the return below, which gives every path a result.
std::optional<QString>& ProductScanReviewGrid::pickValue(ScannedDocumentItem& line, Pick kind) {
  switch (kind) {
    case Pick::brand: return line.brand;
    case Pick::category: return line.category;
    case Pick::unit: break;
  }
  return line.unit;
}

ProductScanReviewGrid::ProductScanReviewGrid(ProductScanReviewState* review, OnPick onPick, QWidget* parent)
    : ScanReviewGrid(review, QStringLiteral("product_scan_review_grid"), QStringLiteral("product_scan_review_table"), parent),
      _onPick(std::move(onPick)) {
  // Runs after _onPick is set, because the pick columns copy that callback while they are made.
  // Called from a constructor, it is this class's own refresh().
  refresh();
}

ScanReviewGrid::GridColumn ProductScanReviewGrid::_pickColumn(const QString& header, Pick kind, int flex, double minWidth) {
  GridColumn column;
  column.header = header;
  column.valueOf = [kind](const ScannedDocumentLine& line) { return productScanTrimmed(pickValue(*line, kind)); };
  // The column holds its own copy of the callback and so doesn't refer back to the grid. It has no
  // onCommit: a tap opens the picker and the page writes the value.
  OnPick onPick = _onPick;
  column.onTap = [onPick, kind](ScannedDocumentLine line) {
    if (onPick) onPick(line, kind);
  };
  column.flex = flex;
  column.minWidth = minWidth;
  column.hint = QStringLiteral("Select");
  column.addHint = QStringLiteral("Click to edit");
  return column;
}

void ProductScanReviewGrid::refresh() {
  if (!_review) return;
  // A typed cell writes its line at once; the page shows it again on the next turn.
  auto edited = [this](const ScannedDocumentLine& line) {
    later<ProductScanReviewState>([line](ProductScanReviewState& review) { review.lineEdited(line); });
  };
  EditableTableConfig<ScannedDocumentLine> config =
      tableConfig([](const ScannedDocumentLine& line) { return QString::number(reinterpret_cast<quintptr>(line.get()), 16); },
                  minTableWidth);
  config.resizableColumns = false;

  GridColumn product;
  product.header = QStringLiteral("Product");
  product.valueOf = [](const ScannedDocumentLine& line) { return line->productGroupName(); };
  product.onCommit = [edited](ScannedDocumentLine line, QString text) {
    line->name = text.trimmed();
    line->productName = text.trimmed();
    edited(line);
    return productGridDone();
  };
  product.flex = 3;
  product.minWidth = 150;
  product.hint = QStringLiteral("Enter product");
  product.validator = [](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return QStringLiteral("Product is required");
    return std::nullopt;
  };

  GridColumn variant;
  variant.header = QStringLiteral("Variant");
  variant.valueOf = [](const ScannedDocumentLine& line) { return line->variantGroupName(); };
  variant.onCommit = [edited](ScannedDocumentLine line, QString text) {
    line->variantName = productScanNoneIfEmpty(text);
    edited(line);
    return productGridDone();
  };
  variant.flex = 2;
  variant.minWidth = 110;
  variant.hint = QStringLiteral("Only one");
  variant.addHint = QStringLiteral("Size, model…");

  GridColumn unit = _pickColumn(QStringLiteral("Unit"), Pick::unit, 1, 80);
  unit.width = 90;

  GridColumn price;
  price.header = QStringLiteral("Price");
  price.valueOf = [](const ScannedDocumentLine& line) { return productScanPriceText(line->sellingPrice); };
  price.onCommit = [edited](ScannedDocumentLine line, QString text) {
    // Writes whatever the parser gives, none included; it is the validator below that turns away
    // blank, unreadable and non-positive prices.
    line->sellingPrice = parseScanPrice(text);
    edited(line);
    return productGridDone();
  };
  price.flex = 1;
  price.minWidth = 90;
  price.hint = QStringLiteral("0.00");
  price.validator = [](const QString& text) -> std::optional<QString> {
    const std::optional<double> value = parseScanPrice(text);
    if (!value || !(*value > 0)) return QStringLiteral("Enter a price");
    return std::nullopt;
  };

  // The order is a contract with ProductScanReviewState::lineFromAddRow, which reads the add row's
  // texts by position: product 0, variant 1, brand 2, category 3, unit 4, price 5. Move a column
  // and those positions must move too. The minimum widths add up to 660, which fits in
  // minTableWidth.
  config.columns = {product, variant, _pickColumn(QStringLiteral("Brand"), Pick::brand, 2, 110),
                    _pickColumn(QStringLiteral("Category"), Pick::category, 2, 120), unit, price};
  _table->setTable(std::move(config));
}

}  // namespace tavoro
