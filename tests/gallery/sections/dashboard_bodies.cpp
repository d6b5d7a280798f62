// The dashboard's five role bodies, each over a controller that loads from a fake server on
// 127.0.0.1 answering with the end-to-end runs' figures: the administrator's (with the unpaid
// orders), the manager's, the cashier's, the inventory clerk's and the operator's; and the
// administrator's board while its first load is still under way (the skeleton).
#include "../gallery.h"

#include "api_test_env.h"
#include "app/helpers/detached_task.h"
#include "e2e/e2e_dashboard_replies.h"
#include "fake_rest_server.h"
#include "locator.h"
#include "screens/admin/dashboard/dashboard_controller.h"
#include "screens/admin/dashboard/widgets/dashboard_admin_body.h"
#include "screens/admin/dashboard/widgets/dashboard_staff_bodies.h"
#include "screens/admin/dashboard/widgets/dashboard_super_admin_body.h"
#include "shared/models/tenancy_models.h"
#include "shared/states/auth_state.h"

#include <QVBoxLayout>

using namespace tavoro;
using namespace tavoro::gallery;

namespace {

// Every dashboard request answered with its figures, or never (`hang`).
struct GalleryBodiesBackend {
  test::FakeRestServer& server;
  bool hang;
  void route(const char* method, const char* path, int status, const Json& body) {
    if (hang) {
      server.on(method, path).hang();
    } else {
      server.on(method, path).reply(status, body);
    }
  }
};

// The figures' server, or (`hang`) one that never answers; the app's requests go to it.
void galleryBodiesServer(bool hang) {
  static test::FakeRestServer* answering = nullptr;
  static test::FakeRestServer* silent = nullptr;
  test::FakeRestServer*& server = hang ? silent : answering;
  if (!server) {
    server = new test::FakeRestServer();
    GalleryBodiesBackend backend{*server, hang};
    e2e::routeDashboard(backend);
  }
  test::useApiBase(server->apiUrl());
}

// Ana as `role` in store 5.
void galleryBodiesSignIn(const char* role) {
  signInGalleryStoreAdmin(5);
  AuthState& auth = Locator::instance().get<AuthState>();
  auth.login(QStringLiteral("gallery"), false, {}, {}, User::fromJson(e2e::dashboardUser(role)));
  auth.setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Rice Depot"}}), false);
}

// The page's column: the body over its own controller, which loads once the window shows.
template <typename Body>
QWidget* galleryBodyPage(const char* role, bool hang) {
  galleryBodiesServer(hang);
  galleryBodiesSignIn(role);
  auto* page = new QWidget();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  auto* controller = new DashboardController(page);
  controller->setObjectName(QStringLiteral("gallery_dashboard_controller"));
  controller->setSelectedYear(2025);
  controller->setSelectedMonth(3);
  column->addWidget(new Body(controller, page));
  column->addStretch(1);
  return page;
}

void galleryBodiesLoad(QWidget* page, const Context&) {
  auto* controller = page->findChild<DashboardController*>(QStringLiteral("gallery_dashboard_controller"));
  if (controller) runDetached(controller->load(QPointer<QObject>(page)), QStringLiteral("gallery dashboard"));
}

[[maybe_unused]] const int kGalleryBodyAdmin = registerSection(
    {QStringLiteral("Dashboard: administrator's body"),
     [](const Context&) { return galleryBodyPage<DashboardAdminBody>("admin", false); }, galleryBodiesLoad});
[[maybe_unused]] const int kGalleryBodyAdminLoading = registerSection(
    {QStringLiteral("Dashboard: administrator's body loading"),
     [](const Context&) { return galleryBodyPage<DashboardAdminBody>("admin", true); }, galleryBodiesLoad});
[[maybe_unused]] const int kGalleryBodyManager = registerSection(
    {QStringLiteral("Dashboard: manager's body"),
     [](const Context&) { return galleryBodyPage<DashboardManagerBody>("manager", false); }, galleryBodiesLoad});
[[maybe_unused]] const int kGalleryBodyCashier = registerSection(
    {QStringLiteral("Dashboard: cashier's body"),
     [](const Context&) { return galleryBodyPage<DashboardCashierBody>("cashier", false); }, galleryBodiesLoad});
[[maybe_unused]] const int kGalleryBodyClerk = registerSection(
    {QStringLiteral("Dashboard: inventory clerk's body"),
     [](const Context&) { return galleryBodyPage<DashboardInventoryClerkBody>("inventory clerk", false); },
     galleryBodiesLoad});
[[maybe_unused]] const int kGalleryBodyOperator = registerSection(
    {QStringLiteral("Dashboard: operator's body"),
     [](const Context&) { return galleryBodyPage<DashboardSuperAdminBody>("super admin", false); },
     galleryBodiesLoad});

}  // namespace
