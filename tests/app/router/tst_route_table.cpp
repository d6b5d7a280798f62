// Every location opens its page type with the arguments taken from the path, the query and the
// extra object, with its parent pages beneath it; forwarding locations land on their targets.
#include <QLabel>
#include <QtTest>

#include "app/router/page_registry.h"
#include "app/router/route_table.h"
#include "router_test_env.h"
#include "test_registry.h"

namespace tavoro::test {
struct HubResource { int id = 0; };
struct RestockPurchaseOrderDetails { int id = 0; };
struct Billing { int id = 0; };
struct PackageRecord { int id = 0; };
struct CatalogProductRecord { int id = 0; };
struct PlatformCompanyUser { int id = 0; };
struct Unrelated { int id = 0; };
// Unlike its siblings this type has to expose a value: the create-branch row expects "retail",
// which is the content of category, and not just the name of the type.
struct PlatformCompany {
  // Q_GADGET gives the struct a meta-object, so category can be read by property name without
  // knowing the C++ type. The macro leaves the access private, hence the public: below; without it
  // the member could not be reached or brace-initialised from extraOf().
  Q_GADGET
  Q_PROPERTY(QString category MEMBER category)
 public:
  QString category;
};
}  // namespace tavoro::test

// The declarations stand at global scope and ahead of the first QVariant::fromValue() on these
// types. PlatformCompany is absent because Qt recognises Q_GADGET types as metatypes by itself.
Q_DECLARE_METATYPE(tavoro::test::HubResource)
Q_DECLARE_METATYPE(tavoro::test::RestockPurchaseOrderDetails)
Q_DECLARE_METATYPE(tavoro::test::Billing)
Q_DECLARE_METATYPE(tavoro::test::PackageRecord)
Q_DECLARE_METATYPE(tavoro::test::CatalogProductRecord)
Q_DECLARE_METATYPE(tavoro::test::PlatformCompanyUser)
Q_DECLARE_METATYPE(tavoro::test::Unrelated)

using namespace tavoro;
using namespace tavoro::test;

