// The demo server's answers read by the client's own models, as the screens read them: a reply
// of the wrong shape fails here with the model's JsonTypeError instead of as an error toast in
// the app.
#include <QtTest>

#include "app/pagination/pagination.h"
#include "screens/admin/dashboard/dashboard_models.h"
#include "screens/counter/counter_models.h"
#include "screens/counter/order_warranty/order_warranty_models.h"
#include "demo_server_process.h"
#include "model_decoding.h"
#include "shared/models/auth_models.h"
#include "shared/models/customer_models.h"
#include "shared/models/json_rules.h"
#include "shared/models/order_models.h"
#include "shared/models/product_models.h"
#include "shared/models/stock_models.h"
#include "shared/models/store_settings_models.h"
#include "shared/models/variant_models.h"
#include "test_registry.h"

using tavoro::test::DemoServerProcess;
using tavoro::Auth, tavoro::AuthStoreOption, tavoro::CounterSettings, tavoro::Customer,
    tavoro::Order, tavoro::OrderItem, tavoro::PaginationResponse, tavoro::Product, tavoro::StockSerialNumberEntry,
    tavoro::StoreModulesContext, tavoro::StorePaymentMethod, tavoro::Variant, tavoro::VariantUnit;
namespace dash = tavoro;
using ModelJson = DemoServerProcess::Json;

// The tests share one server and its signed-in user, and run in the order they are declared. The
// second to fourth do not sign in themselves and follow the admin sign-in of the first; the later
// ones sign in anew because the user changes between admin and cashier. Sales and carts stay on
// the server too, so a test that compares exact figures depends on what ran before it.
class DemoServerClientModelsTest : public QObject {
  Q_OBJECT

 private:
  DemoServerProcess _server;


 private slots:
  // A failure here makes Qt Test skip the test functions, and the server's own error text is what
  // gets reported.
  void initTestCase() { QVERIFY2(_server.start(), qPrintable(_server.error())); }

  void signInAndStores() {
    const auto answer = _server.signIn("admin@demo.tavoro");
    // The status is checked before decoding, so a refused sign-in shows up as a wrong status and
    // not as a model error.
    QCOMPARE(answer.status, 200);
    Auth auth;
    // The model is filled inside the lambda and read after it. When fromJson throws, the check
    // fails and the test ends before the half-empty `auth` is looked at.
    QVERIFY(tavoro::test::decodesWithModel([&] { auth = Auth::fromJson(answer.data()); }));
    // Optional fields are read with value_or throughout, so a missing value fails the comparison
    // with an empty string instead of reading an empty optional.
    QCOMPARE(auth.user.email.value_or(QString()), QStringLiteral("admin@demo.tavoro"));
    QCOMPARE(auth.user.role->name.value_or(QString()), QStringLiteral("Admin"));
    QCOMPARE(auth.stores.size(), qsizetype(2));
    QVERIFY(auth.packageModules.contains(QStringLiteral("pos")));

    const auto stores = _server.call("POST", QStringLiteral("/admin/store-selection/stores"), ModelJson{{"limit", 100}});
    PaginationResponse<AuthStoreOption> page;
    QVERIFY(tavoro::test::decodesWithModel([&] {
      // The page model takes the decoder of its rows as a function, so the same envelope is tested
      // here with stores and further down with products and serial numbers.
      page = PaginationResponse<AuthStoreOption>::fromJson(stores.data(), &AuthStoreOption::fromJson);
    }));
    QCOMPARE(page.data->first().displayLabel(), QStringLiteral("Demo Store"));
    QVERIFY(page.data->first().effectiveModules.contains(QStringLiteral("inventory")));

    // Asks for the modules of store 1, the store whose id is also in the counter paths below.
    const auto modules = _server.call("GET", QStringLiteral("/admin/stores/1/modules"));
    StoreModulesContext context;
    QVERIFY(tavoro::test::decodesWithModel([&] { context = StoreModulesContext::fromJson(modules.data()); }));
    QVERIFY(context.modules.contains(QStringLiteral("pos")));
  }

  void counterSettingsAndPaymentMethods() {
    const auto answer = _server.call("GET", QStringLiteral("/admin/1/counter/settings"));
    QCOMPARE(answer.status, 200);
    CounterSettings settings;
    // The settings are nested under their own key, next to the payment methods, and the model is
    // given that part alone.
    QVERIFY(tavoro::test::decodesWithModel([&] { settings = CounterSettings::fromJson(answer.data()["counter_setting"]); }));
    QVERIFY(settings.showAlphabetFilters);
    QVERIFY(settings.serializedInventory);
    QStringList codes;
    for (const ModelJson& method : answer.data()["payment_methods"]) codes << StorePaymentMethod::fromJson(method).code;
    // Compares the order as well as the codes, so a method that is added, missing or moved fails
    // here.
    QCOMPARE(codes, QStringList({"Cash", "Card", "Bank Transfer"}));
  }

