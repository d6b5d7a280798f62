// The menu rules by role and store modules, the labels, the two modes and the active test.
#include <QtTest>

#include "test_registry.h"
#include "widgets/shared/drawers/sidebar_menu.h"

using namespace tavoro;

namespace {

// The menu as one line: entries by label, groups as "Label[child, ...]", "|" for the divider
// and "+Logout" for the sign-out below the list.
QString outline(const SidebarMenu& menu) {
  QStringList parts;
  for (const SidebarMenuItem& item : menu.items) {
    switch (item.kind) {
      case SidebarMenuItem::Kind::entry:
        parts << item.entry.label;
        break;
      case SidebarMenuItem::Kind::divider:
        parts << QStringLiteral("|");
        break;
      // Only child labels are printed, so a wrong route never shows in an outline. Routes are
      // covered by the kitchen mode test and by activeEntries.
      case SidebarMenuItem::Kind::group: {
        QStringList children;
        for (const SidebarNavChild& c : item.children) children << c.label;
        parts << item.label + QLatin1Char('[') + children.join(QStringLiteral(", ")) + QLatin1Char(']');
        break;
      }
    }
  }
  // The sign-out is a flag on the menu and not an item, so it is appended after the loop. A menu
  // with no items therefore gives just "+Logout", with no separator in front.
  if (menu.standaloneLogout) parts << QStringLiteral("+Logout");
  return parts.join(QStringLiteral("; "));
}

// The defaults are the pos mode, the flag off and no custom labels, so the table rows vary role
// and modules alone. The labels are taken by value so that they can be moved into the input.
SidebarMenu menuFor(const QString& role, const QStringList& modules, AppSidebarMode mode = AppSidebarMode::pos,
                    bool autoComplete = false, QMap<QString, QString> labels = {}) {
  SidebarMenuInput input;
  input.role = role;
  input.modules = modules;
  input.mode = mode;
  input.autoCompleteZeroStockOrder = autoComplete;
  input.labels = std::move(labels);
  return buildSidebarMenu(input);
}

// The tail of an admin menu, starting at the divider. It is a QString so that a plain literal can
// be joined to it with +, and the literal in front must end in "; " to match the separator used by
// outline.
const QString adminSettings =
    "|; Settings[Account Settings, Administration, Notifications, Product Setup, Receipt & Printer, Personalization, "
    "Logout]";
// The same tail without Product Setup, expected by the admin cases whose modules do not include
// products.
const QString adminSettingsNoSetup =
    "|; Settings[Account Settings, Administration, Notifications, Receipt & Printer, Personalization, Logout]";

}  // namespace