namespace {

// Turns the text of the "extra" column into a typed QVariant, so that the data rows can stay plain
// strings. An empty or unlisted kind falls through to an invalid QVariant, which means no extra; a
// misspelt kind therefore shows up as "none" in the page arguments and not as an error here.
QVariant extraOf(const QString& kind) {
  if (kind == QLatin1String("HubResource")) return QVariant::fromValue(HubResource{3});
  if (kind == QLatin1String("RestockPurchaseOrderDetails")) return QVariant::fromValue(RestockPurchaseOrderDetails{1});
  if (kind == QLatin1String("Billing")) return QVariant::fromValue(Billing{8});
  if (kind == QLatin1String("PackageRecord")) return QVariant::fromValue(PackageRecord{2});
  if (kind == QLatin1String("CatalogProductRecord")) return QVariant::fromValue(CatalogProductRecord{5});
  if (kind == QLatin1String("PlatformCompanyUser")) return QVariant::fromValue(PlatformCompanyUser{10});
  // The only kind whose content is checked later: "retail" has to come out again as the category
  // of CreateBranchScreen.
  if (kind == QLatin1String("PlatformCompany")) return QVariant::fromValue(PlatformCompany{QStringLiteral("retail")});
  if (kind == QLatin1String("Unrelated")) return QVariant::fromValue(Unrelated{1});
  return {};
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it from the slot of the same name with the
// _data suffix. The environment is the only member, and it supplies the auth object that each
// router here is built on.
class TstRouteTable : public QObject {
  Q_OBJECT

  std::unique_ptr<RouterTestEnv> _env;

 private slots:
  // Qt Test calls this before every test function and again before every data row, so a sign-in
  // made for one row cannot leak into the next.
  void init() { _env = std::make_unique<RouterTestEnv>(); }
  // Runs after the test function has returned, when its local AppRouter is already destroyed. The
  // router therefore never outlives the auth object it was given.
  void cleanup() { _env.reset(); }

  // Sorts each row into exactly one of four groups and compares the totals with fixed numbers.
  // Adding or removing a route means changing the total, the count of its group and, for a
  // parentless shell page or redirect, topShell as well.
  void tableHoldsEveryLocation() {
    const QList<RouteRow>& rows = routeTable();
    int redirects = 0, shellPages = 0, outside = 0, root = 0, topShell = 0;
    QSet<QString> patterns;
    for (const RouteRow& row : rows) {
      // Patterns must be unique across the whole table, including redirects. The message names the
      // duplicate, as the loop gives no other hint of which row failed.
      QVERIFY2(!patterns.contains(row.pattern), qPrintable(row.pattern));
      patterns.insert(row.pattern);
      // Redirects are tested first so that they are counted once, whatever page kind their row
      // carries.
      if (row.isRedirect()) {
        // A redirect only forwards, so it must not name a page type of its own.
        QVERIFY(row.pageType.isEmpty());
        ++redirects;
      } else if (isShellKind(row.kind)) {
        ++shellPages;
      } else if (row.kind == PageKind::defaultPage) {
        ++outside;
      } else {
        // Catches every kind not handled above, so a row with a newly added kind would be counted
        // here and upset the expected 3.
        ++root;
      }
      // This count overlaps the four groups. It takes rows without a parent, marked by a negative
      // index, but skips the pages outside the shell and those in the root group.
      if (row.parent < 0 && (isShellKind(row.kind) || row.isRedirect())) ++topShell;
    }
    // The groups add up to the total: 14 redirects + 109 shell pages + 3 outside + 3 root = 129.
    QCOMPARE(rows.size(), 129);
    // The same number of rows in locationOpensItsPage_data() have a "lands" value: seven under
    // /settings and seven under /pos/supplies.
    QCOMPARE(redirects, 14);
    QCOMPARE(shellPages, 109);
    QCOMPARE(outside, 3);
    QCOMPARE(root, 3);
    QCOMPARE(topShell, 44);
  }

  // Each row gives a sign-in state, a location with its extra, and what should result: the stack
  // of page types from bottom to top, the description of the top page, and the location the router
  // ends on.
  void locationOpensItsPage_data() {
    QTest::addColumn<QString>("as");  // "super" (no redirect applies), "out", "adminNoStore"
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("stack");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("lands");  // empty: the location itself

    // The optional columns are ordered by how often rows need them. A row that only changes the
    // sign-in state still has to pass "" for extra and lands, as the first rows do.
    const auto row = [](const char* name, const char* location, const char* stack, const char* page,
                        const char* extra = "", const char* lands = "", const char* as = "super") {
      // The values are streamed in the order of the addColumn() calls, not in the order of the
      // lambda's parameters. Changing one order without the other would put strings in the wrong
      // columns, and since all columns are QString the types would not reveal it.
      QTest::newRow(name) << QString::fromUtf8(as) << QString::fromUtf8(location) << QString::fromUtf8(extra)
                          << QString::fromUtf8(stack) << QString::fromUtf8(page) << QString::fromUtf8(lands);
    };

    // Outside the shell and on the root navigator.
    row("welcome", "/welcome", "WelcomeScreen", "WelcomeScreen()", "", "", "out");
    row("login", "/login", "LoginScreen", "LoginScreen()", "", "", "out");
    // Needs a user who is signed in but has no store, a state that neither "super" nor "out"
    // provides.
    row("store selection", "/store-selection", "StoreSelectionScreen", "StoreSelectionScreen()", "", "", "adminNoStore");
    row("set-up", "/store-products-setup", "StoreProductsSetupScreen", "StoreProductsSetupScreen()");
    row("counter", "/counter", "CounterScreen", "CounterScreen()");
    // The presentation argument is expected although the location has no query, so it comes from
    // the route and not from the caller.
    row("checkout", "/pos/checkout", "CheckoutScreen", "CheckoutScreen(presentation: \"screen\")");

    // Home, hub, assistant, notifications, settings.
    row("dashboard", "/dashboard", "DashboardScreen", "DashboardScreen()");
    row("hub", "/pos", "PosHubScreen", "PosHubScreen()");
    // Covers every query key this page takes. The value Why%3F must arrive decoded as "Why?", and
    // the unknown key x must be left out of the arguments while still remaining part of the
    // current location.
    row("chat", "/pos/zelka/chat?chatId=c1&title=T&notificationId=n2&notificationTitle=NT&notificationCategory=stock&ask=Why%3F&x=1",
        "ZelkaChatScreen",
        "ZelkaChatScreen(chatId: \"c1\", title: \"T\", notificationId: \"n2\", notificationTitle: \"NT\", "
        "notificationCategory: \"stock\", ask: \"Why?\")");
    // Missing keys have to arrive as "none", which is distinct from an empty string.
    row("chat bare", "/pos/zelka/chat", "ZelkaChatScreen",
        "ZelkaChatScreen(chatId: none, title: none, notificationId: none, notificationTitle: none, "
        "notificationCategory: none, ask: none)");
    // The path starts with /pos/products, yet no ProductsScreen lies beneath. The parent comes
    // from the route table and cannot be read off the path prefix.
    row("price increases", "/pos/products/price-increases", "PriceIncreasesScreen", "PriceIncreasesScreen()");
    row("incomplete", "/pos/products/incomplete", "IncompleteProductsScreen", "IncompleteProductsScreen()");
    row("notifications", "/pos/notifications", "NotificationsScreen", "NotificationsScreen()");
    // The id is expected without quotes, as a number; ids of most other pages stay quoted strings.
    row("notification 31", "/pos/notifications/details?id=31", "NotificationDetailsScreen",
        "NotificationDetailsScreen(notificationId: 31)");
    // Text that is not a number gives 0, the same result as the missing id in the next row, and
    // the page still opens.
    row("notification abc", "/pos/notifications/details?id=abc", "NotificationDetailsScreen",
        "NotificationDetailsScreen(notificationId: 0)");
    row("notification none", "/pos/notifications/details", "NotificationDetailsScreen",
        "NotificationDetailsScreen(notificationId: 0)");
    row("history", "/pos/zelka/history", "ZelkaHistoryScreen", "ZelkaHistoryScreen()");
    // Forwarded without a tab, so the account page falls back to passwordTab: false.
    row("settings", "/settings", "AccountSettingsScreen", "AccountSettingsScreen(passwordTab: false)", "",
        "/settings/account");
    row("account", "/settings/account", "AccountSettingsScreen", "AccountSettingsScreen(passwordTab: false)");
    // Tab names are matched without regard to case, and both "change-password" and "password"
    // select the password tab. Any other value, such as "profile" below, leaves it off.
    row("account Change-Password", "/settings/account?tab=Change-Password", "AccountSettingsScreen",
        "AccountSettingsScreen(passwordTab: true)");
    row("account PASSWORD", "/settings/account?tab=PASSWORD", "AccountSettingsScreen",
        "AccountSettingsScreen(passwordTab: true)");
    row("account profile", "/settings/account?tab=profile", "AccountSettingsScreen",
        "AccountSettingsScreen(passwordTab: false)");
    // With no tab given the page starts on "store".
    row("administration", "/settings/administration", "AdministrationScreen", "AdministrationScreen(tab: \"store\")");
    // Query values are mapped to the page's own tab names: "Payment" becomes "payment-methods" and
    // "product" becomes "product-settings", while "users" passes through unchanged.
    row("administration Payment", "/settings/administration?tab=Payment", "AdministrationScreen",
        "AdministrationScreen(tab: \"payment-methods\")");
    row("administration product", "/settings/administration?tab=product", "AdministrationScreen",
        "AdministrationScreen(tab: \"product-settings\")");
    row("administration users", "/settings/administration?tab=users", "AdministrationScreen",
        "AdministrationScreen(tab: \"users\")");
    row("administration Store", "/settings/administration?tab=Store", "AdministrationScreen",
        "AdministrationScreen(tab: \"store\")");
    row("personalization", "/settings/personalization", "PersonalizationScreen", "PersonalizationScreen()");
    row("theme", "/settings/theme", "PersonalizationScreen", "PersonalizationScreen()", "",
        "/settings/personalization");
    row("notification settings", "/settings/notifications", "NotificationSettingScreen",
        "NotificationSettingScreen()");
    row("receipt printer", "/settings/receipt-printer", "ReceiptPrinterSettingsScreen",
        "ReceiptPrinterSettingsScreen()");
    row("profile", "/settings/profile", "AccountSettingsScreen", "AccountSettingsScreen(passwordTab: false)", "",
        "/settings/account?tab=profile");
    // The incoming tab=x must not survive the forwarding. The target carries its own tab=password,
    // and this is what turns passwordTab on.
    row("change-password", "/settings/change-password?tab=x", "AccountSettingsScreen",
        "AccountSettingsScreen(passwordTab: true)", "", "/settings/account?tab=password");
    row("company", "/settings/company", "AdministrationScreen", "AdministrationScreen(tab: \"company\")", "",
        "/settings/administration?tab=company");
    row("users", "/settings/users", "AdministrationScreen", "AdministrationScreen(tab: \"users\")", "",
        "/settings/administration?tab=users");
    // The target says "product-setting" in the singular and the page still gets
    // "product-settings", so this spelling is one more alias, beside "product" above.
    row("product-setting", "/settings/product-setting", "AdministrationScreen",
        "AdministrationScreen(tab: \"product-settings\")", "", "/settings/administration?tab=product-setting");
    row("product setup", "/settings/product-setup", "ProductSetupScreen", "ProductSetupScreen()");

    // Customers, products, services, memberships, bookings.
    row("customers", "/pos/customers", "CustomersScreen", "CustomersScreen()");
    // The last segment could also be read as a customer id. The fixed segment "add" has to win
    // over the parameter that takes the 5 in the next row.
    row("add customer", "/pos/customers/add", "CustomersScreen > AddCustomerScreen", "AddCustomerScreen()");
    // Splitting the query must come before decoding. If %26 were turned into & first, the name
    // would end after "Ann " and " Bo" would look like a separate key.
    row("customer", "/pos/customers/5?name=Ann%20%26%20Bo", "CustomersScreen > CustomerDetailsScreen",
        "CustomerDetailsScreen(customerId: \"5\", name: \"Ann & Bo\")");
    row("products", "/pos/products", "ProductsScreen", "ProductsScreen()");
    // The query key id reaches the page under the name draftProductId, and the name key is not
    // passed on.
    row("add product", "/pos/products/add?id=15&name=Tea", "ProductsScreen > AddProductScreen",
        "AddProductScreen(draftProductId: \"15\")");
    row("copy products", "/pos/products/copy", "ProductsScreen > CopyProductsScreen", "CopyProductsScreen()");
    row("product", "/pos/products/3?name=Tea&tab=variants", "ProductsScreen > ProductDetailsScreen",
        "ProductDetailsScreen(productId: \"3\", name: \"Tea\", tab: \"variants\")");
    // Two path parameters and two parents: the product page lies between the list and the variant.
    // The productName key is not among the arguments of the top page.
    row("variant", "/pos/products/3/variants/9?name=Large&sku=T-1&productName=Tea",
        "ProductsScreen > ProductDetailsScreen > VariantDetailsScreen",
        "VariantDetailsScreen(productId: \"3\", variantId: \"9\", name: \"Large\", sku: \"T-1\")");
    row("services", "/pos/services", "ServicesScreen", "ServicesScreen()");
    row("add service", "/pos/services/add", "ServicesScreen > AddServiceScreen", "AddServiceScreen()");
    row("service", "/pos/services/4?name=Cut&tab=staff", "ServicesScreen > ServiceDetailsScreen",
        "ServiceDetailsScreen(serviceId: \"4\", name: \"Cut\", tab: \"staff\")");
    row("plans", "/pos/plans", "PlansScreen", "PlansScreen()");
    row("add plan", "/pos/plans/add", "PlansScreen > AddPlanScreen", "AddPlanScreen()");
    row("plan", "/pos/plans/2?name=Gold", "PlansScreen > PlanDetailsScreen",
        "PlanDetailsScreen(planId: \"2\", name: \"Gold\")");
    row("subscriptions", "/pos/subscriptions", "SubscriptionsScreen", "SubscriptionsScreen()");
    row("subscription", "/pos/subscriptions/8?label=Ann", "SubscriptionsScreen > MemberSubscriptionDetailsScreen",
        "MemberSubscriptionDetailsScreen(subscriptionId: \"8\", label: \"Ann\")");
    row("attendance", "/pos/attendance", "AttendanceScreen", "AttendanceScreen()");
    row("attendance scan", "/pos/attendance/scan", "AttendanceScreen > AttendanceScanScreen",
        "AttendanceScanScreen()");
    row("booking availability", "/pos/bookings/availability", "BookingAvailabilityScreen",
        "BookingAvailabilityScreen()");
    row("booking policies", "/pos/bookings/policies", "BookingPoliciesScreen", "BookingPoliciesScreen()");
    row("bookings", "/pos/bookings", "BookingsScreen", "BookingsScreen()");
    row("create booking", "/pos/bookings/create", "BookingsScreen > CreateBookingScreen", "CreateBookingScreen()");
    row("booking", "/pos/bookings/6?name=Ann", "BookingsScreen > BookingDetailsScreen",
        "BookingDetailsScreen(bookingId: \"6\", name: \"Ann\")");

    // Marketplace hub pages, orders, inventory, supplies.
    row("hub availability", "/pos/hub-reservations/availability", "HubAvailabilityScreen", "HubAvailabilityScreen()");
    row("hub resources", "/pos/hub-reservations/resources", "HubResourcesScreen", "HubResourcesScreen()");
    row("hub resource", "/pos/hub-reservations/resources/3", "HubResourcesScreen > HubResourceDetailsScreen",
        "HubResourceDetailsScreen(resourceId: \"3\", resource: HubResource)", "HubResource");
    // An extra of the wrong type is treated like a missing one. The page still opens with the id
    // from the path, and resource is "none".
    row("hub resource other extra", "/pos/hub-reservations/resources/3",
        "HubResourcesScreen > HubResourceDetailsScreen", "HubResourceDetailsScreen(resourceId: \"3\", resource: none)",
        "Unrelated");
    row("hub policies", "/pos/hub-reservations/policies", "HubPoliciesScreen", "HubPoliciesScreen()");
    row("hub bookings", "/pos/hub-reservations", "HubBookingsScreen", "HubBookingsScreen()");
    row("hub booking", "/pos/hub-reservations/12?name=Court", "HubBookingsScreen > HubBookingDetailsScreen",
        "HubBookingDetailsScreen(bookingId: \"12\", name: \"Court\")");
    row("hub meets", "/pos/hub-meets", "HubMeetsScreen", "HubMeetsScreen()");
    row("hub meet", "/pos/hub-meets/5?name=M", "HubMeetsScreen > HubMeetDetailsScreen",
        "HubMeetDetailsScreen(meetId: \"5\", name: \"M\")");
    row("hub events", "/pos/hub-events", "HubEventsScreen", "HubEventsScreen()");
    row("hub event", "/pos/hub-events/7?name=Fair", "HubEventsScreen > HubEventDetailsScreen",
        "HubEventDetailsScreen(eventId: \"7\", name: \"Fair\")");
    row("orders", "/pos/orders", "OrdersScreen", "OrdersScreen()");
    row("order", "/pos/orders/42?reference=A1", "OrdersScreen > OrderDetailsScreen",
        "OrderDetailsScreen(orderId: \"42\", reference: \"A1\")");
    row("inventory", "/pos/inventory", "InventoryScreen", "InventoryScreen()");
    // The three texts are empty strings although nothing supplies them, whereas the purchase order
    // comes from the extra and turns into "none" without it, as in the "supplies restock" row.
    row("restock", "/pos/inventory/restock", "InventoryScreen > RestockScreen",
        "RestockScreen(text1: \"\", text2: \"\", text3: \"\", purchaseOrder: RestockPurchaseOrderDetails)",
        "RestockPurchaseOrderDetails");
    row("withdraw", "/pos/inventory/withdraw", "InventoryScreen > WithdrawScreen",
        "WithdrawScreen(text1: \"\", text2: \"\")");
    row("transfer", "/pos/inventory/transfer", "InventoryScreen > TransferScreen", "TransferScreen(text1: \"\")");
    row("stock count", "/pos/inventory/stock-count", "InventoryScreen > StockCountScreen", "StockCountScreen()");
    row("inventory variant", "/pos/inventory/variants/9", "InventoryScreen > ProductVariantDetailsScreen",
        "ProductVariantDetailsScreen(variantId: \"9\")");
    row("movement", "/pos/inventory/movements/11", "InventoryScreen > MovementDetailsScreen",
        "MovementDetailsScreen(movementId: \"11\")");
    row("stock count details", "/pos/inventory/stock-counts/12", "InventoryScreen > StockCountDetailsScreen",
        "StockCountDetailsScreen(stockCountId: \"12\")");
    row("goods receipt", "/pos/inventory/goods-receipts/77", "InventoryScreen > GoodsReceiptDetailsScreen",
        "GoodsReceiptDetailsScreen(receiptId: \"77\")");
    row("supplies", "/pos/supplies", "SuppliesScreen", "SuppliesScreen()");
    row("add supply", "/pos/supplies/add", "SuppliesScreen > AddSupplyScreen", "AddSupplyScreen()");
    // The whole stack is that of the target, so InventoryScreen lies beneath and not
    // SuppliesScreen, even though the location began under /pos/supplies.
    row("supplies restock", "/pos/supplies/restock", "InventoryScreen > RestockScreen",
        "RestockScreen(text1: \"\", text2: \"\", text3: \"\", purchaseOrder: none)", "", "/pos/inventory/restock");
    row("supplies withdraw", "/pos/supplies/withdraw", "InventoryScreen > WithdrawScreen",
        "WithdrawScreen(text1: \"\", text2: \"\")", "", "/pos/inventory/withdraw");
    row("supplies transfer", "/pos/supplies/transfer", "InventoryScreen > TransferScreen",
        "TransferScreen(text1: \"\")", "", "/pos/inventory/transfer");
    row("supplies stock count", "/pos/supplies/stock-count", "InventoryScreen > StockCountScreen",
        "StockCountScreen()", "", "/pos/inventory/stock-count");
    // Forwarding has to carry the path parameter along: the 11 appears in the new location and
    // then in movementId.
    row("supplies movement", "/pos/supplies/movements/11", "InventoryScreen > MovementDetailsScreen",
        "MovementDetailsScreen(movementId: \"11\")", "", "/pos/inventory/movements/11");
    row("supplies stock count details", "/pos/supplies/stock-counts/12", "InventoryScreen > StockCountDetailsScreen",
        "StockCountDetailsScreen(stockCountId: \"12\")", "", "/pos/inventory/stock-counts/12");
    row("supplies goods receipt", "/pos/supplies/goods-receipts/77", "InventoryScreen > GoodsReceiptDetailsScreen",
        "GoodsReceiptDetailsScreen(receiptId: \"77\")", "", "/pos/inventory/goods-receipts/77");
    // Not forwarded, unlike its neighbours. The supplies:: prefix keeps this page type apart from
    // the inventory page with the same class name, which matters because builders are looked up by
    // type name.
    row("supply variant", "/pos/supplies/variants/9", "SuppliesScreen > supplies::ProductVariantDetailsScreen",
        "supplies::ProductVariantDetailsScreen(variantId: \"9\")");

    // Warranties, returns, purchasing, invoices, expenses.
    row("warranties", "/pos/warranties", "WarrantiesScreen", "WarrantiesScreen()");
    row("create policy", "/pos/warranties/policies/create", "WarrantiesScreen > CreatePolicyScreen",
        "CreatePolicyScreen()");
    row("policy", "/pos/warranties/policies/3?name=Std", "WarrantiesScreen > PolicyDetailsScreen",
        "PolicyDetailsScreen(policyId: \"3\", name: \"Std\")");
    row("registration from order", "/pos/warranties/registrations/new?orderId=42",
        "WarrantiesScreen > CreateWarrantyFromOrderScreen", "CreateWarrantyFromOrderScreen(orderId: \"42\")");
    // Here a missing orderId becomes an empty string, while the customer return page below gets
    // "none" for the same missing key. The two defaults differ by page and are not
    // interchangeable.
    row("registration from no order", "/pos/warranties/registrations/new",
        "WarrantiesScreen > CreateWarrantyFromOrderScreen", "CreateWarrantyFromOrderScreen(orderId: \"\")");
    row("create registration", "/pos/warranties/registrations/create", "WarrantiesScreen > CreateRegistrationScreen",
        "CreateRegistrationScreen()");
    row("registration", "/pos/warranties/registrations/5?name=R", "WarrantiesScreen > RegistrationDetailsScreen",
        "RegistrationDetailsScreen(registrationId: \"5\", name: \"R\")");
    row("create claim", "/pos/warranties/claims/create", "WarrantiesScreen > CreateClaimScreen", "CreateClaimScreen()");
    row("claim", "/pos/warranties/claims/6?title=Broken", "WarrantiesScreen > ClaimDetailsScreen",
        "ClaimDetailsScreen(claimId: \"6\", title: \"Broken\")");
    row("customer returns", "/pos/customer-returns", "CustomerReturnsScreen", "CustomerReturnsScreen()");
    row("new customer return", "/pos/customer-returns/new?orderId=42",
        "CustomerReturnsScreen > CreateCustomerReturnScreen", "CreateCustomerReturnScreen(orderId: \"42\")");
    row("new customer return bare", "/pos/customer-returns/new", "CustomerReturnsScreen > CreateCustomerReturnScreen",
        "CreateCustomerReturnScreen(orderId: none)");
    row("supplier returns", "/pos/supplier-returns", "SupplierReturnsScreen", "SupplierReturnsScreen()");
    row("new supplier return", "/pos/supplier-returns/new?receiptId=77",
        "SupplierReturnsScreen > CreateSupplierReturnScreen", "CreateSupplierReturnScreen(receiptId: \"77\")");
    row("purchase orders", "/pos/purchase-orders", "PurchaseOrdersScreen", "PurchaseOrdersScreen()");
    row("purchase order", "/pos/purchase-orders/9?reference=PO-9", "PurchaseOrdersScreen > PurchaseOrderDetailsScreen",
        "PurchaseOrderDetailsScreen(purchaseOrderId: \"9\", reference: \"PO-9\")");
    row("suppliers", "/pos/suppliers", "SuppliersScreen", "SuppliersScreen()");
    row("add supplier", "/pos/suppliers/add", "SuppliersScreen > SupplierFormScreen", "SupplierFormScreen()");
    row("supplier", "/pos/suppliers/4?name=Acme", "SuppliersScreen > SupplierDetailsScreen",
        "SupplierDetailsScreen(supplierId: \"4\", name: \"Acme\")");
    // The form sits on top of the supplier's details and describes no arguments, neither the id
    // from the path nor the Billing passed as extra.
    row("edit supplier", "/pos/suppliers/4/edit?name=Acme",
        "SuppliersScreen > SupplierDetailsScreen > SupplierFormScreen", "SupplierFormScreen()", "Billing");
    row("billings", "/pos/billings", "BillingsScreen", "BillingsScreen()");
    row("create billing", "/pos/billings/create", "BillingsScreen > CreateBillingScreen", "CreateBillingScreen()");
    row("billing", "/pos/billings/8", "BillingsScreen > BillingDetailsScreen",
        "BillingDetailsScreen(billingId: \"8\", billing: Billing)", "Billing");
    row("expenses", "/pos/expenses", "ExpensesScreen", "ExpensesScreen()");
    row("create expense", "/pos/expenses/create", "ExpensesScreen > CreateExpenseScreen", "CreateExpenseScreen()");
    // Editing reuses the page type of creating, told apart by the expenseId argument. The details
    // page is not beneath it, in contrast to the supplier form above.
    row("edit expense", "/pos/expenses/8/edit", "ExpensesScreen > CreateExpenseScreen",
        "CreateExpenseScreen(expenseId: \"8\")");
    row("expense", "/pos/expenses/8?title=Rent", "ExpensesScreen > ExpenseDetailsScreen",
        "ExpenseDetailsScreen(expenseId: \"8\", title: \"Rent\")");

    // Platform administration, reports, kitchen.
    row("packages", "/pos/packages", "PackagesScreen", "PackagesScreen()");
    row("create package", "/pos/packages/create", "PackagesScreen > CreatePackageScreen", "CreatePackageScreen()");
    row("package", "/pos/packages/2", "PackagesScreen > PackageDetailsScreen",
        "PackageDetailsScreen(packageId: \"2\", package: PackageRecord)", "PackageRecord");
    row("catalogue", "/pos/catalog/products", "CatalogProductsScreen", "CatalogProductsScreen()");
    row("create catalogue product", "/pos/catalog/products/create", "CatalogProductsScreen > CreateCatalogProductScreen",
        "CreateCatalogProductScreen()");
    // One page fed from all three sources: the id from the path, the name from the query and the
    // record from the extra.
    row("catalogue product", "/pos/catalog/products/5?name=Rice", "CatalogProductsScreen > CatalogProductDetailsScreen",
        "CatalogProductDetailsScreen(productId: \"5\", name: \"Rice\", record: CatalogProductRecord)",
        "CatalogProductRecord");
    row("edit catalogue product", "/pos/catalog/products/5/edit",
        "CatalogProductsScreen > CatalogProductDetailsScreen > CatalogProductEditScreen",
        "CatalogProductEditScreen(productId: \"5\", record: CatalogProductRecord)", "CatalogProductRecord");
    row("catalogue requests", "/pos/catalog/requests", "CatalogRequestsScreen", "CatalogRequestsScreen()");
    row("catalogue settings", "/pos/catalog/settings", "CatalogSettingsScreen", "CatalogSettingsScreen()");
    row("hubs", "/pos/hubs", "OrvelScreen", "OrvelScreen()");
    row("companies", "/pos/companies", "CompaniesScreen", "CompaniesScreen()");
    row("create company", "/pos/companies/create", "CompaniesScreen > CreateCompanyScreen", "CreateCompanyScreen()");
    // The company comes from the extra object; the name in the query does not appear among the
    // arguments.
    row("company", "/pos/companies/4?name=Acme&tab=branches", "CompaniesScreen > CompanyDetailsScreen",
        "CompanyDetailsScreen(companyId: \"4\", company: PlatformCompany, tab: \"branches\")", "PlatformCompany");
    // The page receives only the category read out of the extra, not the company itself. The path
    // here is PlatformCompany{"retail"} in extraOf(), then its category property, then category:
    // "retail".
    row("create branch", "/pos/companies/4/branches/create",
        "CompaniesScreen > CompanyDetailsScreen > CreateBranchScreen",
        "CreateBranchScreen(companyId: \"4\", category: \"retail\")", "PlatformCompany");
    // Without the extra there is no object to read from, so category is "none" and the page opens
    // all the same.
    row("create branch without company", "/pos/companies/4/branches/create",
        "CompaniesScreen > CompanyDetailsScreen > CreateBranchScreen",
        "CreateBranchScreen(companyId: \"4\", category: none)");
    row("create storage", "/pos/companies/4/storages/create",
        "CompaniesScreen > CompanyDetailsScreen > CreateStorageScreen", "CreateStorageScreen(companyId: \"4\")");
    row("add company user", "/pos/companies/4/users/create",
        "CompaniesScreen > CompanyDetailsScreen > AddCompanyUserScreen", "AddCompanyUserScreen(companyId: \"4\")");
    row("company user", "/pos/companies/4/users/10?name=Ben",
        "CompaniesScreen > CompanyDetailsScreen > CompanyUserDetailsScreen",
        "CompanyUserDetailsScreen(companyId: \"4\", userId: \"10\", user: PlatformCompanyUser, name: \"Ben\")",
        "PlatformCompanyUser");
    // Names change on the way in: the 9 after /branches/ becomes storeId, and the key company_name
    // becomes companyName.
    row("branch", "/pos/companies/4/branches/9?company_name=Acme&name=North&tab=modules",
        "CompaniesScreen > CompanyDetailsScreen > BranchDetailsScreen",
        "BranchDetailsScreen(companyId: \"4\", storeId: \"9\", companyName: \"Acme\", name: \"North\", "
        "tab: \"modules\")");
    row("company subscription", "/pos/companies/4/subscriptions/3",
        "CompaniesScreen > CompanyDetailsScreen > CompanySubscriptionDetailsScreen",
        "CompanySubscriptionDetailsScreen(companyId: \"4\", subscriptionId: \"3\")");
    row("reports", "/pos/reports", "ReportsScreen", "ReportsScreen()");
    row("market basket", "/pos/market-basket", "MarketBasketScreen", "MarketBasketScreen()");
    row("kitchen", "/kitchen", "KitchenScreen", "KitchenScreen()");
    row("kitchen orders", "/kitchen/orders", "KitchenOrdersScreen", "KitchenOrdersScreen()");
  }

  // Opens one location on a fresh router and checks the final location, the stack, the top page's
  // arguments and finally the widget on screen. The checks on the route come first, so a failure
  // there is reported before any widget is looked at.
  void locationOpensItsPage() {
    QFETCH(QString, as);
    QFETCH(QString, location);
    QFETCH(QString, extra);
    QFETCH(QString, stack);
    QFETCH(QString, page);
    QFETCH(QString, lands);
    // The sign-in state is set before the router is built, so the first navigation already sees
    // it. Any value other than "out" and "adminNoStore" is treated as "super".
    if (as == QLatin1String("out")) _env->restoredSignedOut();
    else if (as == QLatin1String("adminNoStore")) _env->signedIn(QStringLiteral("admin"));
    else _env->signedIn(QStringLiteral("Super Admin"), storeJson(1));

    AppRouter router(_env->auth());
    router.go(location, extraOf(extra));
    // The comparison includes the query, so a location that is not forwarded has to be kept
    // exactly as it was typed, with its percent-encoding and unknown keys.
    QCOMPARE(router.currentLocation(), lands.isEmpty() ? location : lands);
    QCOMPARE(stackText(router), stack);
    QCOMPARE(router.pageRoutes().last().describe(), page);

    // A page type that has its screen shows it; the others are placeholders naming their type.
    QWidget* shown = router.currentPage();
    QVERIFY(shown);
    // The registry decides which check applies, so a page type that gains a screen moves to the
    // first branch without any change to its data row.
    if (PageRegistry::hasBuilder(router.pageRoutes().last().pageType)) {
      QVERIFY(shown->objectName() != QStringLiteral("placeholder_page"));
      // A real screen has none of the placeholder's labels, so the checks below would fail on it.
      return;
    }
    QCOMPARE(shown->objectName(), QStringLiteral("placeholder_page"));
    auto* typeLabel = shown->findChild<QLabel*>(QStringLiteral("placeholder_page_type"));
    QVERIFY(typeLabel);
    QCOMPARE(typeLabel->text(), router.pageRoutes().last().pageType);
    // The placeholder shows the same text that describe() returned above.
    QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("placeholder_page_arguments"))->text(), page);
  }