  void wholeCatalogueDecodes() {
    // The limit of 100 is above the 40 products expected, so one request brings the whole
    // catalogue and no product escapes the checks.
    const auto answer = _server.call("POST", QStringLiteral("/admin/1/counter/products/search"),
                                     ModelJson{{"keyword", ""}, {"page", 1}, {"limit", 100}, {"sort_by", "name"}, {"order_by", "ASC"}});
    PaginationResponse<Product> page;
    QVERIFY(tavoro::test::decodesWithModel([&] { page = PaginationResponse<Product>::fromJson(answer.data(), &Product::fromJson); }));
    QCOMPARE(page.data->size(), qsizetype(40));
    // Counts the variants that come with a box unit, to prove after the loop that the box checks
    // really ran.
    int boxed = 0;
    // Entries join product and variant name with a space, so "Cold Brew Coffee" with the variant
    // "Vanilla" becomes one text.
    QStringList soldOut;
    for (const Product& product : *page.data) {
      // The product's name goes along as the message, so a failure tells which of the 40 has no
      // variant.
      QVERIFY2(!product.variants.empty(), qPrintable(product.name.value_or(QString())));
      QVERIFY(product.category && product.brand);
      for (const Variant& variant : product.variants) {
        QVERIFY(variant.price && *variant.price > 0);
        // Strictly below the price: a wholesale price equal to the normal one fails too.
        QVERIFY(variant.wholesalePrice && *variant.wholesalePrice < *variant.price);
        QVERIFY(variant.totalQuantity && *variant.totalQuantity >= 0);
        // Out of stock are the two the seeded notices say have run out.
        if (*variant.totalQuantity == 0) soldOut << product.name.value_or(QString()) + u' ' + variant.name.value_or(QString());
        // The unit list may be missing or empty. Both are accepted, and such a variant is not
        // counted as boxed.
        if (variant.variantUnits && !variant.variantUnits->empty()) {
          // Looks at the first unit alone, which has to be the box of 12; further units of a
          // variant are not examined.
          const VariantUnit& box = variant.variantUnits->front();
          QCOMPARE(box.unitConversion->conversionQuantity.value_or(0), 12.0);
          QCOMPARE(box.unitConversion->unit->abbreviation.value_or(QString()), QStringLiteral("box"));
          ++boxed;
        }
      }
    }
    // A catalogue whose units got lost on the way would pass the loop without one box check, which
    // this lower bound rules out.
    QVERIFY(boxed >= 10);
    // The products arrive by name, but sorting here keeps the comparison free of the order in
    // which they were collected.
    soldOut.sort();
    QCOMPARE(soldOut, (QStringList{"Cold Brew Coffee Vanilla", "Energy Drink 250 ml"}));
  }

  void serialNumbersOfASerialisedItem() {
    // Taken from the seed by its SKU, so the test does not fix the variant's id, which the path
    // and the filter below both need.
    const ModelJson earbuds = DemoServerProcess::seededVariant("sku", "SKU-025-1");
    // Guards the choice of item: without serial numbers the comparison with the stock below would
    // say nothing.
    QVERIFY(earbuds["serialized"] == true);
    const auto answer = _server.call(
        "POST", QStringLiteral("/admin/1/counter/products/%1/serial-numbers").arg(earbuds["id"].get<int>()),
        ModelJson{{"keyword", ""}, {"page", 1}, {"limit", 20}, {"filters", {{"variant_id", earbuds["id"]}}}});
    // One page of 20 is enough for the comparison with the stock, as the store holds a dozen of
    // this item: the sale test below expects 11 after selling one.
    PaginationResponse<StockSerialNumberEntry> page;
    QVERIFY(tavoro::test::decodesWithModel([&] {
      page = PaginationResponse<StockSerialNumberEntry>::fromJson(answer.data(), &StockSerialNumberEntry::fromJson);
    }));
    // One serial number for each unit the store holds.
    QCOMPARE(double(page.data->size()), _server.stockOf(earbuds["bar_code"].get<std::string>()));
    QVERIFY(page.data->first().serialNumber.value_or(QString()).startsWith(QStringLiteral("SN-")));
  }

