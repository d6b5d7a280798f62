// Fixtures the on-screen and printed document tests share (the goods receipt's, the order
// invoice's): records from JSON and the labels and values of a totals block.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "shared/models/inventory_models.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"
#include "shared/receipt/document_values.h"

namespace tavoro::documents_test {

inline GoodsReceiptDetail receiptFrom(const char* json) { return GoodsReceiptDetail::fromJson(Json::parse(json)); }
inline Order orderFrom(const char* json) { return Order::fromJson(Json::parse(json)); }

// A receipt with `lines` lines "Item n", 12 pcs at 10.50 each.
inline GoodsReceiptDetail receiptWithLines(int lines, const QString& code = QStringLiteral("GR-0042")) {
  Json items = Json::array();
  for (int i = 1; i <= lines; ++i) {
    items.push_back({{"id", i}, {"quantity", 12}, {"cost_price", 10.5}, {"batch_id", "B" + std::to_string(i)},
                     {"variant", {{"id", i}, {"sku", "SKU-" + std::to_string(i)},
                                  {"name", "Item " + std::to_string(i)},
                                  {"base_unit", {{"abbreviation", "pcs"}}}}}});
  }
  Json receipt = {{"id", 7}, {"reference_code", "PO-9"}, {"supplier", {{"name", "Acme Supply"}}},
                  {"received_by", {{"first_name", "Rosa"}, {"last_name", "Diaz"}}},
                  {"total_quantity", 12 * lines}, {"discount_amount", 25}, {"items", items}};
  if (!code.isEmpty()) receipt["code"] = code.toStdString();
  return GoodsReceiptDetail::fromJson(receipt);
}

inline QStringList totalsLabels(const std::vector<DocumentTotalsRow>& rows) {
  QStringList labels;
  for (const auto& row : rows) labels << row.label;
  return labels;
}

// The value of the row labelled `label`, else "<none>".
inline QString totalValue(const std::vector<DocumentTotalsRow>& rows, const QString& label) {
  for (const auto& row : rows)
    if (row.label == label) return row.value;
  return QStringLiteral("<none>");
}

}  // namespace tavoro::documents_test
