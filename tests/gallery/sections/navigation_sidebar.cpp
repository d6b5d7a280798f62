// The navigation sidebar: docked expanded and as a rail with an open flyout (desktop), the phone's
// modal drawer, in the filled and the minimal style.
#include "../gallery.h"
#include "shared/models/json.h"

#include "shared/services/locator_setup.h"
#include "app/config/colors_config.h"
#include "app/services/app_navigation.h"
#include "locator.h"
#include "shared/states/auth_state.h"
#include "widgets/shared/drawers/app_sidebar_drawer.h"
#include "widgets/shared/drawers/sidebar_flyout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

using namespace tavoro;

namespace {

class GalleryNavigation : public AppNavigation {
 public:
  QString currentPath() const override { return QStringLiteral("/pos/products"); }
  void go(const QString&, const QVariant&) override {}
  void push(const QString&, const QVariant&) override {}
  bool canPop() const override { return false; }
  void pop(const QVariant&) override {}
};

// A signed-in admin of a store with a broad module list, as the shell hands it to the drawer
// (no server is asked: the count is known, and the company has no logo).
SidebarSession signInSample() {
  // Static because install receives its address, which must stay valid after this function
  // returns. Later calls install the same object again.
  static GalleryNavigation navigation;
  AppNavigation::install(&navigation);
  // Sets the locator up only if nothing has registered the auth state yet, so a second page does
  // not repeat the setup.
  if (!Locator::instance().isRegistered<AuthState>()) setupLocator();
  AuthState& auth = Locator::instance().get<AuthState>();
  const SidebarSession session{QStringLiteral("admin"),
                               {"products", "services", "supplies", "inventory", "orders", "customers", "subscriptions",
                                "member_attendance", "suppliers", "purchase_orders", "billings", "expenses", "reports",
                                "customer_returns", "supplier_returns"},
                               {},
                               false,
                               QStringLiteral("Harbor Goods Co."),
                               std::nullopt,
                               std::nullopt,
                               QStringLiteral("Main Street branch"),
                               3};
  // The second sidebar page normally stops here: the first has already signed in, and the session
  // returned is the same fixed one.
  if (auth.isAuthenticated()) return session;
  User user = User::fromJson(Json{{"id", 1},
                                  {"first_name", "Ana"},
                                  {"role", Json{{"id", 1}, {"name", "admin"}}},
                                  {"company", Json{{"id", 3}, {"name", "Harbor Goods Co."}}}});
  // Takes the modules from the session above, so the auth state and the drawers agree on what the
  // user may open. The store name and the count of 3 below repeat the session's values by hand and
  // must be kept in step.
  auth.login(QStringLiteral("gallery"), false, session.modules, {}, user);
  auth.setSelectedStore(Store::fromJson(Json{{"id", 4}, {"name", "Main Street branch"}}), false);
  auth.setAccessibleStoreCount(3);
  return session;
}

QWidget* sidebarPage(const gallery::Context& ctx, AppSidebarStyle style) {
  const SidebarSession session = signInSample();
  // One static value for the whole process, so each build sets it before creating its drawers.
  // Otherwise a page would take the style left by the page built before it.
  ColorsConfig::sidebarStyle = style;
  auto* page = new QWidget();
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(24);
  const int height = ctx.size.height();
  if (ctx.phone) {
    auto* drawer = new AppSidebarDrawer(session, AppSidebarMode::pos, false, false, {}, page);
    drawer->setFixedSize(304, height);
    row->addWidget(drawer);
  } else {
    auto* expanded = new AppSidebarDrawer(session, AppSidebarMode::pos, true, false, [] {}, page);
    expanded->setFixedSize(280, height);
    row->addWidget(expanded);
    auto* rail = new AppSidebarDrawer(session, AppSidebarMode::pos, true, true, [] {}, page);
    // Tells the rail from the expanded drawer, which has the same type; openFirstGroups looks it
    // up by this name.
    rail->setObjectName(QStringLiteral("gallery_rail"));
    rail->setFixedSize(72, height);
    row->addWidget(rail);
  }
  row->addStretch(1);
  return page;
}

void openFirstGroups(QWidget* page, const gallery::Context& ctx) {
  // Unfold the catalogue group of the expanded sidebar, and open the rail's Finance flyout.
  for (auto* drawer : page->findChildren<AppSidebarDrawer*>()) {
    // Leaves the rail alone in this pass; the timer below opens its flyout.
    if (drawer->isCompact()) continue;
    // A drawer without this group is passed over, as the lookup then gives null.
    if (auto* header = drawer->findChild<QAbstractButton*>(QStringLiteral("sidebar_group:Catalog"))) header->click();
  }
  if (ctx.phone) return;
  // Gives the page 50 ms before the rail's group is clicked. With the page as context, the timer
  // does nothing if the page is deleted meanwhile.
  QTimer::singleShot(50, page, [page] {
    if (auto* rail = page->findChild<AppSidebarDrawer*>(QStringLiteral("gallery_rail"))) {
      if (auto* anchor = rail->findChild<CollapsedNavGroup*>(QStringLiteral("sidebar_group:Finance"))) anchor->click();
    }
  });
}

// A section's builder gets only the context, so a small lambda adds the style. Both sections share
// the opener.
[[maybe_unused]] const int filledRegistered = gallery::registerSection(
    {QStringLiteral("Navigation sidebar (filled)"),
     [](const gallery::Context& ctx) { return sidebarPage(ctx, AppSidebarStyle::filled); }, openFirstGroups});
[[maybe_unused]] const int minimalRegistered = gallery::registerSection(
    {QStringLiteral("Navigation sidebar (minimal)"),
     [](const gallery::Context& ctx) { return sidebarPage(ctx, AppSidebarStyle::minimal); }, openFirstGroups});

}  // namespace
