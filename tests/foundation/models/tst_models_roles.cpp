// Role words, module presence, the menu rules, inventory tabs and module labels.
#include <QtTest>

#include "shared/helpers/auth_state_view.h"
#include "shared/helpers/module_labels.h"
#include "shared/helpers/package_module_helper.h"
#include "shared/helpers/role_helper.h"
#include "shared/models/tenancy_models.h"
#include "test_registry.h"

using namespace tavoro;
using PMH = PackageModuleHelper;

namespace {

// The sign-in state the helpers read: a user with the given role and the store's module list.
class SignedIn {
public:
  // A null role leaves the user without a role. As the readers capture this, keep the object in a
  // named local for as long as helpers are called.
  SignedIn(const QString& role, const QStringList& modules) : _modules(modules) {
    if (!role.isNull()) {
      _user.role = Role{};
      _user.role->name = role;
    }
    // The module reader returns the member as it is at the time of the call, which is what lets
    // setModules change the list without a new install.
    AuthStateView::install([this] { return &_user; }, [this] { return _modules; });
  }
  ~SignedIn() { AuthStateView::uninstall(); }
  void setModules(const QStringList& modules) { _modules = modules; }

private:
  User _user;
  QStringList _modules;
};

// Every menu entry that shows for the role with the current modules.
QStringList visibleMenus(const QString& role) {
  // The order of this table is the order of the result, and the tests compare whole lists, so
  // expected lists must follow it. A new menu rule needs an entry here and in the expected lists
  // of the roles that see it. Each rule must have the signature bool(const QString&) to fit the
  // function pointer.
  const std::vector<std::pair<const char*, bool (*)(const QString&)>> rules{
      {"core", PMH::canAccessCoreModules},  {"counter", PMH::showCounter},
      {"orders", PMH::showOrders},          {"customers", PMH::showCustomers},
      {"attendance", PMH::showAttendance},  {"inventory", PMH::showInventory},
      {"supplies", PMH::showSupplies},      {"suppliers", PMH::showSuppliers},
      {"purchaseOrders", PMH::showPurchaseOrders}, {"products", PMH::showProducts},
      {"services", PMH::showServices},      {"warranties", PMH::showWarranties},
      {"subscriptions", PMH::showSubscriptions}, {"plans", PMH::showPlans},
      {"analytics", PMH::showAnalytics},    {"reports", PMH::showReports},
      {"supplierReturns", PMH::showSupplierReturns}, {"customerReturns", PMH::showCustomerReturns},
      {"expenses", PMH::showExpenses},      {"bookings", PMH::showBookings},
      {"billings", PMH::showBillings},      {"kitchen", PMH::showKitchen},
      {"hubEvents", PMH::showHubEvents},    {"hubMeets", PMH::showHubMeets},
      {"hubReservations", PMH::showHubReservations}, {"settings", PMH::showSettings},
      {"zelka", PMH::showZelka},            {"dashboard", RoleHelper::showDashboard},
  };
  QStringList out;
  for (const auto& [name, rule] : rules)
    if (rule(role)) out.append(QLatin1String(name));
  return out;
}

// These are the entries a manager sees with an empty module list, in the order of the table above.
// The three hub entries and zelka are left out because they have conditions of their own.
// "dashboard" must stay last, since one row below cuts the list just before it.
const QStringList coreMenus{"core", "counter", "orders", "customers", "attendance", "inventory", "supplies",
                            "suppliers", "purchaseOrders", "products", "services", "warranties", "subscriptions",
                            "plans", "analytics", "reports", "supplierReturns", "customerReturns", "expenses",
                            "bookings", "billings", "kitchen", "settings", "dashboard"};

// Every store module key the server knows.
const QStringList allStoreModules{"stores", "storages", "orders", "products", "services",
    "inventory", "supplies", "suppliers", "purchase_orders", "pos", "customers", "reservations",
    "expenses", "billings", "warranties", "customer_returns", "supplier_returns", "kitchen",
    "membership_plans", "subscriptions", "member_attendance", "reports", "reports_inventory",
    "reports_financial", "analytics", "ai_analyst", "product_setting", "product_setup", "lookups",
    "notifications", "files", "images", "hub_events", "hub_meets", "hub_reservations"};

}  // namespace

