#include "demo_routes.h"

#include "back_office.h"
#include "record_routes.h"

#include <QString>

#include <cmath>

namespace demo {

double numberOr(const Json& value, double fallback) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    bool parsed = false;
    const double number = QString::fromStdString(value.get<std::string>()).toDouble(&parsed);
    if (parsed) return number;
  }
  return fallback;
}

double cents(double amount) { return std::round(amount * 100) / 100; }

std::string money(double amount) { return QString::number(cents(amount), 'f', 2).toStdString(); }

void registerRoutes(DemoServer& server) {
  RecordStore& store = server.store();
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

  // Records served whole by the generic handler: a seed file and one line each.
  serveRecords(server, {.kind = "customers",
                        .base = "/admin/:store/counter/customers",
                        .searchable = {"name", "email", "phone", "code"},
                        .recordKey = "customer",
                        .label = "Customer",
                        .scope = {"store", "store_id"}});

  // The back office: reference data, expenses, invoices, inventory, purchase orders and products.
  registerReferenceRoutes(server);
  registerExpenseRoutes(server);
  registerBillingRoutes(server);
  registerInventoryRoutes(server);
  registerPurchaseOrderRoutes(server);
  registerProductRoutes(server);
}

}  // namespace demo
