// What the purchase order document and print tests share: orders from JSON, a signed-in admin of a
// company on Los Angeles time that keeps its books in US dollars (so the screen's grouped
// company money and the print's fixed "₱ " differ), a selected store with padded name and
// address, and the PDF read back with QtPdf.
#pragma once

#include <memory>
#include <optional>

#include "auth_test_env.h"
#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "screens/admin/purchase_orders/widgets/purchase_order_print.h"
#include "shared/models/json.h"
#include "support/await_task.h"
#include "support/pdf_read_back.h"

namespace tavoro::test {

inline PurchaseOrder poPrintOrderFrom(const char* json) { return PurchaseOrder::fromJson(Json::parse(json)); }

// An order "PO-0042" of `lines` lines "Line NNN" (sku "SKU-NNN", with a note), 10 ordered and 4
// received at 12.5 each; supplier Acme Supply, created by Rosa Diaz; subtotal and total 1234.5.
inline PurchaseOrder poPrintOrderWithLines(int lines) {
  Json items = Json::array();
  for (int i = 1; i <= lines; ++i) {
    const std::string n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')).toStdString();
    items.push_back({{"id", i}, {"ordered_quantity", 10}, {"received_quantity", 4}, {"cost_price", 12.5},
                     {"total", 125}, {"notes", "Keep dry " + n},
                     {"variant", {{"id", 100 + i}, {"name", "Line " + n}, {"sku", "SKU-" + n}}}});
  }
  return PurchaseOrder::fromJson(Json{{"id", 42}, {"reference", "PO-0042"}, {"status", "Ordered"},
                                      {"subtotal", 1234.5}, {"total", 1234.5},
                                      {"supplier", {{"id", 3}, {"name", "Acme Supply"}}},
                                      {"created_by", {{"id", 8}, {"first_name", "Rosa"}, {"last_name", "Diaz"}}},
                                      {"ordered_at", "2026-03-02T03:00:00Z"},
                                      {"expected_delivery_at", "2026-03-20T03:00:00Z"},
                                      {"items", items}});
}

struct PoPrintEnv {
  AuthTestEnv auth;

  // `store`: the selected store's JSON, none for no selected store.
  explicit PoPrintEnv(std::optional<Json> store = Json{{"id", 5}, {"name", "  Main Branch  "},
                                                        {"address", "  12 Rizal Ave, Manila  "}}) {
    User user = userWith(QStringLiteral("admin"));
    user.company = Company{};
    user.company->timezone = QStringLiteral("America/Los_Angeles");
    user.company->currency = QStringLiteral("USD");
    auth.auth().login(QStringLiteral("token"), false, {}, {}, user);
    if (store) auth.auth().setSelectedStore(Store::fromJson(*store), false);
  }
};

using PoPdfText = PdfReadBack;

// The order's PDF as `_build` makes it; empty after a failure (the test then fails on its text).
inline QByteArray poPrintPdf(const PurchaseOrder& order) {
  auto outcome = awaitTask(PurchaseOrderPrint::_build(order));
  return outcome.error ? QByteArray() : outcome.value.value_or(QByteArray());
}

}  // namespace tavoro::test