  void saleAndCustomerAsTheReceiptReadsThem() {
    // The sale is recorded under the signed-in user, which is why the order is expected to name
    // Casey as its cashier.
    _server.signIn("cashier@demo.tavoro");
    // The phone is sent as an empty text, as from a form field left blank, and the customer must
    // still be created.
    const auto customer = _server.call("POST", QStringLiteral("/admin/1/counter/customers"),
                                       ModelJson{{"name", "Robin Vale"}, {"email", "robin@example.com"}, {"phone", ""}});
    QCOMPARE(customer.status, 201);
    Customer buyer;
    QVERIFY(tavoro::test::decodesWithModel([&] { buyer = Customer::fromJson(customer.data()["customer"]); }));
    QCOMPARE(buyer.name.value_or(QString()), QStringLiteral("Robin Vale"));

    const ModelJson earbuds = DemoServerProcess::seededVariant("sku", "SKU-025-1");
    const auto serials = _server.call(
        "POST", QStringLiteral("/admin/1/counter/products/%1/serial-numbers").arg(earbuds["id"].get<int>()),
        ModelJson{{"page", 1}, {"limit", 20}});
    // The first serial number on offer is the one sold. `serials` is kept because its text is
    // compared with the receipt line after the sale.
    const ModelJson serialId = serials.data()["data"][0]["id"];
    // The body is kept in a variable because the same sale is sent a second time at the end. A
    // serialised line names the exact piece through its serial number id, beside a quantity of 1.
    const ModelJson body = {{"customer_id", buyer.id.toJson()},
                       {"payment_method", "Cash"},
                       {"amount_paid", 2000},
                       {"items", ModelJson::array({ModelJson{{"variant_id", earbuds["id"]}, {"quantity", 1}, {"serial_number_id", serialId}}})}};
    const auto sale = _server.call("POST", QStringLiteral("/admin/1/counter/orders"), body);
    QCOMPARE(sale.status, 201);
    Order order;
    QVERIFY(tavoro::test::decodesWithModel([&] { order = Order::fromJson(sale.data()["order"]); }));
    // One pair of earbuds costs 1990, so from the 2000 handed over 2000 - 1990 = 10 comes back as
    // change.
    QCOMPARE(order.total.value_or(0), 1990.0);
    QCOMPARE(order.changeAmount.value_or(0), 10.0);
    // The order carries the customer and the cashier as nested records; the request had sent just
    // the customer's id.
    QCOMPARE(order.customer->name.value_or(QString()), QStringLiteral("Robin Vale"));
    QCOMPARE(order.cashier->firstName.value_or(QString()), QStringLiteral("Casey"));
    QCOMPARE(order.items->size(), std::size_t(1));
    const OrderItem& line = order.items->front();
    // The line brings product name, variant name and serial number as plain texts, so a receipt
    // can be written without looking up the product.
    QCOMPARE(line.productName.value_or(QString()), QStringLiteral("Wireless Earbuds"));
    QCOMPARE(line.variant.value_or(QString()), QStringLiteral("Black"));
    // The request named the serial number by id and the receipt shows its text, so this proves
    // that the id led to the right piece.
    QCOMPARE(line.serialNumber.value_or(QString()),
             QString::fromStdString(serials.data()["data"][0]["serial_number"].get<std::string>()));

    // The sold serial number is offered no more, and cannot be sold twice.
    const auto after = _server.call(
        "POST", QStringLiteral("/admin/1/counter/products/%1/serial-numbers").arg(earbuds["id"].get<int>()),
        ModelJson{{"page", 1}, {"limit", 20}});
    // Twelve pieces less the one sold. The figure holds as long as no earlier test sells this
    // item.
    QCOMPARE(after.data()["total"], ModelJson(11));
    // Eleven pieces are still in stock, so it is the serial number already sold that gets the sale
    // refused and not a lack of stock.
    QCOMPARE(_server.call("POST", QStringLiteral("/admin/1/counter/orders"), body).status, 422);
  }

