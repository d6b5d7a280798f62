#pragma once
// New catalogue products made from the lines of a scanned document: lines that name the same
// product become its variants. The review, details and edit-sheet views all hold the same line
// objects (`ScannedLine`), so a change made on one page shows on the others; lines are told apart
// by object, never by content.
//
// Also the texts and the typed-price rule of the import's review.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "shared/models/json_fwd.h"
#include "shared/scan_document/scanned_document.h"

namespace tavoro {

using ScannedLine = std::shared_ptr<ScannedDocumentItem>;
using ScannedLines = QList<ScannedLine>;

// The document's lines as shared objects, in document order, each a line of a new product: the
// variant the server matched (if any) is cleared.
ScannedLines scannedLinesForNewProducts(const ScannedDocument& document);

// One product to create.
struct ScannedProductGroup {
  // The key text of its first line as written there; a rename on the details page replaces it.
  QString productName;
  ScannedLines lines;  // never empty, document order

  // The first line: the product-wide answers and the codes and price live on it.
  const ScannedLine& lead() const { return lines.first(); }
  // Two or more lines, or one line with a variant name.
  bool hasVariants() const;
  // The element of the commit's "products": "name", then "brand", "category", "description" of
  // the lead (trimmed, only when not blank), "variant_type" (only with variants: the first
  // non-blank one in line order), "variants" (per line: "source_text", "suggested_text", "name",
  // "sku", "barcode", "unit" when not blank, and "selling_price" always, as it is, 0 without
  // one). No quantity, cost or variant id: a scan creates products, it receives no stock.
  Json toCommitJson() const;
};

using ScannedProductGroups = QList<ScannedProductGroup>;

// Groups by `productGroupName` ignoring case, in the order of the groups' first lines; a line whose
// key is empty belongs to no group.
ScannedProductGroups groupScannedProducts(const ScannedLines& lines);

// A typed price: trimmed, every "," dropped, then a plain decimal numeral (optional sign, digits,
// optional fraction and exponent) read in the C locale. None for an empty text, any other text, and
// for numbers that are not finite ("inf", "nan", "1e999").
std::optional<double> parseScanPrice(const QString& text);

// Writes the given values to `line` and to every line whose product key equals its own, ignoring
// case (the grouping key): a brand, category or unit chosen for one variant is the product's.
void applyToScannedProduct(const ScannedLines& lines, const ScannedLine& line, const std::optional<QString>& brand,
                           const std::optional<QString>& category, const std::optional<QString>& unit);

// The number of lines without a selling price above 0.
int scannedLinesWithoutPrice(const ScannedLines& lines);

// "1 product · 1 variant", "2 products · 3 variants".
QString scanReviewSummaryText(int products, int lines);
// "1 row has no price yet", "2 rows have no price yet"; none for 0.
std::optional<QString> scanReviewNoPriceText(int rows);
// "1 line read", "3 lines read".
QString scanReviewLinesReadText(int lines);
// "Add 1 new product?", "Add 2 new products?".
QString scanReviewConfirmTitle(int products);
// The short message when every product has one line, else the one counting the variants.
QString scanReviewConfirmMessage(int products, int lines);
// "2 variants · Red, Blue" for the non-empty variant names of a group's lines; empty without any.
QString scanVariantSummaryText(const ScannedProductGroup& group);

}  // namespace tavoro
