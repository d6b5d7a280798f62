/*
 * Turns a role, its modules and a few settings into the ordered list of menu entries, groups and
 * dividers, and decides which of them a path marks as active. `buildSidebarMenu` first has
 * `evaluate` ask the role and module helpers for all their answers, then appends items by those
 * flags alone, so the order of the code is the order of the menu. The settings block comes last in
 * both modes and settles where the sign-out goes. The matching functions at the end work on the
 * routes stored in the entries and need no other state.
 */
#include "widgets/shared/drawers/sidebar_menu.h"

#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/module_labels.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/models/tenancy_models.h"

namespace tavoro {

namespace {

using PMH = PackageModuleHelper;

// With `matches` empty the entry is marked by its own route. A filled list replaces that route, so
// it has to name it again; `excludes` applies in both cases.
SidebarNavChild child(AppIcon icon, QString label, QString route, QStringList excludes = {},
                      QStringList matches = {}) {
  SidebarNavChild c;
  c.icon = icon;
  c.label = std::move(label);
  c.route = std::move(route);
  c.excludeRoutes = std::move(excludes);
  c.matchRoutes = std::move(matches);
  return c;
}

SidebarMenuItem entryItem(SidebarNavChild c) {
  SidebarMenuItem item;
  item.kind = SidebarMenuItem::Kind::entry;
  item.entry = std::move(c);
  return item;
}

SidebarMenuItem groupItem(SidebarGroupId id, AppIcon icon, QString label, QList<SidebarNavChild> children) {
  SidebarMenuItem item;
  item.kind = SidebarMenuItem::Kind::group;
  item.group = id;
  item.icon = icon;
  item.label = std::move(label);
  item.children = std::move(children);
  return item;
}

SidebarMenuItem dividerItem() {
  SidebarMenuItem item;
  item.kind = SidebarMenuItem::Kind::divider;
  return item;
}

// The rules of the helpers evaluated once, for the role and modules of the input.
struct Rules {
  bool isAdmin, isManager, isCashier, showDashboard, superAdmin;
  bool customers, plans, subscriptions, attendance, bookings, hubReservations, hubMeets, hubEvents;
  bool expenses, billings, warranties, customerReturns, supplierReturns, orders, products, services;
  bool inventory, supplies, suppliers, purchaseOrders, reports, analytics, settings, kitchen;
  bool productSetupModule;
};

// Runs the helpers against the input instead of the live session: a temporary user and module list
// are put behind the auth view, and the answers are copied into plain flags.
Rules evaluate(const SidebarMenuInput& input) {
  User user;
  // A null role leaves the user without any role object, which is not the same as a role with an
  // empty name.
  if (!input.role.isNull()) {
    Role role;
    role.name = input.role;
    user.role = role;
  }
  const QStringList modules = input.modules;
  // The view has to exist before the first helper call, since `hasProductSetupModule` takes no
  // argument and can learn of the modules only from outside. The first lambda refers to `user`,
  // which is declared earlier and so outlives the view.
  AuthStateViewOverride view([&user] { return &user; }, [modules] { return modules; });
  const QString& r = input.role;
  Rules rules{};
  rules.isAdmin = RoleHelper::isAdmin(r);
  rules.isManager = RoleHelper::isManager(r);
  rules.isCashier = RoleHelper::isCashier(r);
  rules.showDashboard = RoleHelper::showDashboard(r);
  rules.superAdmin = PMH::isSuperAdmin(r);
  rules.customers = PMH::showCustomers(r);
  rules.plans = PMH::showPlans(r);
  rules.subscriptions = PMH::showSubscriptions(r);
  rules.attendance = PMH::showAttendance(r);
  rules.bookings = PMH::showBookings(r);
  rules.hubReservations = PMH::showHubReservations(r);
  rules.hubMeets = PMH::showHubMeets(r);
  rules.hubEvents = PMH::showHubEvents(r);
  rules.expenses = PMH::showExpenses(r);
  rules.billings = PMH::showBillings(r);
  rules.warranties = PMH::showWarranties(r);
  rules.customerReturns = PMH::showCustomerReturns(r);
  rules.supplierReturns = PMH::showSupplierReturns(r);
  rules.orders = PMH::showOrders(r);
  rules.products = PMH::showProducts(r);
  rules.services = PMH::showServices(r);
  rules.inventory = PMH::showInventory(r);
  rules.supplies = PMH::showSupplies(r);
  rules.suppliers = PMH::showSuppliers(r);
  rules.purchaseOrders = PMH::showPurchaseOrders(r);
  rules.reports = PMH::showReports(r);
  rules.analytics = PMH::showAnalytics(r);
  rules.settings = PMH::showSettings(r);
  rules.kitchen = PMH::showKitchen(r);
  rules.productSetupModule = PMH::hasProductSetupModule();
  return rules;
}

class Labels {
 public:
  // Keeps a reference, not a copy, so the map must outlive this object. In `buildSidebarMenu` it
  // belongs to the input, which does.
  explicit Labels(const QMap<QString, QString>& labels) : _labels(labels) {}
  // A missing label and one of blanks only both give the fallback; " Guests " is shown as
  // "Guests".
  QString operator()(const QString& key, const QString& fallback) const {
    const QString label = _labels.value(key).trimmed();
    return label.isEmpty() ? fallback : label;
  }