  // Every figure the dashboards ask for decodes, and today's sales count the sale just made.
  void dashboardFiguresAfterASale() {
    // The test before this one left the cashier signed in, and the admin figures are asked for
    // here.
    _server.signIn("admin@demo.tavoro");
    // The amount paid equals the price, so the sale adds exactly 399 to the card total. It goes to
    // store 1, the store the figures below are asked for.
    const ModelJson sale = {{"payment_method", "Card"}, {"payment_reference", "4242"}, {"amount_paid", 399},
                            {"items", ModelJson::array({ModelJson{{"variant_id", DemoServerProcess::seededVariant("sku", "SKU-039-1")["id"]},
                                                                  {"quantity", 1}}})}};
    // Today is taken in UTC, not in the local zone of the machine: around midnight the two can
    // differ by a day, and at a month's end the period would then miss the sale.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    const QString period = QStringLiteral("?store_id=1&year=%1&month=%2").arg(today.year()).arg(today.month());
    // The month's card sales before this one (the seeded history has some).
    const auto cardTotal = [&] {
      const auto methods = dash::DashboardPaymentMethodsResponse::fromJson(
          _server.call("GET", QStringLiteral("/admin/dashboard/admin/sales-by-payment-method") + period).data());
      const auto card = std::find_if(methods.paymentMethods.begin(), methods.paymentMethods.end(),
                                     [](const auto& m) { return m.paymentMethod == QLatin1String("Card"); });
      // An absent Card entry gives an empty optional and not 0, so the check after the sale can
      // tell a missing method from one without sales.
      return card == methods.paymentMethods.end() ? std::optional<double>() : std::optional<double>(card->total);
    };
    // Must be read before the sale is posted, as the test compares the difference. No card sales
    // yet this month counts as 0.
    const double cardBefore = cardTotal().value_or(0);
    QCOMPARE(_server.call("POST", QStringLiteral("/admin/1/counter/orders"), sale).status, 201);

    // The cashier figures are asked for by day, while most of the admin ones take the year and
    // month in `period`.
    const QString day = QStringLiteral("?store_id=1&date=") + today.toString(Qt::ISODate);
    // Pairs a path with the model that reads its answer. The readers drop their result because
    // decoding without an exception is the whole test here; a new dashboard figure needs just one
    // more row. Low stock and out of stock share a model.
    const std::vector<std::pair<QString, std::function<void(const ModelJson&)>>> figures = {
        {"admin/stats" + period, [](const ModelJson& d) { dash::DashboardStats::fromJson(d); }},
        {"cashier/stats" + day, [](const ModelJson& d) { dash::CashierDashboardStats::fromJson(d); }},
        {"manager/stats?store_id=1", [](const ModelJson& d) { dash::ManagerStats::fromJson(d); }},
        {"cashier/sales-by-payment-method" + day, [](const ModelJson& d) { dash::CashierDashboardPaymentMethods::fromJson(d); }},
        {"admin/sales-by-payment-method" + period, [](const ModelJson& d) { dash::DashboardPaymentMethodsResponse::fromJson(d); }},
        {"admin/top-products" + period, [](const ModelJson& d) { tavoro::strictList<dash::DashboardTopProduct>(d, "products"); }},
        {"admin/monthly-sales" + period, [](const ModelJson& d) { tavoro::strictList<dash::DashboardMonthlySalesPoint>(d, "monthly_sales"); }},
        {"admin/revenue-profit-months" + period, [](const ModelJson& d) { dash::DashboardRevenueProfitMonths::fromJson(d); }},
        {"admin/pre-orders" + period, [](const ModelJson& d) { dash::DashboardPreOrdersResponse::fromJson(d); }},
        {"admin/unpaid-orders" + period, [](const ModelJson& d) { dash::DashboardUnpaidOrdersResponse::fromJson(d); }},
        {"admin/today-orders?store_id=1", [](const ModelJson& d) { dash::DashboardTodayOrdersResponse::fromJson(d); }},
        {"admin/week-sales?store_id=1", [](const ModelJson& d) { dash::DashboardWeekSalesResponse::fromJson(d); }},
        {"admin/overall-sales" + period, [](const ModelJson& d) { dash::DashboardOverallSales::fromJson(d); }},
        {"admin/month-profit" + period, [](const ModelJson& d) { dash::DashboardMonthProfit::fromJson(d); }},
        {"admin/top-products-list" + period, [](const ModelJson& d) { dash::DashboardTopProductsList::fromJson(d); }},
        {"admin/unpaid-orders-list?store_id=1", [](const ModelJson& d) { dash::DashboardUnpaidOrdersList::fromJson(d); }},
        {"admin/month-customers" + period, [](const ModelJson& d) { dash::DashboardMonthCustomers::fromJson(d); }},
        {"admin/low-stock?store_id=1&page=1", [](const ModelJson& d) { dash::DashboardOutOfStockResponse::fromJson(d); }},
        {"admin/out-of-stock?store_id=1&page=1", [](const ModelJson& d) { dash::DashboardOutOfStockResponse::fromJson(d); }},
    };
    // The path is the message of both checks, so a failure names the figure. The status comes
    // first, because an error answer would otherwise be reported as a model of the wrong shape.
    for (const auto& [path, read] : figures) {
      const auto answer = _server.call("GET", QStringLiteral("/admin/dashboard/") + path);
      QVERIFY2(answer.status == 200, qPrintable(path));
      QVERIFY2(tavoro::test::decodesWithModel([&] { read(answer.data()); }), qPrintable(path));
    }

    const auto stats = _server.call("GET", QStringLiteral("/admin/dashboard/admin/stats") + period);
    const dash::DashboardStats admin = dash::DashboardStats::fromJson(stats.data());
    // Lower bounds, because the earbuds sale of the test before also counts for today: together
    // they make 1990 + 399 = 2389, while this test run by itself has at least its own 399.
    QVERIFY(admin.todaySales.transactions >= 1);
    QVERIFY(admin.todaySales.total >= 399);
    const std::optional<double> cardAfter = cardTotal();
    // Card must be listed by now, since a card sale was just made; this also protects the
    // dereference below.
    QVERIFY(cardAfter.has_value());
    // The seeded history may already hold card sales this month, so the growth is compared and not
    // the total: 1000 before would have to be 1399 now.
    QCOMPARE(*cardAfter - cardBefore, 399.0);
    // Another company's store, or one the user may not open, is refused.
    QCOMPARE(_server.call("GET", QStringLiteral("/admin/dashboard/admin/stats?store_id=9")).status, 403);
  }