  // Registers a builder of its own for one page type and records what the router hands it, to
  // check the resolved route at the point where a screen would receive it.
  void registeredBuilderGetsTheResolvedRoute() {
    _env->signedIn(QStringLiteral("Super Admin"), storeJson(1));
    // Holds a copy of the route, so it can be examined after the builder has returned.
    PageRoute seen;
    QWidget* madeIn = nullptr;
    // The captures are by reference, so the builder fills seen and madeIn directly while go()
    // runs.
    const PageRegistration registration(QStringLiteral("OrderDetailsScreen"), [&](const PageRoute& route, QWidget* parent) {
      seen = route;
      madeIn = parent;
      auto* page = new QWidget(parent);
      page->setObjectName(QStringLiteral("order_details"));
      return page;
    });
    AppRouter router(_env->auth());
    // The %2F must be decoded only after the path is split at its slashes. Decoded earlier, 4/2
    // would make two segments and the location would be too deep to match, like /pos/orders/1/2 in
    // the error test.
    router.go(QStringLiteral("/pos/orders/4%2F2?reference=A%201"));
    QCOMPARE(router.currentPage()->objectName(), QStringLiteral("order_details"));
    // Made inside the navigator that shows it, so it is not styled again when shown.
    QCOMPARE(madeIn, router.shellNavigator());
    // Path parameters are stored under the name used in the pattern, so :orderId gives the key
    // orderId.
    QCOMPARE(seen.params.value(QStringLiteral("orderId")), QStringLiteral("4/2"));
    QCOMPARE(seen.argument(QStringLiteral("reference")).toString(), QStringLiteral("A 1"));
    QCOMPARE(seen.kind, PageKind::child);
    // The route keeps the pattern it matched, with the placeholder and without the query, and not
    // the location that was opened.
    QCOMPARE(seen.pattern, QStringLiteral("/pos/orders/:orderId"));
    // The parent list page is built under it by its own builder.
    QCOMPARE(router.shellNavigator()->page(0)->objectName(), QStringLiteral("orders_screen"));
    // Registering a null builder under a name takes the earlier one out of use, as the next check
    // confirms through hasBuilder().
    PageRegistry::registerBuilder(QStringLiteral("OrderDetailsScreen"), nullptr);
    QVERIFY(!PageRegistry::hasBuilder(QStringLiteral("OrderDetailsScreen")));
  }

