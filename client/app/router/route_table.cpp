/*
 * Holds the app's locations as one table and turns a path into the description of a page. The rows
 * are built once; matchRoute compares a path with their split patterns and gives a row index with
 * decoded parameters, and resolvePage takes such an index and works out the row's arguments from
 * the parameters, the query and the extra object. Row order is part of the behaviour, since the
 * first match wins. Row indices also link children to parents and the split patterns to their
 * rows. Readers for fields of extra objects sit in a separate registry that can change at run
 * time.
 */
#include "app/router/route_table.h"

#include <QHash>
#include <QMetaProperty>
#include <QUrl>

namespace tavoro {

namespace {

using A = ArgSpec;
using K = PageKind;

QString text(const char* value) { return QString::fromUtf8(value); }

// Gives a bool rather than the tab's name: "password" and "change-password" in any letter case are
// true, while another tab or no tab at all is false.
QVariant accountPasswordTab(const PageRoute& route) {
  const QString tab = route.queryValue(QStringLiteral("tab")).value_or(QString()).toLower();
  return tab == QLatin1String("password") || tab == QLatin1String("change-password");
}

// Maps the accepted spellings of a tab to one name. The settings row "product-setting" forwards
// with tab=product-setting, which becomes "product-settings" here; a missing tab becomes "store".
QVariant administrationTab(const PageRoute& route) {
  const std::optional<QString> query = route.queryValue(QStringLiteral("tab"));
  if (!query) return QStringLiteral("store");
  const QString tab = query->toLower();
  if (tab == QLatin1String("payment")) return QStringLiteral("payment-methods");
  if (tab == QLatin1String("product-setting") || tab == QLatin1String("product")) {
    return QStringLiteral("product-settings");
  }
  // Unknown names pass through in lower case, so "Users" gives "users" and the page has to cope
  // with names it does not know.
  return tab;
}

// Appends rows in call order and hands out their indices. A parent has to be added before its
// children, so a row's parent index is always smaller than its own, and rows must not be reordered
// or removed once an index has been given out.
class TableBuilder {
 public:
  QList<RouteRow> rows;