class TstSidebarMenu : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this slot first and then runs menuByRoleAndModules once per row. The column
  // names and types must match the QFETCH lines there, and each row must stream its values in
  // column order.
  void menuByRoleAndModules_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QString>("expected");

    QTest::newRow("admin, products and services") << "admin" << QStringList{"products", "services"}
        << "Dashboard; Catalog[Products, Services]; " + adminSettings;
    QTest::newRow("admin, products alone") << "admin" << QStringList{"products"}
        << "Dashboard; Products; " + adminSettings;
    // Plans come first in the module list but last in the group: the menu order does not follow
    // the order of the modules.
    QTest::newRow("plans join the catalogue group") << "admin" << QStringList{"membership_plans", "products"}
        << "Dashboard; Catalog[Products, Plans]; " + adminSettings;
    QTest::newRow("plans alone stay a single entry") << "admin" << QStringList{"membership_plans"}
        << "Dashboard; Plans; " + adminSettingsNoSetup;
    // Customers and subscriptions stay flat here; the next row adds member_attendance and expects
    // all three inside Membership.
    QTest::newRow("no membership group without attendance") << "admin" << QStringList{"customers", "subscriptions"}
        << "Dashboard; Customers; Subscriptions; " + adminSettingsNoSetup;
    QTest::newRow("membership group") << "manager" << QStringList{"customers", "subscriptions", "member_attendance"}
        << "Dashboard; Membership[Customers, Subscriptions, Attendance]; |; Settings[Account Settings, Receipt & Printer, "
           "Personalization, Logout]";
    // Unlike the catalogue, which becomes a single entry when it has one member, Returns stays a
    // group around one child.
    QTest::newRow("returns group of one") << "admin" << QStringList{"customer_returns"}
        << "Dashboard; Returns[Customer Returns]; " + adminSettingsNoSetup;
    // The reservations and hub_reservations modules each give a group labelled Reservations. In
    // the outline only the children tell them apart: the second one also has Resources.
    QTest::newRow("finance group, bookings, hub modules") << "admin"
        << QStringList{"billings", "expenses", "reservations", "hub_meets", "hub_events", "hub_reservations"}
        << "Dashboard; Reservations[Bookings, Availability, Policies]; Reservations[Bookings, Availability, Resources, "
           "Policies]; Meets; Events; Finance[Billing, Expenses]; " + adminSettingsNoSetup;
    QTest::newRow("billing alone") << "admin" << QStringList{"billings"}
        << "Dashboard; Billing; " + adminSettingsNoSetup;
    // The module list is empty, yet Customers, Kitchen, Orders and others are expected, so an
    // empty list does not hide them from a cashier.
    QTest::newRow("cashier, every module present") << "cashier" << QStringList{}
        << "Dashboard; Customers; Attendance; Kitchen; Orders; Supplies; Inventory; |; Settings[Account Settings, "
           "Receipt & Printer, Logout]";
    QTest::newRow("inventory clerk") << "inventory clerk" << QStringList{"inventory", "suppliers", "purchase_orders", "pos"}
        << "Dashboard; Inventory; Suppliers; Purchase Orders; |; Settings[Account Settings, Personalization, Logout]";
    QTest::newRow("super admin") << "super admin" << QStringList{"products", "orders"}
        << "Dashboard; Companies; Orvel; Packages; Catalog[Products, Requests, Settings]; |; Settings[Account Settings, "
           "Personalization, Logout]";
    // No settings group is expected for this role, so Logout has no group to sit in and becomes
    // the standalone one.
    QTest::newRow("production head, other pages") << "production head" << QStringList{"kitchen", "orders"}
        << "Kitchen; +Logout";
    QTest::newRow("no role") << QString() << QStringList{} << "+Logout";
    // Kitchen and orders are last in the list but follow Dashboard in the menu. Supplies is a
    // Catalog child here, while the cashier row has it as an entry of its own.
    QTest::newRow("admin, full store") << "admin"
        << QStringList{"products", "services", "supplies", "inventory", "suppliers", "purchase_orders", "warranties",
                       "customer_returns", "supplier_returns", "reports", "analytics", "orders", "kitchen"}
        << "Dashboard; Kitchen; Orders; Catalog[Products, Services, Supplies]; Inventory; Suppliers; Purchase Orders; "
           "Warranties; Returns[Customer Returns, Supplier Returns]; Reports; Market Basket; " + adminSettings;
  }
  void menuByRoleAndModules() {
    QFETCH(QString, role);
    QFETCH(QStringList, modules);
    QFETCH(QString, expected);
    // The whole line is compared, so an extra, missing or moved entry fails the row.
    QCOMPARE(outline(menuFor(role, modules)), expected);
  }

  void kitchenModeAndTheZeroStockFlag() {
    // Production roles pass neither the orders nor the settings rules: only the sign-out is left.
    QCOMPARE(outline(menuFor("production staff", {"kitchen"}, AppSidebarMode::kitchen)), QStringLiteral("+Logout"));
    const SidebarMenu kitchen = menuFor("admin", {"orders", "kitchen"}, AppSidebarMode::kitchen);
    QCOMPARE(outline(kitchen), "Orders; " + adminSettingsNoSetup);
    // The label alone cannot show which orders page is meant, so the route is checked too. A
    // failed comparison above leaves the function, so first() is not reached on an empty list.
    QCOMPARE(kitchen.items.first().entry.route, QStringLiteral("/kitchen/orders"));

    QVERIFY(outline(menuFor("cashier", {"kitchen", "orders"})).startsWith("Dashboard; Kitchen; Orders"));
    // The same role and modules as the line above, with the flag on: Kitchen drops out and Orders
    // follows Dashboard directly.
    QVERIFY(outline(menuFor("cashier", {"kitchen", "orders"}, AppSidebarMode::pos, true)).startsWith("Dashboard; Orders"));
  }

  void companyLabelsReplaceDefaults() {
    // Labels are keyed by module and trimmed: "  Goods " becomes "Goods", while the blank one for
    // services falls back to the default. The reservations label renames the group and leaves its
    // children alone.
    const SidebarMenu menu = menuFor("admin", {"products", "services", "reservations"}, AppSidebarMode::pos, false,
                                     {{"products", "  Goods "}, {"services", "   "}, {"reservations", "Appointments"}});
    QCOMPARE(outline(menu), "Dashboard; Appointments[Bookings, Availability, Policies]; Catalog[Goods, Services]; " +
                                adminSettings);
  }

  void routeMatching_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QStringList>("excludes");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << "/pos/orders" << "/pos/orders" << QStringList{} << true;
    QTest::newRow("below") << "/pos/orders/12" << "/pos/orders" << QStringList{} << true;
    // A route matches itself or a path that continues with a slash, so a longer word with the same
    // beginning does not count.
    QTest::newRow("prefix of a word") << "/pos/orders-archive" << "/pos/orders" << QStringList{} << false;
    QTest::newRow("excluded") << "/kitchen/orders" << "/kitchen" << QStringList{"/kitchen/orders"} << false;
    QTest::newRow("below an exclude") << "/pos/bookings/policies/3" << "/pos/bookings"
                                      << QStringList{"/pos/bookings/availability", "/pos/bookings/policies"} << false;
    // Excludes follow the same whole-segment rule: "policies/3" above is excluded, but "policiesx"
    // is not and still matches through /pos/bookings.
    QTest::newRow("exclude is only a prefix") << "/pos/bookings/policiesx" << "/pos/bookings"
                                              << QStringList{"/pos/bookings/policies"} << true;
    // An empty string is a prefix of any path, so this row pins down that an empty route matches
    // nothing.
    QTest::newRow("empty route") << "/pos" << "" << QStringList{} << false;
  }
  void routeMatching() {
    QFETCH(QString, path);
    QFETCH(QString, route);
    QFETCH(QStringList, excludes);
    QFETCH(bool, matches);
    QCOMPARE(sidebarRouteMatches(path, route, excludes), matches);
  }

  // Which entries a location lights up in a real menu.
  void activeEntries_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("active");
    // This path also lies below the bookings route, so without an exclude on Bookings both entries
    // would light up.
    QTest::newRow("availability, not bookings") << "/pos/bookings/availability" << QStringList{"Availability"};
    QTest::newRow("bookings detail") << "/pos/bookings/7" << QStringList{"Bookings"};
    // Kitchen must not claim this page, and in pos mode the Orders entry does not point to it, so
    // nothing is lit.
    QTest::newRow("kitchen orders") << "/kitchen/orders" << QStringList{};
    QTest::newRow("kitchen") << "/kitchen" << QStringList{"Kitchen"};
    QTest::newRow("users page is administration") << "/settings/users" << QStringList{"Administration"};
    QTest::newRow("password page is account") << "/settings/change-password" << QStringList{"Account Settings"};
    QTest::newRow("orders archive") << "/pos/orders-archive" << QStringList{};
  }
  void activeEntries() {
    QFETCH(QString, path);
    QFETCH(QStringList, active);
    // These modules supply the Bookings, Availability and Kitchen entries that the rows name;
    // Administration and Account Settings come from the admin settings group.
    const SidebarMenu menu = menuFor("admin", {"reservations", "kitchen", "orders"});
    QStringList found;
    for (const SidebarMenuItem& item : menu.items) {
      if (item.kind == SidebarMenuItem::Kind::entry && sidebarChildMatchesPath(path, item.entry)) found << item.entry.label;
      for (const SidebarNavChild& c : item.children) {
        if (sidebarChildMatchesPath(path, c)) found << c.label;
      }
    }
    // Matches are collected in menu order and compared as a list, so a second lit entry fails as
    // surely as a missing one.
    QCOMPARE(found, active);
    // The sign-out entry is never active, whatever the path.
    QVERIFY(!sidebarChildMatchesPath(QString(), sidebarLogoutEntry()));
  }
};

// The moc include below has to stay after the class: Q_OBJECT is used in a .cpp file, so the
// generated meta-object code must be compiled here, where the class is already defined.
TAVORO_TEST_GUILESS_MAIN(TstSidebarMenu)
#include "tst_sidebar_menu.moc"
