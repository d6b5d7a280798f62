#include "demo_routes.h"

#include "back_office.h"
#include "record_routes.h"

namespace demo {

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

  // Records served whole by the generic handler: a seed file and one line each.
  serveRecords(server, {.kind = "customers",
                        .base = "/admin/:store/counter/customers",
                        .searchable = {"name", "email", "phone", "code"},
                        .recordKey = "customer",
                        .label = "Customer",
                        .scope = {"store", "store_id"}});

  // The back office: reference data, expenses, inventory and products.
  registerReferenceRoutes(server);
  registerExpenseRoutes(server);
  registerInventoryRoutes(server);
  registerProductRoutes(server);
}

}  // namespace demo
