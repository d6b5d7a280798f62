#include "demo_routes.h"
namespace demo {
void registerStoreRoutes(DemoServer&) {}
}