 private:
  const QMap<QString, QString>& _labels;
};

// The account entry comes first and the sign-out last for everyone. When only `isCashier` holds,
// the list is Account Settings, Receipt & Printer, Logout; an admin with the product setup module
// gets all seven entries.
QList<SidebarNavChild> settingsChildren(const Rules& rules) {
  QList<SidebarNavChild> list;
  list << child(AppIcon::person, QStringLiteral("Account Settings"), QStringLiteral("/settings/account"), {},
                {QStringLiteral("/settings/account"), QStringLiteral("/settings/profile"),
                 QStringLiteral("/settings/change-password")});
  if (rules.isAdmin) {
    // The extra routes keep this entry marked on the pages below it that have no entry of their
    // own, such as "/settings/users".
    list << child(AppIcon::adminPanelSettings, QStringLiteral("Administration"),
                  QStringLiteral("/settings/administration"), {},
                  {QStringLiteral("/settings/administration"), QStringLiteral("/settings/company"),
                   QStringLiteral("/settings/users"), QStringLiteral("/settings/product-setting")});
    list << child(AppIcon::notifications, QStringLiteral("Notifications"), QStringLiteral("/settings/notifications"));
  }
  if ((rules.isAdmin || rules.isManager) && rules.productSetupModule) {
    list << child(AppIcon::inventory, QStringLiteral("Product Setup"), QStringLiteral("/settings/product-setup"));
  }
  if (rules.isAdmin || rules.isManager || rules.isCashier) {
    list << child(AppIcon::receiptLong, QStringLiteral("Receipt & Printer"), QStringLiteral("/settings/receipt-printer"));
  }
  if (!rules.isCashier) {
    list << child(AppIcon::palette, QStringLiteral("Personalization"), QStringLiteral("/settings/personalization"));
  }
  list << sidebarLogoutEntry();
  return list;
}

// The sign-out is offered in exactly one place: as the last child of the settings group, or
// through `standaloneLogout` when the role has no settings. A change to one branch must keep the
// other in step.
void appendSettingsBlock(SidebarMenu& menu, const Rules& rules) {
  if (rules.settings) {
    menu.items << dividerItem();
    menu.items << groupItem(SidebarGroupId::settings, AppIcon::settings, QStringLiteral("Settings"),
                            settingsChildren(rules));
  } else {
    menu.standaloneLogout = true;
  }
}

// The slash keeps the comparison on whole path segments: "/pos/orders" covers "/pos/orders/12" but
// not "/pos/orders-archive".
bool covers(const QString& path, const QString& route) {
  return path == route || path.startsWith(route + QLatin1Char('/'));
}

}  // namespace

QString sidebarModeName(AppSidebarMode mode) {
  return mode == AppSidebarMode::pos ? QStringLiteral("AppSidebarMode.pos") : QStringLiteral("AppSidebarMode.kitchen");
}

// The entry has no route; `isLogout` is what tells it apart, and it is never marked as active.
SidebarNavChild sidebarLogoutEntry() {
  SidebarNavChild logout;
  logout.icon = AppIcon::logout;
  logout.label = QStringLiteral("Logout");
  logout.isLogout = true;
  logout.color = QColor::fromRgba(sidebarLogoutColor);
  return logout;
}

SidebarMenu buildSidebarMenu(const SidebarMenuInput& input) {
  const Rules rules = evaluate(input);
  const Labels label(input.labels);
  SidebarMenu menu;
  auto& items = menu.items;

  // Built before the modes part, because both use it and only the route differs.
  const SidebarNavChild orders =
      child(AppIcon::description, label(QStringLiteral("orders"), QStringLiteral("Orders")),
            input.mode == AppSidebarMode::kitchen ? QStringLiteral("/kitchen/orders") : QStringLiteral("/pos/orders"));

  // The kitchen menu ends here: orders if allowed, then the settings block. Entries added further
  // down do not reach it.
  if (input.mode == AppSidebarMode::kitchen) {
    if (rules.orders) items << entryItem(orders);
    appendSettingsBlock(menu, rules);
    return menu;
  }

  if (rules.showDashboard) items << entryItem(child(AppIcon::dashboard, QStringLiteral("Dashboard"), QStringLiteral("/dashboard")));
  // These entries are added to the rest, not shown in place of it; whatever the other rules allow
  // still follows.
  if (rules.superAdmin) {
    items << entryItem(child(AppIcon::business, QStringLiteral("Companies"), QStringLiteral("/pos/companies")));
    items << entryItem(child(AppIcon::hub, QStringLiteral("Orvel"), QStringLiteral("/pos/hubs")));
    items << entryItem(child(AppIcon::cardMembership, QStringLiteral("Packages"), QStringLiteral("/pos/packages")));
    items << groupItem(SidebarGroupId::platformCatalog, AppIcon::layers, QStringLiteral("Catalog"),
                       {child(AppIcon::gridView, QStringLiteral("Products"), QStringLiteral("/pos/catalog/products")),
                        child(AppIcon::tray, QStringLiteral("Requests"), QStringLiteral("/pos/catalog/requests")),
                        child(AppIcon::settings, QStringLiteral("Settings"), QStringLiteral("/pos/catalog/settings"))});
  }

  // Membership
  const SidebarNavChild customers =
      child(AppIcon::people, label(QStringLiteral("customers"), QStringLiteral("Customers")), QStringLiteral("/pos/customers"));
  const SidebarNavChild subscriptions = child(
      AppIcon::autorenew, label(QStringLiteral("subscriptions"), QStringLiteral("Subscriptions")), QStringLiteral("/pos/subscriptions"));
  const SidebarNavChild attendance = child(
      AppIcon::fact, label(QStringLiteral("member_attendance"), QStringLiteral("Attendance")), QStringLiteral("/pos/attendance"));
  // The group needs both subscriptions and attendance. With customers and subscriptions alone, the
  // two become plain entries; customers never forms a group by itself.
  if (rules.subscriptions && rules.attendance) {
    QList<SidebarNavChild> children;
    if (rules.customers) children << customers;
    children << subscriptions << attendance;
    items << groupItem(SidebarGroupId::membership, AppIcon::personCheck, QStringLiteral("Membership"), children);
  } else {
    if (rules.customers) items << entryItem(customers);
    if (rules.subscriptions) items << entryItem(subscriptions);
    if (rules.attendance) items << entryItem(attendance);
  }

  // The store's catalogue group forms only with at least two children.
  const SidebarNavChild plans = child(AppIcon::creditCard, label(QStringLiteral("membership_plans"), QStringLiteral("Plans")),
                                      QStringLiteral("/pos/plans"));
  // Products and plans count 2 and form the group; plans alone count 1 and stay a plain entry. The
  // count is needed this early because a plain plans entry stands here, while the group follows
  // only after the orders.
  const int catalogCount = int(rules.products) + int(rules.services) + int(rules.plans) + int(rules.supplies);
  const bool catalogGroup = catalogCount >= 2;
  if (rules.plans && !catalogGroup) items << entryItem(plans);

  // The route of "Bookings" is a prefix of its two siblings. Without the excluded routes,
  // "/pos/bookings/policies" would mark both "Bookings" and "Policies".
  if (rules.bookings) {
    items << groupItem(
        SidebarGroupId::bookings, AppIcon::event,
        label(QStringLiteral("reservations"), moduleDisplayName(QStringLiteral("reservations"))),
        {child(AppIcon::event, QStringLiteral("Bookings"), QStringLiteral("/pos/bookings"),
               {QStringLiteral("/pos/bookings/availability"), QStringLiteral("/pos/bookings/policies")}),
         child(AppIcon::tune, QStringLiteral("Availability"), QStringLiteral("/pos/bookings/availability")),
         child(AppIcon::gavel, QStringLiteral("Policies"), QStringLiteral("/pos/bookings/policies"))});
  }
  // As with the bookings above, each sibling's route is excluded from the first child; a new page
  // below "/pos/hub-reservations" with its own entry has to be added to that list too.
  if (rules.hubReservations) {
    items << groupItem(
        SidebarGroupId::hubReservations, AppIcon::bookOnline,
        label(QStringLiteral("hub_reservations"), QStringLiteral("Reservations")),
        {child(AppIcon::bookOnline, QStringLiteral("Bookings"), QStringLiteral("/pos/hub-reservations"),
               {QStringLiteral("/pos/hub-reservations/availability"), QStringLiteral("/pos/hub-reservations/resources"),
                QStringLiteral("/pos/hub-reservations/policies")}),
         child(AppIcon::calendarMonth, QStringLiteral("Availability"), QStringLiteral("/pos/hub-reservations/availability")),
         child(AppIcon::racket, QStringLiteral("Resources"), QStringLiteral("/pos/hub-reservations/resources")),
         child(AppIcon::gavel, QStringLiteral("Policies"), QStringLiteral("/pos/hub-reservations/policies"))});
  }
  if (rules.hubMeets) {
    items << entryItem(child(AppIcon::groups, label(QStringLiteral("hub_meets"), QStringLiteral("Meets")), QStringLiteral("/pos/hub-meets")));
  }
  if (rules.hubEvents) {
    items << entryItem(child(AppIcon::trophy, label(QStringLiteral("hub_events"), QStringLiteral("Events")), QStringLiteral("/pos/hub-events")));
  }
  // The kitchen entry is dropped when zero-stock orders complete by themselves, even if the role
  // may see it. Its excluded route is the orders page of the kitchen mode, which lies below
  // "/kitchen" and would otherwise mark this entry.
  if (rules.kitchen && !input.autoCompleteZeroStockOrder) {
    items << entryItem(child(AppIcon::flame, label(QStringLiteral("kitchen"), QStringLiteral("Kitchen")), QStringLiteral("/kitchen"),
                             {QStringLiteral("/kitchen/orders")}));
  }
  if (rules.orders) items << entryItem(orders);

  const SidebarNavChild products = child(AppIcon::gridView, label(QStringLiteral("products"), QStringLiteral("Products")),
                                         QStringLiteral("/pos/products"));
  const SidebarNavChild services = child(AppIcon::build, label(QStringLiteral("services"), QStringLiteral("Services")),
                                         QStringLiteral("/pos/services"));
  const SidebarNavChild supplies = child(AppIcon::tray, label(QStringLiteral("supplies"), QStringLiteral("Supplies")),
                                         QStringLiteral("/pos/supplies"));
  if (catalogGroup) {
    QList<SidebarNavChild> children;
    if (rules.products) children << products;
    if (rules.services) children << services;
    if (rules.plans) children << plans;
    if (rules.supplies) children << supplies;
    items << groupItem(SidebarGroupId::catalog, AppIcon::layers, QStringLiteral("Catalog"), children);
  } else {
    // Plans is absent from this branch because its plain entry was already added above; adding it
    // here would show it twice.
    if (rules.products) items << entryItem(products);
    if (rules.services) items << entryItem(services);
    if (rules.supplies) items << entryItem(supplies);
  }

  if (rules.inventory) {
    items << entryItem(child(AppIcon::inventory, label(QStringLiteral("inventory"), QStringLiteral("Inventory")), QStringLiteral("/pos/inventory")));
  }
  if (rules.suppliers) {
    items << entryItem(child(AppIcon::groups, label(QStringLiteral("suppliers"), QStringLiteral("Suppliers")), QStringLiteral("/pos/suppliers")));
  }
  if (rules.purchaseOrders) {
    items << entryItem(child(AppIcon::receiptLong, label(QStringLiteral("purchase_orders"), QStringLiteral("Purchase Orders")),
                             QStringLiteral("/pos/purchase-orders")));
  }
  if (rules.warranties) {
    items << entryItem(child(AppIcon::verifiedUser, label(QStringLiteral("warranties"), QStringLiteral("Warranties")),
                             QStringLiteral("/pos/warranties")));
  }
  // One kind of return is enough for this group, unlike the catalogue and finance groups, which
  // need two entries.
  if (rules.customerReturns || rules.supplierReturns) {
    QList<SidebarNavChild> children;
    if (rules.customerReturns) {
      children << child(AppIcon::turnLeft, label(QStringLiteral("customer_returns"), QStringLiteral("Customer Returns")),
                        QStringLiteral("/pos/customer-returns"));
    }
    if (rules.supplierReturns) {
      children << child(AppIcon::turnRight, label(QStringLiteral("supplier_returns"), QStringLiteral("Supplier Returns")),
                        QStringLiteral("/pos/supplier-returns"));
    }
    items << groupItem(SidebarGroupId::returns, AppIcon::assignmentReturn, QStringLiteral("Returns"), children);
  }
  const SidebarNavChild billing = child(AppIcon::receiptLong, label(QStringLiteral("billings"), QStringLiteral("Billing")),
                                        QStringLiteral("/pos/billings"));
  const SidebarNavChild expenses = child(AppIcon::payments, label(QStringLiteral("expenses"), QStringLiteral("Expenses")),
                                         QStringLiteral("/pos/expenses"));
  // Both entries must be allowed to form the group; a single one is shown directly, so nobody has
  // to unfold a group for one entry.
  if (rules.billings && rules.expenses) {
    items << groupItem(SidebarGroupId::finance, AppIcon::wallet, QStringLiteral("Finance"), {billing, expenses});
  } else {
    if (rules.billings) items << entryItem(billing);
    if (rules.expenses) items << entryItem(expenses);
  }
  if (rules.reports) {
    items << entryItem(child(AppIcon::barChart, label(QStringLiteral("reports"), QStringLiteral("Reports")), QStringLiteral("/pos/reports")));
  }
  if (rules.analytics) {
    // The label key, the fallback text and the route use different words here, so none of them can
    // be derived from another.
    items << entryItem(child(AppIcon::shoppingCart, label(QStringLiteral("analytics"), QStringLiteral("Market Basket")),
                             QStringLiteral("/pos/market-basket")));
  }
  appendSettingsBlock(menu, rules);
  return menu;
}

bool sidebarRouteMatches(const QString& path, const QString& route, const QStringList& excludeRoutes) {
  // The empty route must be refused first: `covers` would compare with a bare "/" and match every
  // absolute path.
  if (route.isEmpty() || !covers(path, route)) return false;
  // An excluded route takes its subpages with it: with "/pos/bookings/policies" excluded,
  // "/pos/bookings/policies/3" does not match "/pos/bookings", while "/pos/bookings/3" still does.
  for (const QString& exclude : excludeRoutes) {
    if (covers(path, exclude)) return false;
  }
  return true;
}

// One matching route is enough, but the excluded routes are checked against each of them, so an
// excluded page cannot get in through another entry of `matchRoutes`.
bool sidebarChildMatchesPath(const QString& path, const SidebarNavChild& child) {
  if (child.isLogout) return false;
  const QStringList routes = child.matchRoutes.isEmpty() ? QStringList{child.route} : child.matchRoutes;
  for (const QString& route : routes) {
    if (sidebarRouteMatches(path, route, child.excludeRoutes)) return true;
  }
  return false;
}

// A group counts as active through its children alone; its sign-out child never contributes, and a
// group without children is never active.
bool sidebarGroupMatchesPath(const QString& path, const SidebarMenuItem& group) {
  for (const SidebarNavChild& c : group.children) {
    if (sidebarChildMatchesPath(path, c)) return true;
  }
  return false;
}

}  // namespace tavoro
