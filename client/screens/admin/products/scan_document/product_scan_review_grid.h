#pragma once
// The desktop items table of the products import's review, on the review's grid base: Product,
// Variant, Brand, Category, Unit, Price ("product_scan_review_table"). Product, Variant and Price
// are typed (a price must be above 0); Brand, Category and Unit open their picker (`onPick`). Its
// columns keep their widths. The add row's texts make a line through the review's own hook.
#include <functional>
#include <optional>

#include "screens/admin/document_scan/scan_review_grid.h"

namespace tavoro {

class ProductScanReviewState;

// How the review's rows, sheet and grid read and write a line: a value trimmed (none: ""), a text
// trimmed (none when empty), a price as typed back ("" for none).
QString productScanTrimmed(const std::optional<QString>& value);
std::optional<QString> productScanNoneIfEmpty(const QString& text);
QString productScanPriceText(const std::optional<double>& price);

class ProductScanReviewGrid : public ScanReviewGrid {
  Q_OBJECT
 public:
  enum class Pick { brand, category, unit };
  using OnPick = std::function<void(const ScannedDocumentLine&, Pick)>;
  // The line's value a pick of `kind` writes.
  static std::optional<QString>& pickValue(ScannedDocumentItem& line, Pick kind);
  static constexpr double minTableWidth = 780;

  ProductScanReviewGrid(ProductScanReviewState* review, OnPick onPick, QWidget* parent = nullptr);

  // The table again from the review.
  void refresh() override;

 private:
  GridColumn _pickColumn(const QString& header, Pick kind, int flex, double minWidth);

  OnPick _onPick;
};

}  // namespace tavoro
