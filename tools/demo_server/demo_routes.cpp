/*
 * Fills one server with its routes and holds the number and money helpers that route code shares.
 * registerRoutes sets the store guard, lets the groups add their routes in turn, and describes
 * customers and suppliers as data for the generic record handler. The dispatcher prefers the
 * pattern with more fixed segments and, on a tie, the one registered earlier, so call order
 * decides between equally specific patterns.
 */
#include "demo_routes.h"

#include "back_office.h"
#include "record_routes.h"

#include <QString>

#include <cmath>

namespace demo {

// A text counts when the whole of it parses in the C locale: "12.50" gives 12.5, while "12 pcs"
// and "1,5" give the fallback, as do null, booleans, arrays and objects.
double numberOr(const Json& value, double fallback) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    bool parsed = false;
    const double number = QString::fromStdString(value.get<std::string>()).toDouble(&parsed);
    if (parsed) return number;
  }
  return fallback;
}

// Halves round away from zero: 0.125 becomes 12.5, then 13, then 0.13; -0.125 becomes -0.13.
double cents(double amount) { return std::round(amount * 100) / 100; }

// Goes through cents first, so the text and a computed amount agree on halves; 3 becomes "3.00".
std::string money(double amount) { return QString::number(cents(amount), 'f', 2).toStdString(); }

void registerRoutes(DemoServer& server) {
  RecordStore& store = server.store();
  // An empty result lets the call go on to its handler, a reply ends it. The lambda holds a
  // reference, so the store must outlive the server.
  server.setStoreGuard([&store](const Call& call) -> std::optional<Reply> {
    if (allowedStore(store, call)) return std::nullopt;
    return storeRefused();
  });
  registerAuthRoutes(server);
  registerStoreRoutes(server);
  registerCounterRoutes(server);
  registerDashboardRoutes(server);
  registerOrderRoutes(server);
  registerSaleScanRoutes(server);
  registerCustomerRoutes(server);
  registerAttendanceRoutes(server);
  registerSubscriptionRoutes(server);
  registerPlanRoutes(server);
  registerBookingRoutes(server);
  registerBookingScheduleRoutes(server);
  registerServiceRoutes(server);

  // Records served whole by the generic handler: a seed file and one line each.
  serveRecords(server, {.kind = "customers",
                        .base = "/admin/:store/counter/customers",
                        .searchable = {"name", "email", "phone", "code"},
                        .recordKey = "customer",
                        .label = "Customer",
                        .scope = {"store", "store_id"}});

  // The back office: reference data, expenses, invoices, inventory, purchase orders, products and
  // returns.
  registerReferenceRoutes(server);
  registerExpenseRoutes(server);
  registerBillingRoutes(server);
  registerInventoryRoutes(server);
  registerPurchaseOrderRoutes(server);
  registerProductRoutes(server);
  // Returns read the expanded sales and the goods receipts above.
  registerReturnRoutes(server);
  // Warranty items read the expanded sales above.
  registerWarrantyRoutes(server);
  registerMarketBasketRoutes(server);
  registerReportRoutes(server);
  registerNotificationRoutes(server);
  registerZelkaRoutes(server);

  // The store's suppliers: deleting archives one ("is_deleted"), which the list filters out; the
  // store's name comes along as "store".
  RecordStore& records = server.store();
  serveRecords(server, {.kind = "suppliers",
                        .base = "/admin/:store/suppliers",
                        .searchable = {"name", "email", "phone", "address"},
                        .recordKey = "supplier",
                        .label = "Supplier",
                        .scope = {"store", "store_id"},
                        .present =
                            [&records](const Json& record, const Call&) {
                              // Works on a copy, so the nested store reaches the answer without
                              // being written into the stored record.
                              Json shaped = record;
                              if (const Json* home = records.findById("stores", record.value("store_id", Json())))
                                shaped["store"] = Json{{"id", (*home)["id"]}, {"name", home->value("name", Json())}};
                              return shaped;
                            },
                        .defaults = Json{{"email", nullptr}, {"phone", nullptr}, {"address", nullptr},
                                         {"is_deleted", false}},
                        .archives = true,
                        .refuse = [](const Json& candidate, const Json*) -> std::optional<std::string> {
                          // A missing name reads as null and is refused like a number or a text of
                          // spaces; trimming serves this test alone.
                          const Json name = candidate.value("name", Json());
                          if (!name.is_string() || QString::fromStdString(name.get<std::string>()).trimmed().isEmpty())
                            return std::string("The name field is required.");
                          return std::nullopt;
                        }});
}

}  // namespace demo
