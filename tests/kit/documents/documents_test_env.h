// Fixtures the documents tests share: records from JSON.
#pragma once

#include <QString>

#include "shared/models/inventory_models.h"
#include "shared/models/json.h"
#include "shared/models/order_models.h"

namespace tavoro::documents_test {

// Passes JSON through the models' own fromJson, from literal text or from a tree built in code, so
// a test can work on a filled record without setting its fields one by one.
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
  // The total follows the line count, so 3 lines give 36, while the discount stays 25 for any
  // count, zero included.
  Json receipt = {{"id", 7}, {"reference_code", "PO-9"}, {"supplier", {{"name", "Acme Supply"}}},
                  {"received_by", {{"first_name", "Rosa"}, {"last_name", "Diaz"}}},
                  {"total_quantity", 12 * lines}, {"discount_amount", 25}, {"items", items}};
  // An empty code leaves the key out of the JSON altogether, which is a different input from a
  // code that is an empty string.
  if (!code.isEmpty()) receipt["code"] = code.toStdString();
  return GoodsReceiptDetail::fromJson(receipt);
}

}  // namespace tavoro::documents_test
