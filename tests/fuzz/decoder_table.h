#pragma once
// The decoders under fuzzing, shared by the fuzz target and the regression test that replays
// the inputs it found. An input is one byte choosing the decoder, then JSON text. A decoder may
// reject a record only with JsonTypeError; anything else it throws is a fault.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "app/pagination/pagination.h"
#include "screens/admin/billings/billing_models.h"
#include "screens/admin/customer_returns/customer_return_models.h"
#include "screens/admin/dashboard/dashboard_models.h"
#include "screens/admin/notifications/notifications_models.h"
#include "screens/admin/purchase_orders/purchase_order_models.h"
#include "screens/admin/supplier_returns/supplier_return_models.h"
#include "screens/admin/warranties/warranties_models.h"
#include "screens/admin/zelka/zelka_models.h"
#include "shared/models/auth_models.h"
#include "shared/models/booking_models.h"
#include "shared/models/customer_models.h"
#include "shared/models/order_models.h"
#include "shared/models/product_models.h"
#include "shared/models/report_models.h"
#include "shared/models/variant_models.h"
#include "shared/models/json.h"
#include "shared/models/json_rules.h"
#include "shared/models/tenancy_models.h"
#include "shared/scan_document/scanned_document.h"

namespace tavoro::fuzz {

template <typename T>
void decode(const Json& json) {
  (void)T::fromJson(json);
}

// The stored form must decode again.
template <typename T>
void decodeAndRoundTrip(const Json& json) {
  const T first = T::fromJson(json);
  const Json written = first.toJson();
  (void)T::fromJson(Json::parse(written.dump()));
}

template <typename T>
void decodePage(const Json& json) {
  (void)PaginationResponse<T>::fromJson(json, [](const Json& item) { return T::fromJson(item); });
}

// A notice reads its free-form "data" only when asked: every reading of it runs too.
inline void decodeNotification(const Json& json) {
  const AppNotification notice = AppNotification::fromJson(json);
  (void)notice.displayBlocks();
  (void)notice.criticalStockItems();
  (void)notice.criticalStockBreakdown();
  (void)notice.criticalStockSiblings();
  (void)notice.criticalStockTier();
  (void)notice.bookingId();
  for (const NotificationDisplayBlock& block : notice.displayBlocks())
    for (const NotificationMetric& metric : block.metrics) (void)metric.numericValue();
}

struct Decoder {
  const char* name;
  void (*run)(const Json&);
};

// One line per decoder. Appending keeps the meaning of the first byte of earlier inputs.
inline const Decoder kDecoders[] = {
    {"User", &decodeAndRoundTrip<User>},
    {"Store", &decodeAndRoundTrip<Store>},
    {"Company", &decodeAndRoundTrip<Company>},
    {"Auth", &decode<Auth>},
    {"AuthStoreOption", &decode<AuthStoreOption>},
    {"PaginationResponse<User>", &decodePage<User>},
    {"PaginationResponse<Store>", &decodePage<Store>},
    {"ScannedDocument", &decode<ScannedDocument>},
    {"Product", &decode<Product>},
    {"Variant", &decode<Variant>},
    {"Order", &decode<Order>},
    {"Customer", &decode<Customer>},
    {"Billing", &decode<Billing>},
    {"BillingAllocation", &decode<BillingAllocation>},
    {"PurchaseOrder", &decode<PurchaseOrder>},
    {"ReplenishmentSuggestion", &decode<ReplenishmentSuggestion>},
    {"CustomerReturn", &decode<CustomerReturn>},
    {"SupplierReturn", &decode<SupplierReturn>},
    {"Booking", &decode<Booking>},
    {"MemberSubscription", &decode<MemberSubscription>},
    {"MemberAttendance", &decode<MemberAttendance>},
    {"WarrantyRegistration", &decode<WarrantyRegistration>},
    {"WarrantyClaim", &decode<WarrantyClaim>},
    {"DashboardStats", &decode<DashboardStats>},
    {"CashierDashboardStats", &decode<CashierDashboardStats>},
    {"SuperAdminStats", &decode<SuperAdminStats>},
    {"DashboardTodayOrdersResponse", &decode<DashboardTodayOrdersResponse>},
    {"SalesSummaryStats", &decode<SalesSummaryStats>},
    {"FinancialReportStats", &decode<FinancialReportStats>},
    {"SoldItemsPage", &decode<SoldItemsPage>},
    {"MarketBasketAnalysis", &decode<MarketBasketAnalysis>},
    {"AppNotification", &decodeNotification},
    {"ZelkaChatItem", &decode<ZelkaChatItem>},
    {"ZelkaChatMessage", &decode<ZelkaChatMessage>},
};

enum class Outcome { NotJson, Decoded, Rejected };

inline const Decoder& decoderFor(const uint8_t* data, size_t size) {
  return kDecoders[size ? data[0] % std::size(kDecoders) : 0];
}

// Throws whatever the decoder throws besides JsonTypeError.
inline Outcome runInput(const uint8_t* data, size_t size) {
  if (size < 1) return Outcome::NotJson;
  const Json json = Json::parse(data + 1, data + size, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return Outcome::NotJson;
  try {
    decoderFor(data, size).run(json);
  } catch (const JsonTypeError&) {
    return Outcome::Rejected;
  }
  return Outcome::Decoded;
}

}  // namespace tavoro::fuzz