  int top(const char* pattern, const char* pageType, K kind, QList<ArgSpec> args = {}) {
    rows.append({text(pattern), -1, text(pageType), kind, std::move(args), {}});
    return static_cast<int>(rows.size()) - 1;
  }
  // Stores the full pattern, not just the nested part: ":productId" under "/pos/products" becomes
  // "/pos/products/:productId". The nested part may span several segments, as in
  // "variants/:variantId", and still adds a single level of nesting.
  int sub(int parent, const char* subPath, const char* pageType, K kind, QList<ArgSpec> args = {}) {
    rows.append({rows.at(parent).pattern + QLatin1Char('/') + text(subPath), parent, text(pageType), kind,
                 std::move(args), {}});
    return static_cast<int>(rows.size()) - 1;
  }
  // A forwarding row has no page type or arguments; its non-empty target is what isRedirect()
  // looks at. The kind is only filler to complete the row.
  void topRedirect(const char* pattern, const char* target) {
    rows.append({text(pattern), -1, {}, K::shell, {}, text(target)});
  }
  // Gives the index of the last row of whatever sort, so it has to be called directly after the
  // row it is meant for.
  int lastTop() const { return static_cast<int>(rows.size()) - 1; }
  void subRedirect(int parent, const char* subPath, const char* target) {
    rows.append({rows.at(parent).pattern + QLatin1Char('/') + text(subPath), parent, {}, K::shell, {}, text(target)});
  }
};

// Lists rows so that a fixed segment comes before a parameter in the same position.
// "/pos/customers/add" has to precede "/pos/customers/:customerId", or the path would open the
// details page with customerId "add". Patterns with different segment counts cannot compete, so
// their relative order is free.
QList<RouteRow> buildTable() {
  TableBuilder t;
  const auto path = [](const char* name) { return A::path(text(name)); };
  const auto query = [](const char* name, const char* key) { return A::query(text(name), text(key)); };
  const auto name = A::query(QStringLiteral("name"), QStringLiteral("name"));
  // Gives the argument a fixed empty text, which differs from the invalid value that an absent
  // query argument resolves to.
  const auto empty = [](const char* argName) { return A::fixed(text(argName), QString()); };

  // Outside the shell.
  t.top("/welcome", "WelcomeScreen", K::defaultPage);
  t.top("/login", "LoginScreen", K::defaultPage);
  t.top("/store-selection", "StoreSelectionScreen", K::defaultPage);
  t.top("/store-products-setup", "StoreProductsSetupScreen", K::stack);

  // Shell: home, hub, assistant, notifications, settings.
  t.top("/dashboard", "DashboardScreen", K::dashboard);
  t.top("/pos", "PosHubScreen", K::shell);
  t.top("/pos/zelka/chat", "ZelkaChatScreen", K::child,
        {query("chatId", "chatId"), query("title", "title"), query("notificationId", "notificationId"),
         query("notificationTitle", "notificationTitle"), query("notificationCategory", "notificationCategory"),
         query("ask", "ask")});
  // These two have as many segments as "/pos/products/:productId" and must stay above it, or
  // "incomplete" would be taken for a product id.
  t.top("/pos/products/price-increases", "PriceIncreasesScreen", K::child);
  t.top("/pos/products/incomplete", "IncompleteProductsScreen", K::child);
  t.top("/pos/notifications", "NotificationsScreen", K::child);
  // The argument and query names differ: "?id=42" gives notificationId the number 42, and
  // "?id=abc" gives 0.
  t.top("/pos/notifications/details", "NotificationDetailsScreen", K::child,
        {A::queryNumber(QStringLiteral("notificationId"), QStringLiteral("id"))});
  t.top("/pos/zelka/history", "ZelkaHistoryScreen", K::child);
  t.topRedirect("/settings", "/settings/account");
  // The forwarding row for "/settings" doubles as the parent of the settings pages, so its index
  // has to be read before another row is added.
  const int settings = t.lastTop();
  t.sub(settings, "account", "AccountSettingsScreen", K::shell,
        {A::mapped(QStringLiteral("passwordTab"), accountPasswordTab)});
  t.sub(settings, "administration", "AdministrationScreen", K::shell,
        {A::mapped(QStringLiteral("tab"), administrationTab)});
  t.sub(settings, "personalization", "PersonalizationScreen", K::shell);
  t.subRedirect(settings, "theme", "/settings/personalization");
  t.sub(settings, "notifications", "NotificationSettingScreen", K::shell);
  t.sub(settings, "receipt-printer", "ReceiptPrinterSettingsScreen", K::shell);
  // The query in the target is what selects the tab: "profile" makes accountPasswordTab false, and
  // "password" in the next row makes it true.
  t.subRedirect(settings, "profile", "/settings/account?tab=profile");
  t.subRedirect(settings, "change-password", "/settings/account?tab=password");
  t.subRedirect(settings, "company", "/settings/administration?tab=company");
  t.subRedirect(settings, "users", "/settings/administration?tab=users");
  t.subRedirect(settings, "product-setting", "/settings/administration?tab=product-setting");
  t.sub(settings, "product-setup", "ProductSetupScreen", K::shell);

  // Shell: customers, products, services, memberships, bookings.
  const int customers = t.top("/pos/customers", "CustomersScreen", K::shell);
  t.sub(customers, "add", "AddCustomerScreen", K::child);
  t.sub(customers, ":customerId", "CustomerDetailsScreen", K::child, {path("customerId"), name});
  const int products = t.top("/pos/products", "ProductsScreen", K::shell);
  t.sub(products, "add", "AddProductScreen", K::child, {query("draftProductId", "id")});
  t.sub(products, "copy", "CopyProductsScreen", K::child);
  // The index is kept because the variant page nests one level deeper, giving the chain products,
  // product, variant. That page lists productId again, since arguments are not inherited from the
  // parent row.
  const int product = t.sub(products, ":productId", "ProductDetailsScreen", K::child,
                            {path("productId"), name, query("tab", "tab")});
  t.sub(product, "variants/:variantId", "VariantDetailsScreen", K::child,
        {path("productId"), path("variantId"), name, query("sku", "sku")});
  const int services = t.top("/pos/services", "ServicesScreen", K::shell);
  t.sub(services, "add", "AddServiceScreen", K::child);
  t.sub(services, ":serviceId", "ServiceDetailsScreen", K::child, {path("serviceId"), name, query("tab", "tab")});
  const int plans = t.top("/pos/plans", "PlansScreen", K::shell);
  t.sub(plans, "add", "AddPlanScreen", K::child);
  t.sub(plans, ":planId", "PlanDetailsScreen", K::child, {path("planId"), name});
  const int subscriptions = t.top("/pos/subscriptions", "SubscriptionsScreen", K::shell);
  t.sub(subscriptions, ":subscriptionId", "MemberSubscriptionDetailsScreen", K::child,
        {path("subscriptionId"), query("label", "label")});
  const int attendance = t.top("/pos/attendance", "AttendanceScreen", K::shell);
  t.sub(attendance, "scan", "AttendanceScanScreen", K::child);
  // The fixed pages under "/pos/bookings" are top-level rows placed ahead of ":bookingId", which
  // would otherwise match "availability" and "policies".
  t.top("/pos/bookings/availability", "BookingAvailabilityScreen", K::shell);
  t.top("/pos/bookings/policies", "BookingPoliciesScreen", K::shell);
  const int bookings = t.top("/pos/bookings", "BookingsScreen", K::shell);
  t.sub(bookings, "create", "CreateBookingScreen", K::child);
  t.sub(bookings, ":bookingId", "BookingDetailsScreen", K::child, {path("bookingId"), name});

  // Shell: marketplace hub pages, orders, inventory, supplies.
  t.top("/pos/hub-reservations/availability", "HubAvailabilityScreen", K::shell);
  const int resources = t.top("/pos/hub-reservations/resources", "HubResourcesScreen", K::shell);
  t.sub(resources, ":resourceId", "HubResourceDetailsScreen", K::child,
        {path("resourceId"), A::extra(QStringLiteral("resource"), QStringLiteral("HubResource"))});
  t.top("/pos/hub-reservations/policies", "HubPoliciesScreen", K::shell);
  const int hubBookings = t.top("/pos/hub-reservations", "HubBookingsScreen", K::shell);
  t.sub(hubBookings, ":bookingId", "HubBookingDetailsScreen", K::child, {path("bookingId"), name});
  const int meets = t.top("/pos/hub-meets", "HubMeetsScreen", K::shell);
  t.sub(meets, ":meetId", "HubMeetDetailsScreen", K::child, {path("meetId"), name});
  const int events = t.top("/pos/hub-events", "HubEventsScreen", K::shell);
  t.sub(events, ":eventId", "HubEventDetailsScreen", K::child, {path("eventId"), name});
  const int orders = t.top("/pos/orders", "OrdersScreen", K::shell);
  t.sub(orders, ":orderId", "OrderDetailsScreen", K::child, {path("orderId"), query("reference", "reference")});
  const int inventory = t.top("/pos/inventory", "InventoryScreen", K::shell);
  // The order of the arguments is kept when they are resolved, so moving an entry changes its
  // position in the page's argument list.
  t.sub(inventory, "restock", "RestockScreen", K::child,
        {empty("text1"), empty("text2"), empty("text3"),
         A::extra(QStringLiteral("purchaseOrder"), QStringLiteral("RestockPurchaseOrderDetails"))});
  t.sub(inventory, "withdraw", "WithdrawScreen", K::child, {empty("text1"), empty("text2")});
  t.sub(inventory, "transfer", "TransferScreen", K::child, {empty("text1")});
  t.sub(inventory, "stock-count", "StockCountScreen", K::child);
  t.sub(inventory, "variants/:variantId", "ProductVariantDetailsScreen", K::child, {path("variantId")});
  t.sub(inventory, "movements/:movementId", "MovementDetailsScreen", K::child, {path("movementId")});
  t.sub(inventory, "stock-counts/:stockCountId", "StockCountDetailsScreen", K::child, {path("stockCountId")});
  t.sub(inventory, "goods-receipts/:receiptId", "GoodsReceiptDetailsScreen", K::child, {path("receiptId")});
  const int supplies = t.top("/pos/supplies", "SuppliesScreen", K::shell);
  t.sub(supplies, "add", "AddSupplyScreen", K::child);
  t.subRedirect(supplies, "restock", "/pos/inventory/restock");
  t.subRedirect(supplies, "withdraw", "/pos/inventory/withdraw");
  t.subRedirect(supplies, "transfer", "/pos/inventory/transfer");
  t.subRedirect(supplies, "stock-count", "/pos/inventory/stock-count");
  // The parameter has the same name in the pattern and in the target, so a value taken from the
  // first can be filled into the second.
  t.subRedirect(supplies, "movements/:movementId", "/pos/inventory/movements/:movementId");
  t.subRedirect(supplies, "stock-counts/:stockCountId", "/pos/inventory/stock-counts/:stockCountId");
  t.subRedirect(supplies, "goods-receipts/:receiptId", "/pos/inventory/goods-receipts/:receiptId");
  // The prefix keeps this page type distinct from the inventory page of the same name; both rows
  // take the same path parameter.
  t.sub(supplies, "variants/:variantId", "supplies::ProductVariantDetailsScreen", K::child, {path("variantId")});

  // Shell: warranties, returns, purchasing, invoices, expenses.
  const int warranties = t.top("/pos/warranties", "WarrantiesScreen", K::shell);
  t.sub(warranties, "policies/create", "CreatePolicyScreen", K::child);
  t.sub(warranties, "policies/:policyId", "PolicyDetailsScreen", K::child, {path("policyId"), name});
  // A missing orderId arrives here as empty text, while the customer return page below gets an
  // invalid value for it.
  t.sub(warranties, "registrations/new", "CreateWarrantyFromOrderScreen", K::child,
        {A::queryOrEmpty(QStringLiteral("orderId"), QStringLiteral("orderId"))});
  t.sub(warranties, "registrations/create", "CreateRegistrationScreen", K::child);
  t.sub(warranties, "registrations/:registrationId", "RegistrationDetailsScreen", K::child,
        {path("registrationId"), name});
  t.sub(warranties, "claims/create", "CreateClaimScreen", K::child);
  t.sub(warranties, "claims/:claimId", "ClaimDetailsScreen", K::child, {path("claimId"), query("title", "title")});
  const int customerReturns = t.top("/pos/customer-returns", "CustomerReturnsScreen", K::shell);
  t.sub(customerReturns, "new", "CreateCustomerReturnScreen", K::child, {query("orderId", "orderId")});
  const int supplierReturns = t.top("/pos/supplier-returns", "SupplierReturnsScreen", K::shell);
  t.sub(supplierReturns, "new", "CreateSupplierReturnScreen", K::child, {query("receiptId", "receiptId")});
  const int purchaseOrders = t.top("/pos/purchase-orders", "PurchaseOrdersScreen", K::shell);
  t.sub(purchaseOrders, ":purchaseOrderId", "PurchaseOrderDetailsScreen", K::child,
        {path("purchaseOrderId"), query("reference", "reference")});
  const int suppliers = t.top("/pos/suppliers", "SuppliersScreen", K::shell);
  t.sub(suppliers, "add", "SupplierFormScreen", K::child);
  const int supplier = t.sub(suppliers, ":supplierId", "SupplierDetailsScreen", K::child, {path("supplierId"), name});
  t.sub(supplier, "edit", "SupplierFormScreen", K::child);
  const int billings = t.top("/pos/billings", "BillingsScreen", K::shell);
  t.sub(billings, "create", "CreateBillingScreen", K::child);
  t.sub(billings, ":billingId", "BillingDetailsScreen", K::child,
        {path("billingId"), A::extra(QStringLiteral("billing"), QStringLiteral("Billing"))});
  const int expenses = t.top("/pos/expenses", "ExpensesScreen", K::shell);
  t.sub(expenses, "create", "CreateExpenseScreen", K::child);
  // Has one segment more than the details row below, so the two never match the same path. It
  // shares its page type with "create"; the expenseId argument is what tells them apart.
  t.sub(expenses, ":expenseId/edit", "CreateExpenseScreen", K::child, {path("expenseId")});
  t.sub(expenses, ":expenseId", "ExpenseDetailsScreen", K::child, {path("expenseId"), query("title", "title")});

  // Shell: platform administration, reports, kitchen.
  const int packages = t.top("/pos/packages", "PackagesScreen", K::shell);
  t.sub(packages, "create", "CreatePackageScreen", K::child);
  t.sub(packages, ":packageId", "PackageDetailsScreen", K::child,
        {path("packageId"), A::extra(QStringLiteral("package"), QStringLiteral("PackageRecord"))});
  const int catalog = t.top("/pos/catalog/products", "CatalogProductsScreen", K::shell);
  t.sub(catalog, "create", "CreateCatalogProductScreen", K::child);
  const int catalogProduct =
      t.sub(catalog, ":productId", "CatalogProductDetailsScreen", K::child,
            {path("productId"), name, A::extra(QStringLiteral("record"), QStringLiteral("CatalogProductRecord"))});
  t.sub(catalogProduct, "edit", "CatalogProductEditScreen", K::child,
        {path("productId"), A::extra(QStringLiteral("record"), QStringLiteral("CatalogProductRecord"))});
  t.top("/pos/catalog/requests", "CatalogRequestsScreen", K::shell);
  t.top("/pos/catalog/settings", "CatalogSettingsScreen", K::shell);
  t.top("/pos/hubs", "OrvelScreen", K::shell);
  const int companies = t.top("/pos/companies", "CompaniesScreen", K::shell);
  t.sub(companies, "create", "CreateCompanyScreen", K::child);
  const int company = t.sub(companies, ":companyId", "CompanyDetailsScreen", K::child,
                            {path("companyId"), A::extra(QStringLiteral("company"), QStringLiteral("PlatformCompany")),
                             query("tab", "tab")});
  // Takes only the category out of a PlatformCompany extra. If the extra is missing or of another
  // type, the argument is an invalid value and the page still resolves.
  t.sub(company, "branches/create", "CreateBranchScreen", K::child,
        {path("companyId"),
         A::extraField(QStringLiteral("category"), QStringLiteral("PlatformCompany"), QStringLiteral("category"))});
  t.sub(company, "storages/create", "CreateStorageScreen", K::child, {path("companyId")});
  t.sub(company, "users/create", "AddCompanyUserScreen", K::child, {path("companyId")});
  t.sub(company, "users/:userId", "CompanyUserDetailsScreen", K::child,
        {path("companyId"), path("userId"),
         A::extra(QStringLiteral("user"), QStringLiteral("PlatformCompanyUser")), name});
  // The query key is "company_name" although the argument is companyName. This row must stay below
  // "branches/create", or "create" would be read as a store id.
  t.sub(company, "branches/:storeId", "BranchDetailsScreen", K::child,
        {path("companyId"), path("storeId"), query("companyName", "company_name"), name, query("tab", "tab")});
  t.sub(company, "subscriptions/:subscriptionId", "CompanySubscriptionDetailsScreen", K::child,
        {path("companyId"), path("subscriptionId")});
  t.top("/pos/reports", "ReportsScreen", K::reports);
  t.top("/pos/market-basket", "MarketBasketScreen", K::shell);
  t.top("/kitchen", "KitchenScreen", K::shell);
  t.top("/kitchen/orders", "KitchenOrdersScreen", K::shell);

  // Root navigator, above the shell.
  t.top("/counter", "CounterScreen", K::counter);
  t.top("/pos/checkout", "CheckoutScreen", K::stack,
        {A::fixed(QStringLiteral("presentation"), QStringLiteral("screen"))});
  return t.rows;
}

// Empty parts are dropped, so "/pos//orders/" and "/pos/orders" give the same two segments, and
// "/" gives none.
QStringList segmentsOf(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

struct SplitRow {
  QStringList segments;
};

// Splits the patterns once instead of at each match. Entry i belongs to row i of routeTable(),
// which lets matchRoute return its loop index as the row.
const QList<SplitRow>& splitRows() {
  static const QList<SplitRow> split = [] {
    QList<SplitRow> rows;
    for (const RouteRow& row : routeTable()) rows.append({segmentsOf(row.pattern)});
    return rows;
  }();
  return split;
}

// Created on first use, so a reader can be registered even while other static objects are still
// being set up.
QHash<QString, ExtraFieldReader>& extraReaders() {
  static QHash<QString, ExtraFieldReader> readers;
  return readers;
}

// The type is compared first, so a reader is never handed an extra of another type. A registered
// reader then wins over a property of the same name, and if neither exists the result is an
// invalid value.
QVariant readExtraField(const QVariant& extra, const QString& type, const QString& field) {
  if (extraTypeName(extra) != type) return {};
  // The key joins type and field with a dot, for example "PlatformCompany.category", and has to be
  // built the same way as in registerExtraFieldReader.
  const auto reader = extraReaders().constFind(type + QLatin1Char('.') + field);
  if (reader != extraReaders().constEnd()) return (*reader)(extra);
  if (const QMetaObject* meta = extra.metaType().metaObject()) {
    const int index = meta->indexOfProperty(field.toUtf8().constData());
    if (index >= 0) return meta->property(index).readOnGadget(extra.constData());
  }
  return {};
}

}  // namespace

// Reads the route's params, query and extra, so those must be filled in before this is called.
// Missing input gives a fallback instead of an error: empty text for a path parameter, an invalid
// value for a plain query or extra, and 0 for a number.
QVariant ArgSpec::resolve(const PageRoute& route) const {
  switch (source) {
    case Source::path:
      return route.params.value(key);
    case Source::query: {
      const std::optional<QString> value = route.queryValue(key);
      return value ? QVariant(*value) : QVariant();
    }
    case Source::queryOrEmpty:
      return route.queryValue(key).value_or(QString());
    case Source::queryNumber: {
      bool ok = false;
      // The whole text has to be a number in range: "42" gives 42, while "42a", an absent value
      // and an overflowing one all give 0. A result of 0 therefore does not show whether the value
      // was present.
      const qlonglong number = route.queryValue(key).value_or(QString()).toLongLong(&ok);
      return ok ? number : qlonglong(0);
    }
    case Source::extra:
      return extraTypeName(route.extra) == key ? route.extra : QVariant();
    case Source::extraField:
      return readExtraField(route.extra, key, field);
    case Source::fixed:
      return value;
    case Source::mapped:
      return map ? map(route) : QVariant();
  }
  return {};
}

const QList<RouteRow>& routeTable() {
  // Built on the first call and unchanged afterwards, so references to rows and their indices stay
  // valid.
  static const QList<RouteRow> table = buildTable();
  return table;
}

// Expects a path without its query, because the text is split only at slashes: "/login?x=1" would
// yield the segment "login?x=1" and match nothing. Fixed segments are compared exactly, including
// letter case and any percent signs.
RouteMatchResult matchRoute(const QString& path) {
  const QStringList segments = segmentsOf(path);
  const QList<SplitRow>& rows = splitRows();
  for (int index = 0; index < rows.size(); ++index) {
    const QStringList& pattern = rows.at(index).segments;
    if (pattern.size() != segments.size()) continue;
    // Started afresh for each row, since a row can collect parameters before it fails:
    // "/pos/expenses/7/other" sets expenseId to 7 on the edit row and is then rejected at the last
    // segment.
    RouteMatchResult result;
    bool matches = true;
    for (int i = 0; i < pattern.size() && matches; ++i) {
      if (pattern.at(i).startsWith(QLatin1Char(':'))) {
        // Decoded after the split, so an encoded slash stays inside its value: "a%2Fb" is one
        // segment and gives "a/b".
        const QString value = QUrl::fromPercentEncoding(segments.at(i).toUtf8());
        if (value.isEmpty()) matches = false;
        else result.params.insert(pattern.at(i).mid(1), value);
      } else {
        matches = pattern.at(i) == segments.at(i);
      }
    }
    if (matches) {
      result.row = index;
      return result;
    }
  }
  // The default row of -1 marks no match; it must not be passed on to resolvePage.
  return {};
}

// The reverse of matchRoute's decoding: "/pos/customers/:customerId" with customerId "a/b" gives
// "/pos/customers/a%2Fb". A parameter missing from the map leaves an empty segment. Fixed segments
// are copied unchanged, so a query at the end of the pattern survives.
QString fillPattern(const QString& pattern, const QMap<QString, QString>& params) {
  QStringList out;
  for (const QString& segment : segmentsOf(pattern)) {
    if (segment.startsWith(QLatin1Char(':'))) {
      out.append(QString::fromLatin1(QUrl::toPercentEncoding(params.value(segment.mid(1)))));
    } else {
      out.append(segment);
    }
  }
  return QLatin1Char('/') + out.join(QLatin1Char('/'));
}

// Registering the same type and field again replaces the earlier reader, and an empty reader
// removes it, which brings back the lookup by gadget property.
void registerExtraFieldReader(const QString& type, const QString& field, ExtraFieldReader reader) {
  const QString key = type + QLatin1Char('.') + field;
  if (reader) extraReaders().insert(key, std::move(reader));
  else extraReaders().remove(key);
}

PageRoute resolvePage(int row, const QString& matchedPath, const Location& location,
                      const QMap<QString, QString>& params, const QVariant& extra) {
  // The row has to be a valid index, because at() does not handle one out of range.
  const RouteRow& definition = routeTable().at(row);
  PageRoute route;
  route.pageType = definition.pageType;
  route.pattern = definition.pattern;
  route.matchedPath = matchedPath;
  route.location = location.toString();
  // The query and the extra object go to the page whole, unlike the path parameters, which are
  // narrowed to its own pattern below.
  route.query = location.query;
  route.extra = extra;
  route.kind = definition.kind;
  // A parent page gets only the parameters of its own pattern.
  for (const QString& segment : segmentsOf(definition.pattern)) {
    // For "/pos/products/12/variants/5" the product row gets productId 12 only, while the variant
    // row gets variantId 5 as well. A name absent from the given map is still inserted, with empty
    // text.
    if (segment.startsWith(QLatin1Char(':'))) route.params.insert(segment.mid(1), params.value(segment.mid(1)));
  }
  // Comes last because each argument is resolved from the route filled in above; a mapped argument
  // receives that same route.
  for (const ArgSpec& spec : definition.args) route.arguments.append({spec.name, spec.resolve(route)});
  return route;
}

}  // namespace tavoro