// Several tests here read the module list through the global sign-in state, so each of them opens
// its own SignedIn and lets it end with the scope.
class ModelRolesTest : public QObject {
  Q_OBJECT

private slots:
  void roleWords_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("matches");
    QTest::newRow("admin") << "admin" << "admin";
    QTest::newRow("Admin") << "Admin" << "admin";
    QTest::newRow("ADMIN") << "ADMIN" << "admin";
    // Role words ignore letter case but are not trimmed, so a padded role matches nothing.
    QTest::newRow("padded admin") << " admin " << "";
    QTest::newRow("manager") << "Manager" << "manager";
    QTest::newRow("cashier") << "CASHIER" << "cashier";
    QTest::newRow("clerk") << "Inventory Clerk" << "clerk";
    QTest::newRow("production head") << "Production Head" << "head";
    QTest::newRow("production staff") << "production staff" << "staff";
    // The super admin is a role of its own: isAdmin must be false for it, or the result would read
    // "admin,super".
    QTest::newRow("super admin") << "Super Admin" << "super";
    QTest::newRow("unknown") << "owner" << "";
    QTest::newRow("absent") << QString() << "";
  }
  void roleWords() {
    QFETCH(QString, role);
    QFETCH(QString, matches);
    // Every predicate is asked and all hits are collected, so a role that matches two of them
    // fails the row as surely as one that matches none.
    QStringList got;
    if (RoleHelper::isAdmin(role)) got << "admin";
    if (RoleHelper::isManager(role)) got << "manager";
    if (RoleHelper::isCashier(role)) got << "cashier";
    if (RoleHelper::isInventoryClerk(role)) got << "clerk";
    if (RoleHelper::isProductionHead(role)) got << "head";
    if (RoleHelper::isProductionStaff(role)) got << "staff";
    if (PMH::isSuperAdmin(role)) got << "super";
    QCOMPARE(got.join(','), matches);
  }

  void menusByRoleAndModules_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QStringList>("visible");
    // An empty module list counts as every module present, except for the hub entries, which show
    // only when the list names them. mid(0, 23) takes the 24 core entries without "dashboard", so
    // that "zelka" can go in front of it as in the rule table.
    QTest::newRow("admin, empty list: all but the marketplace")
        << "Admin" << QStringList() << (QStringList(coreMenus.mid(0, 23)) << "zelka" << "dashboard");
    // The module list is the same as for the admin above, so the role alone hides zelka.
    QTest::newRow("manager, empty list: no zelka") << "manager" << QStringList() << coreMenus;
    // Once the list has an entry, whatever it does not name is hidden: orders, products and the
    // rest vanish. "core", "settings" and "dashboard" do not depend on the list and remain.
    QTest::newRow("admin, marketplace named")
        << "admin" << QStringList({"hub_events", "hub_meets", "hub_reservations"})
        << QStringList({"core", "hubEvents", "hubMeets", "hubReservations", "settings", "dashboard"});
    // With every module named, what is absent here is held back by the role: a cashier gets no
    // products, suppliers, reports or expenses, but does see the hub entries.
    QTest::newRow("cashier, full list")
        << "cashier" << allStoreModules
        << QStringList({"counter", "orders", "customers", "attendance", "inventory", "supplies", "kitchen",
                        "hubEvents", "hubMeets", "hubReservations", "settings", "dashboard"});
    // "pos" is in the list and yet the counter stays hidden, because an entry needs both the
    // module and a role that may use it.
    QTest::newRow("clerk, some modules")
        << "inventory clerk" << QStringList({"inventory", "suppliers", "purchase_orders", "pos"})
        << QStringList({"inventory", "suppliers", "purchaseOrders", "settings", "dashboard"});
    // Production roles see the kitchen and nothing else, not even settings or the dashboard.
    // "orders" is listed to show that it does not open the orders entry for them.
    QTest::newRow("production head with kitchen") << "production head" << QStringList({"kitchen", "orders"})
                                                  << QStringList({"kitchen"});
    QTest::newRow("production staff without kitchen") << "production staff" << QStringList({"orders"})
                                                      << QStringList();
    // "pos" is listed but the counter is not shown: the super admin's menu does not grow with the
    // store's modules.
    QTest::newRow("super admin: only settings and dashboard")
        << "super admin" << QStringList({"pos"}) << QStringList({"settings", "dashboard"});
    // "POS" does not match the key "pos", so the counter is hidden while "orders" works. Module
    // keys are compared exactly, unlike role words.
    QTest::newRow("module keys are case sensitive") << "admin" << QStringList({"POS", "orders"})
                                                    << QStringList({"core", "orders", "settings", "dashboard"});
    // The empty list makes the modules present, so an empty result means that the roles are an
    // allow list: a word that is not known opens nothing.
    QTest::newRow("unknown role") << "owner" << QStringList() << QStringList();
    QTest::newRow("no role") << QString() << QStringList() << QStringList();
  }
  void menusByRoleAndModules() {
    QFETCH(QString, role);
    QFETCH(QStringList, modules);
    QFETCH(QStringList, visible);
    // The role goes in twice, as the signed-in user and as the rules' argument, because the
    // helpers use both. modulePresence below sets the two apart.
    SignedIn session(role, modules);
    QCOMPARE(visibleMenus(role), visible);
  }

  void modulePresence() {
    {
      // The inner blocks end each session before the next part starts; the last check relies on
      // the destructor having run.
      SignedIn session("cashier", {});
      // hasHubEventsModule() is true for an empty list, whereas showHubEvents needs the key to be
      // named, so the two must not be swapped for one another.
      QVERIFY(PMH::hasStoreModule("anything") && PMH::hasHubEventsModule());  // empty list: all present
      session.setModules({"products"});  // read again at every call
      QVERIFY(!PMH::hasPosModule());
      // "products" alone brings both product modules with it.
      QVERIFY(PMH::hasProductSettingModule() && PMH::hasProductSetupModule());
      QVERIFY(!PMH::hasMembershipFeatures());
      session.setModules({"subscriptions", "reservations"});
      // Either key has its own effect: "subscriptions" turns on the membership features and
      // "reservations" the bookings module. As the list now names neither "products" nor
      // "product_setup", the setup module is gone.
      QVERIFY(PMH::hasMembershipFeatures() && PMH::hasBookingsModule() && !PMH::hasProductSetupModule());
      session.setModules({"product_setup"});
      // The link goes one way: "product_setup" gives the setup module but not the setting module.
      QVERIFY(PMH::hasProductSetupModule() && !PMH::hasProductSettingModule());
    }
    {
      SignedIn superAdmin("SUPER ADMIN", {"pos"});  // the signed-in user's role decides, any case
      // The list names just "pos", but a signed-in super admin has every module present.
      QVERIFY(PMH::hasStoreModule("kitchen"));
      // The argument says admin while the session says super admin. The pass for super admins does
      // not reach the hub entries, which still depend on the list itself.
      QVERIFY(!PMH::showHubEvents("admin"));  // still needs the list to name it
    }
    QVERIFY(PMH::hasStoreModule("pos"));  // nobody signed in: no list, every module present
  }

  void rolePermissions() {
    QVERIFY(RoleHelper::canManageInventory("Inventory Clerk") && !RoleHelper::canManageInventory("cashier"));
    // The super admin is refused here too, so high-ranking roles are not let through by default.
    QVERIFY(!RoleHelper::canManageInventory("super admin"));
    QVERIFY(!RoleHelper::canViewStockCost("Cashier"));
    // Stock cost works the other way round from inventory: cashiers are shut out and other roles
    // pass, even an absent one. A new role would therefore see costs unless it is excluded.
    QVERIFY(RoleHelper::canViewStockCost(QString()) && RoleHelper::canViewStockCost("production staff"));
    QVERIFY(!RoleHelper::showDashboard("production head") && RoleHelper::showDashboard("super admin"));
    QVERIFY(RoleHelper::isProductionRole("Production Staff") && !RoleHelper::isProductionRole("admin"));
  }

  void specialPrice_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("allowOverride");
    QTest::addColumn<bool>("allowSpecial");
    QTest::addColumn<bool>("expected");
    // The special price switch comes first: when it is off, not even an admin may apply one.
    QTest::newRow("admin, special off") << "admin" << true << false << false;
    QTest::newRow("cashier, both on") << "cashier" << true << true << true;
    // A cashier needs both switches, while a manager or super admin, in the rows below, needs only
    // the special price switch.
    QTest::newRow("cashier, only special") << "cashier" << false << true << false;
    QTest::newRow("manager, only special") << "Manager" << false << true << true;
    QTest::newRow("super admin, only special") << "super admin" << false << true << true;
  }
  void specialPrice() {
    QFETCH(QString, role);
    QFETCH(bool, allowOverride);
    QFETCH(bool, allowSpecial);
    QFETCH(bool, expected);
    QCOMPARE(RoleHelper::canApplySpecialPrice(role, allowOverride, allowSpecial), expected);
  }

  void inventoryTabs() {
    // The position in this list is the controller index used below, so "Transfers" is 4 and
    // "Restock Receipts" is 6. Reordering the tabs changes the meaning of those numbers.
    const QStringList all{"All Items", "Fast Moving", "Variance", "Movements", "Transfers", "Stock Count",
                          "Restock Receipts"};
    QCOMPARE(RoleHelper::inventoryTabsForRole("admin", true), all);
    QStringList noTransfers = all;
    noTransfers.removeAll("Transfers");
    QCOMPARE(RoleHelper::inventoryTabsForRole("manager", false), noTransfers);
    QCOMPARE(RoleHelper::inventoryTabsForRole("cashier", true), QStringList({"All Items"}));
    // Hiding "Transfers" leaves a gap at 4; the other controller indices keep their numbers, so a
    // position on screen and a controller index are not interchangeable.
    QCOMPARE(RoleHelper::inventoryControllerIndices("manager", false), QList<int>({0, 1, 2, 3, 5, 6}));
    QCOMPARE(RoleHelper::inventoryControllerIndices("Cashier", false), QList<int>({0}));
  }

  // Each row checks two separate conversions: controllerIndex must turn into visible, and
  // visiblePosition into controller. The pairs need not be inverses of each other.
  void inventoryTabMapping_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("multiStore");
    QTest::addColumn<int>("controllerIndex");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("visiblePosition");
    QTest::addColumn<int>("controller");
    // With "Transfers" hidden, "Stock Count" is controller 5 but stands at position 4, and
    // position 4 leads back to 5.
    QTest::newRow("manager one store: stock count") << "manager" << false << 5 << 4 << 4 << 5;
    // A hidden tab falls back to the first one, so 4 gives 0. A position past the end clamps to
    // the last visible tab: 9 gives position 5, which is controller 6.
    QTest::newRow("manager one store: transfers hidden") << "manager" << false << 4 << 0 << 9 << 6;
    QTest::newRow("admin many stores") << "admin" << true << 4 << 4 << 4 << 4;
    QTest::newRow("negative position clamps") << "admin" << true << -1 << 0 << -3 << 0;
    // A cashier has one tab, so every index ends up at 0.
    QTest::newRow("cashier") << "cashier" << true << 3 << 0 << 5 << 0;
  }
  void inventoryTabMapping() {
    QFETCH(QString, role);
    QFETCH(bool, multiStore);
    QFETCH(int, controllerIndex);
    QFETCH(int, visible);
    QFETCH(int, visiblePosition);
    QFETCH(int, controller);
    QCOMPARE(RoleHelper::inventoryVisibleTabIndex(role, controllerIndex, multiStore), visible);
    QCOMPARE(RoleHelper::inventoryControllerTabIndex(role, visiblePosition, multiStore), controller);
  }

  void moduleNames_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("expected");
    // A name is chosen in three steps: a fixed name for the key, then the trimmed fallback, then a
    // name built from the key itself.
    QTest::newRow("fixed beats fallback") << "kitchen" << "Canteen" << "Kitchen";
    QTest::newRow("fixed plans") << "membership_plans" << "" << "Plans";
    QTest::newRow("fixed report") << "reports_financial" << "" << "Financial Report";
    QTest::newRow("fallback trimmed") << "orders" << "  Sales  " << "Sales";
    // A fallback of spaces counts as no fallback, so the name comes from the key: split at
    // underscores, with each part capitalized.
    QTest::newRow("blank fallback") << "purchase_orders" << "   " << "Purchase Orders";
    QTest::newRow("short key") << "pos" << "" << "Pos";
    QTest::newRow("ai") << "ai_analyst" << "" << "Ai Analyst";
    // Splitting at underscores leaves empty parts at the start, in the middle and at the end; they
    // are dropped, so no stray spaces get into the name.
    QTest::newRow("empty parts dropped") << "__hub__meets_" << "" << "Hub Meets";
    // Only the first letter of a part is raised and the rest is not lowered: "iPad" becomes
    // "IPad", not "Ipad".
    QTest::newRow("rest unchanged") << "my_iPad_apps" << "" << "My IPad Apps";
    QTest::newRow("empty key") << "" << "" << "";
  }
  void moduleNames() {
    QFETCH(QString, key);
    QFETCH(QString, fallback);
    QFETCH(QString, expected);
    QCOMPARE(moduleDisplayName(key, fallback), expected);
  }

  void singularLabels_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("singular");
    QTest::newRow("two words") << "Purchase Orders" << "Purchase Order";
    QTest::newRow("ies") << "Supplies" << "Supply";
    // The ending is matched in any letter case, but the "y" put in its place is lower case.
    QTest::newRow("ies upper") << "CATEGORIES" << "CATEGORy";
    QTest::newRow("short ies") << "Ties" << "Ty";
    // The "ies" rule needs a letter in front of the ending. On its own the word just loses its
    // final s, whereas "Ties" still turns into "Ty".
    QTest::newRow("three letters ies") << "ies" << "ie";
    QTest::newRow("xes") << "Boxes" << "Box";
    QTest::newRow("ches") << "Branches" << "Branch";
    QTest::newRow("sses") << "Classes" << "Class";
    // A double s at the end is kept, but any other final s is dropped even where it belongs to the
    // word, as in "Bus" below.
    QTest::newRow("ss") << "Glass" << "Glass";
    QTest::newRow("bus") << "Bus" << "Bu";
    QTest::newRow("no s") << "Kitchen" << "Kitchen";
    QTest::newRow("trimmed, inner spaces kept") << "  Hub  Meets " << "Hub  Meet";
    QTest::newRow("blank") << "   " << "";
  }
  void singularLabels() {
    QFETCH(QString, label);
    QFETCH(QString, singular);
    QCOMPARE(singularModuleLabel(label), singular);
    // The blank label gives "New " with its trailing space, as nothing is trimmed after the
    // joining.
    QCOMPARE(newModuleItemLabel(label), "New " + singular);
  }
};

TAVORO_TEST_APPLESS_MAIN(ModelRolesTest)
#include "tst_models_roles.moc"
