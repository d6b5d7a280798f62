#include "demo_routes.h"
namespace demo {
void registerCounterRoutes(DemoServer&) {}
}