  // The counter's own records: a server cart it rebuilds its lines from, and the warranty offer.
  void counterCartsAndWarrantyPolicies() {
    // Back to the cashier, as the test before signed in the admin.
    _server.signIn("cashier@demo.tavoro");
    // A variant that is also sold by the box; the body below takes the id of its first unit.
    const ModelJson boxed = DemoServerProcess::seededVariant("sku", "SKU-005-1");
    // The unit id makes the quantity of 1 mean one box and not a single piece.
    const ModelJson body = {{"use_wholesale", false},
                            {"items", ModelJson::array({ModelJson{{"variant_id", boxed["id"]}, {"quantity", 1},
                                                                  {"product_variant_unit_id", boxed["variant_units"][0]["id"]},
                                                                  {"sort_order", 0}}})}};
    const auto saved = _server.call("PUT", QStringLiteral("/admin/1/counter/carts/active"), body);
    tavoro::SavedCartDetail cart;
    QVERIFY(tavoro::test::decodesWithModel([&] { cart = tavoro::SavedCartDetail::fromJson(saved.data()["cart"]); }));
    QCOMPARE(cart.status, QStringLiteral("Active"));
    QCOMPARE(cart.lines.size(), qsizetype(1));
    // The conversion gives an optional, so it is checked before the unit is read through it.
    const std::optional<tavoro::CartItem> line = cart.lines.front().toCartItem();
    QVERIFY(line.has_value());
    QVERIFY(line->selectedUnit.has_value());  // the box of twelve, found among the variant's units

    // The same cart seen through the list. Exactly one summary is expected, so no earlier test may
    // leave a cart for this cashier.
    const auto list = _server.call("GET", QStringLiteral("/admin/1/counter/carts"));
    QList<tavoro::SavedCartSummary> summaries;
    QVERIFY(tavoro::test::decodesWithModel([&] {
      for (const ModelJson& summary : list.data()["carts"]) summaries << tavoro::SavedCartSummary::fromJson(summary);
    }));
    QCOMPARE(summaries.size(), qsizetype(1));
    QVERIFY(summaries.front().isActive());
    // One box counts as one item, not as the twelve pieces in it.
    QCOMPARE(summaries.front().itemCount, 1);

    // Asks for the active policies alone, sorted by name, which fixes the order of the labels
    // compared below.
    const ModelJson search = {{"keyword", ""}, {"page", 1}, {"limit", 100}, {"sort_by", "name"},
                              {"order_by", "ASC"}, {"filters", {{"status", "Active"}}}};
    const auto policies = _server.call("POST", QStringLiteral("/admin/1/counter/warranties/policies/search"), search);
    QStringList labels;
    // The labels are built inside the lambda, so an exception from a single policy fails this
    // check instead of leaving a short list to be compared.
    QVERIFY(tavoro::test::decodesWithModel([&] {
      for (const ModelJson& policy : policies.data()["data"]) {
        labels << tavoro::OrderWarrantyPolicy::fromJson(policy).durationLabel();
      }
    }));
    QCOMPARE(labels, QStringList({"12 Months", "30 Days"}));
  }
};

// The moc output has to follow the class, since the Q_OBJECT class is defined in this source file
// and the generated code needs its full definition.
TAVORO_TEST_GUILESS_MAIN(DemoServerClientModelsTest)
#include "tst_demo_server_client_models.moc"