  void unknownLocationShowsTheErrorPage_data() {
    QTest::addColumn<QString>("location");
    QTest::newRow("no route") << "/pos/nowhere";
    // Path segments are matched with regard to case, unlike the tab values of the settings pages.
    QTest::newRow("other case") << "/POS/orders";
    // /pos/orders/1 would open an order, but the leftover segment 2 must make the match fail; a
    // matching prefix is not enough.
    QTest::newRow("too deep") << "/pos/orders/1/2";
  }
  // The user is signed in with a store, the state in which no redirect applies, so the error page
  // can only come from the failed match.
  void unknownLocationShowsTheErrorPage() {
    QFETCH(QString, location);
    _env->signedIn(QStringLiteral("Super Admin"), storeJson(1));
    AppRouter router(_env->auth());
    router.go(location);
    QCOMPARE(router.currentPage()->objectName(), QStringLiteral("router_error_page"));
    // The error page takes the place of the whole shell, so there is no shell object to ask for.
    // Code that calls shell() has to allow for null.
    QVERIFY(!router.shell());
    // The question must also have an answer when no route matched, and that answer is false.
    QVERIFY(!router.isOnStoreProductsSetup());
  }
};

// The .moc include that follows is required because Q_OBJECT and Q_GADGET are used in a .cpp file.
// It comes last because the generated code needs the full definitions of both types.
TAVORO_TEST_MAIN(TstRouteTable)
#include "tst_route_table.moc"
