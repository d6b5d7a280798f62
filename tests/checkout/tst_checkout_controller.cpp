// The checkout controller over a real counter controller and the REST client against the fake
// server: figures into the sale body (serials and selling units too), refusals, answers without
// an order, a sale without an answer back, one order per sale, the cart clean-up after a sale, and the customer search and
// creation.
#include <QElapsedTimer>
#include <QtTest>

#include "app/config/timings.h"
#include "app/helpers/error_text.h"
#include "app/interceptor/api/api_messages.h"
#include "await_task.h"
#include "checkout_test_env.h"
#include "screens/counter/counter_api.h"
#include "test_registry.h"

using namespace tavoro;
using namespace tavoro::test;
using namespace std::chrono_literals;

namespace {

CounterSettings checkoutNoSavedCarts() {
  CounterSettings settings;
  settings.saveCarts = false;
  return settings;
}

Json checkoutOrderReply(const Json& customer = nullptr) {
  Json order{{"id", 501}, {"reference", "ORD-501"}, {"total", 100.0}};
  if (!customer.is_null()) order["customer"] = customer;
  return Json{{"data", Json{{"order", order}}}};
}

void checkoutAddThreeAt33(CounterController& counter) {
  for (int i = 0; i < 3; ++i) counter.addToCart(checkoutVariant(31, 33.333), checkoutProduct());
}

// Variant 41 sold by the piece or in a box: variant-unit row 55, whose conversion 12 names the
// company's Unit 7 "Box" (12 pieces).
Variant checkoutBoxedVariant() {
  return Variant::fromJson(Json{
      {"id", 41},
      {"price", 5.0},
      {"variant_units",
       Json::array({Json{{"id", 55},
                         {"product_variant_id", 41},
                         {"unit_conversion_id", 12},
                         {"unit_conversion", Json{{"id", 12}, {"unit_id", 7}, {"conversion_unit_id", 1},
                                                  {"conversion_quantity", 12},
                                                  {"unit", Json{{"id", 7}, {"name", "Box"}}}}},
                         {"unit_price", Json{{"price", 55.0}}}}})}});
}

}  // namespace

class TestCheckoutController : public QObject {
  Q_OBJECT

 private slots:
  // 33.333 × 3: the exact amount shows "100.00", pays the unrounded total (no change), and the
  // body carries it rounded to cents. Then the server cart goes, the local cart empties without
  // a sync and the wholesale switch is off.
  void exactAmountSaleAndCleanUp() {
    CounterSettings settings;
    settings.showWholesalePrice = true;
    CheckoutTestEnv env(settings);
    env.server.on("PUT", kCheckoutBase + "/carts/active").reply(200, Json{{"data", Json{{"cart", nullptr}}}});
    env.server.on("DELETE", kCheckoutBase + "/carts/active").reply(200, Json{{"data", nullptr}});
    env.server.on("POST", kCheckoutBase + "/orders").reply(201, checkoutOrderReply());
    checkoutAddThreeAt33(*env.counter);
    env.counter->setUseWholesale(true);  // no wholesale price on the variant: still 33.333
    QCOMPARE(env.checkout->subtotal(), 99.999);
    env.checkout->fillExactAmount();
    QCOMPARE(env.checkout->amountPaidText(), QStringLiteral("100.00"));
    QCOMPARE(env.checkout->amountPaid(), 99.999);
    QCOMPARE(env.checkout->change(), 0.0);
    QVERIFY(env.checkout->canPlaceOrder());

    const auto outcome = awaitTask(env.checkout->placeOrder(&env.view));
    QVERIFY(outcome.finished && !outcome.error);
    QVERIFY(outcome.value && *outcome.value);
    QCOMPARE((*outcome.value)->reference.value_or(QString()), QStringLiteral("ORD-501"));
    const auto orders = env.requestsTo("POST", "/orders");
    QCOMPARE(orders.size(), 1);
    QCOMPARE(QString::fromStdString(orders.first().json().dump()),
             QStringLiteral(R"({"payment_method":"Cash","amount_paid":100.0,"use_wholesale":true,)"
                            R"("items":[{"variant_id":31,"quantity":3}]})"));
    QCOMPARE(env.requestsTo("DELETE", "/carts/active").size(), 1);
    QVERIFY(env.counter->cartItems().isEmpty());
    QVERIFY(!env.counter->useWholesale());
    QVERIFY(!env.checkout->isPlacingOrder());
  }

  // Percentage 150: not applied, the discount is capped at the subtotal and the typed rate is
  // sent; applied, the field reads "100". A Fixed value above the subtotal caps to it.
  void discountCapAndRate() {
    CheckoutTestEnv env(checkoutNoSavedCarts());
    env.server.on("POST", kCheckoutBase + "/orders").reply(201, checkoutOrderReply());
    checkoutAddThreeAt33(*env.counter);
    env.checkout->setDiscountKind(QStringLiteral("Percentage"));
    env.checkout->setDiscountText(QStringLiteral("150"));
    QCOMPARE(env.checkout->discountAmount(), 99.999);
    QCOMPARE(env.checkout->total(), 0.0);
    env.checkout->setCredit(true);
    QVERIFY(awaitTask(env.checkout->placeOrder(&env.view)).value.value_or(std::nullopt));
    const Json body = env.requestsTo("POST", "/orders").first().json();
    QCOMPARE(body["discount"].get<double>(), 100.0);
    QCOMPARE(body["discount_type"].get<std::string>(), std::string("Percentage"));
    QCOMPARE(body["discount_rate"].get<double>(), 150.0);

    env.checkout->clampDiscount();
    QCOMPARE(env.checkout->discountText(), QStringLiteral("100"));
    QCOMPARE(env.checkout->discountValue(), 100.0);
    env.checkout->setDiscountKind(QStringLiteral("Fixed"));  // the same number, read as money
    QCOMPARE(env.checkout->discountText(), QStringLiteral("100"));
    QCOMPARE(env.checkout->discountAmount(), 0.0);  // the cart is empty after the sale
  }

  // Credit: "0.00" in the field, typing ignored, the body holds 0 and "is_credit"; a reply
  // without a customer gets the selected one. Credit off again leaves nothing paid.
  void creditSaleWithCustomer() {
    CheckoutTestEnv env(checkoutNoSavedCarts());
    env.server.on("POST", kCheckoutBase + "/orders").reply(201, checkoutOrderReply());
    env.counter->addToCart(checkoutVariant(31, 80), checkoutProduct());
    env.checkout->setAmountPaidText(QStringLiteral("50"));
    QCOMPARE(env.checkout->amountPaid(), 50.0);
    env.checkout->setCredit(true);
    QCOMPARE(env.checkout->amountPaidText(), QStringLiteral("0.00"));
    env.checkout->setAmountPaidText(QStringLiteral("70"));
    QCOMPARE(env.checkout->amountPaid(), 0.0);
    env.checkout->fillExactAmount();
    QCOMPARE(env.checkout->amountPaidText(), QStringLiteral("70"));
    QVERIFY(env.checkout->canPlaceOrder());
    env.checkout->selectCustomer(Customer::fromJson(checkoutCustomerJson(9, QStringLiteral("Ana"))));

    const auto outcome = awaitTask(env.checkout->placeOrder(&env.view));
    const std::optional<Order> order = outcome.value.value_or(std::nullopt);
    QVERIFY(order && order->customer);
    QCOMPARE(order->customer->name.value_or(QString()), QStringLiteral("Ana"));
    QCOMPARE(QString::fromStdString(env.requestsTo("POST", "/orders").first().json().dump()),
             QStringLiteral(R"({"customer_id":9,"payment_method":"Cash","amount_paid":0.0,"is_credit":true,)"
                            R"("items":[{"variant_id":31,"quantity":1}]})"));

    env.checkout->setCredit(false);
    QCOMPARE(env.checkout->amountPaid(), 0.0);
    QVERIFY(!env.checkout->canPlaceOrder());
  }

  // Refusals before any request, each with its toast (none for the empty cart); an amount below
  // the total is sent as typed, without credit.
  void refusalsAndPartialPayment() {
    CheckoutTestEnv env(checkoutNoSavedCarts());
    env.server.on("POST", kCheckoutBase + "/orders").reply(201, checkoutOrderReply());
    QVERIFY(!awaitTask(env.checkout->placeOrder(&env.view)).value.value_or(std::nullopt));
    QCOMPARE(env.errorToasts(), QStringList{});

    env.counter->addToCart(checkoutVariant(31, 80), checkoutProduct());
    env.checkout->setAmountPaidText(QStringLiteral("abc"));
    QVERIFY(!awaitTask(env.checkout->placeOrder(&env.view)).value.value_or(std::nullopt));
    QCOMPARE(env.errorToasts(), QStringList{QStringLiteral("Please enter the amount paid")});

    env.counter->addPlanToCart(MembershipPlan::fromJson(Json{{"id", 2}, {"name", "Gold"}, {"price", 500.0}}));
    QVERIFY(env.checkout->requiresCustomer());
    env.checkout->setAmountPaidText(QStringLiteral("50"));
    QVERIFY(!awaitTask(env.checkout->placeOrder(&env.view)).value.value_or(std::nullopt));
    QCOMPARE(env.errorToasts().last(),
             QStringLiteral("Please select or add a customer to purchase a membership plan."));
    QCOMPARE(env.requestsTo("POST", "/orders").size(), 0);

    env.checkout->selectCustomer(Customer::fromJson(checkoutCustomerJson(9, QStringLiteral("Ana"))));
    QVERIFY(awaitTask(env.checkout->placeOrder(&env.view)).value.value_or(std::nullopt));
    const Json body = env.requestsTo("POST", "/orders").first().json();
    QCOMPARE(body["amount_paid"].get<double>(), 50.0);
    QVERIFY(!body.contains("is_credit"));
    QCOMPARE(body["plan_items"].size(), size_t(1));
  }

  // Lines built at the counter: variant 31 with two serials picked (the higher id first), and
  // variant 41 switched to its box. Each serial is an item of quantity 1 in selection order, and
  // the box line names the Unit (7), not the variant-unit row (55).
  void serialsAndSellingUnitReachTheSale() {
    CheckoutTestEnv env(checkoutNoSavedCarts());
    env.server.on("POST", kCheckoutBase + "/orders").reply(201, checkoutOrderReply());
    env.counter->addToCart(checkoutVariant(31, 80), checkoutProduct());
    env.counter->setCartItemSerials(env.counter->cartItems().first().lineKey(),
                                    {CartSerialSelection(702, QStringLiteral("SN-702")),
                                     CartSerialSelection(701, QStringLiteral("SN-701"))});
    const Variant boxed = checkoutBoxedVariant();
    env.counter->addToCart(boxed, checkoutProduct());
    env.counter->setCartItemUnit(env.counter->cartItems().last().lineKey(), boxed.variantUnits->front());
    QCOMPARE(env.counter->cartItems().first().quantity, qint64(2));
    QCOMPARE(env.checkout->subtotal(), 215.0);
    env.checkout->fillExactAmount();

    QVERIFY(awaitTask(env.checkout->placeOrder(&env.view)).value.value_or(std::nullopt));
    const auto orders = env.requestsTo("POST", "/orders");
    QCOMPARE(orders.size(), 1);
    QCOMPARE(QString::fromStdString(orders.first().json()["items"].dump()),
             QStringLiteral(R"([{"variant_id":31,"quantity":1,"serial_number_id":702},)"
                            R"({"variant_id":31,"quantity":1,"serial_number_id":701},)"
                            R"({"variant_id":41,"quantity":1,"unit_id":7}])"));
  }

  // A success that carries no order (a message alone, "order": null, an order without an id or
  // one that cannot be read) is a recorded sale: the cart empties as after any sale, no order (no
  // receipt) comes back, the message says so, and the next press has nothing to send. A call
  // without a store is refused: the cart stays.
  void orderAnswerWithoutOrder_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reply");  // empty: no store is selected
    QTest::addColumn<QString>("toast");
    const QString recorded = CounterApi::kSaleRecordedUnread;
    QTest::newRow("message alone") << 201 << R"({"message":"ok"})" << recorded;
    QTest::newRow("data with a message") << 200 << R"({"data":{"message":"Order placed"}})" << recorded;
    QTest::newRow("order null") << 201 << R"({"data":{"order":null}})" << recorded;
    QTest::newRow("order without id") << 201 << R"({"data":{"order":{"reference":"ORD-1"}}})" << recorded;
    QTest::newRow("order unreadable") << 201 << R"({"data":{"order":{"id":9,"total":"NaN"}}})" << recorded;
    QTest::newRow("no store") << 0 << QString() << CounterApi::kNoStoreSelected;
  }
  void orderAnswerWithoutOrder() {
    QFETCH(int, status);
    QFETCH(QString, reply);
    QFETCH(QString, toast);
    CheckoutTestEnv env(checkoutNoSavedCarts());
    const bool noStore = reply.isEmpty();
    if (noStore) {
      Locator::instance().get<AuthState>().clearSelectedStore();
    } else {
      env.server.on("POST", kCheckoutBase + "/orders").reply(status, Json::parse(reply.toStdString()));
    }
    env.counter->addToCart(checkoutVariant(31, 80), checkoutProduct());
    env.checkout->setAmountPaidText(QStringLiteral("80"));
    const auto outcome = awaitTask(env.checkout->placeOrder(&env.view));
    QVERIFY(outcome.finished && !outcome.error);
    QVERIFY(!outcome.value.value_or(std::nullopt));
    // (The catalogue's reload after a sale may add its own failures against this bare server.)
    QCOMPARE(env.errorToasts().value(0), toast);
    QCOMPARE(env.errorToasts().count(toast), 1);
    QVERIFY(!env.checkout->isPlacingOrder());
    QCOMPARE(env.requestsTo("POST", "/orders").size(), noStore ? 0 : 1);
    if (noStore) {
      QCOMPARE(env.counter->cartItems().size(), 1);
      QCOMPARE(env.checkout->lastSaleOutcome(), CheckoutController::SaleOutcome::none);
      return;
    }
    QVERIFY(env.counter->cartItems().isEmpty());
    QCOMPARE(env.checkout->lastSaleOutcome(), CheckoutController::SaleOutcome::recordedWithoutReceipt);
    QVERIFY(!awaitTask(env.checkout->placeOrder(&env.view)).value.value_or(std::nullopt));
    QCOMPARE(env.requestsTo("POST", "/orders").size(), 1);
  }

  // A sale sent without an answer back (the connection closed after it went out) keeps the cart,
  // says it may have been recorded and asks the server's active cart before anything else: an
  // emptied cart is a recorded sale (the cart empties, no receipt); one that still holds the line
  // was not, and the next press places it; a read that fails leaves the next press to read it
  // again, with no second order.
  void saleWithoutAnAnswer_data() {
    QTest::addColumn<QString>("cartReply");  // empty: the cart cannot be read
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<bool>("settled");
    QTest::newRow("cart emptied by the sale") << R"({"id":"c-1","status":"Active","items":[]})" << true << true;
    QTest::newRow("cart still holds the line")
        << R"({"id":"c-1","status":"Active","items":[{"variant_id":31,"quantity":1}]})" << false << true;
    QTest::newRow("cart cannot be read") << QString() << false << false;
  }
  void saleWithoutAnAnswer() {
    QFETCH(QString, cartReply);
    QFETCH(bool, recorded);
    QFETCH(bool, settled);
    CheckoutTestEnv env;  // saved carts on
    const Json activeCart{{"id", "c-1"}, {"status", "Active"},
                          {"items", Json::array({Json{{"variant_id", 31}, {"quantity", 1}}})}};
    env.server.on("PUT", kCheckoutBase + "/carts/active").reply(200, Json{{"data", Json{{"cart", activeCart}}}});
    env.server.on("DELETE", kCheckoutBase + "/carts/active").reply(200, Json{{"data", nullptr}});
    // The sale of 80 goes out and the connection closes; one of 90 would be answered.
    env.server.on("POST", kCheckoutBase + "/orders", Json{{"amount_paid", 80.0}}).closeBeforeReply();
    env.server.on("POST", kCheckoutBase + "/orders", Json{{"amount_paid", 90.0}}).reply(201, checkoutOrderReply());
    if (cartReply.isEmpty())
      env.server.on("GET", kCheckoutBase + "/carts/c-1").reply(503, Json{{"message", "Unavailable"}});
    else
      env.server.on("GET", kCheckoutBase + "/carts/c-1")
          .reply(200, Json{{"data", Json{{"cart", Json::parse(cartReply.toStdString())}}}});
    env.counter->addToCart(checkoutVariant(31, 80), checkoutProduct());
    QTRY_COMPARE(env.counter->activeCartId(), std::optional<QString>(QStringLiteral("c-1")));
    QTRY_VERIFY(!env.counter->hasUnsentCartChange());
    env.checkout->setAmountPaidText(QStringLiteral("80"));

    const auto first = awaitTask(env.checkout->placeOrder(&env.view), 10s);
    QVERIFY(first.finished && !first.error);
    QVERIFY(!first.value.value_or(std::nullopt));
    QVERIFY(env.errorToasts().contains(api_messages::kMayHaveBeenRecorded));
    QCOMPARE(env.requestsTo("GET", "/carts/c-1").size(), 1);
    QVERIFY(!env.checkout->isPlacingOrder());
    QCOMPARE(env.counter->cartItems().isEmpty(), recorded);
    QCOMPARE(env.checkout->hasUnconfirmedSale(), !settled);
    const QStringList toasts = [] {
      QStringList texts;
      for (const Toaster::Toast& toast : Toaster::history()) texts << toast.message;
      return texts;
    }();
    if (recorded) {
      QCOMPARE(env.checkout->lastSaleOutcome(), CheckoutController::SaleOutcome::recordedWithoutReceipt);
      QVERIFY(toasts.contains(CounterApi::kSaleRecordedUnread));
    } else if (settled) {
      QVERIFY(toasts.contains(CheckoutController::kSaleNotRecorded));
    }

    env.checkout->setAmountPaidText(QStringLiteral("90"));
    const auto second = awaitTask(env.checkout->placeOrder(&env.view), 10s);
    QVERIFY(second.finished && !second.error);
    if (recorded) {
      // Nothing left to sell.
      QCOMPARE(env.requestsTo("POST", "/orders").size(), 1);
    } else if (settled) {
      QVERIFY(second.value.value_or(std::nullopt));
      QCOMPARE(env.requestsTo("POST", "/orders").size(), 2);
    } else {
      // The press asked the server again instead of sending the sale a second time.
      QVERIFY(!second.value.value_or(std::nullopt));
      QCOMPARE(env.requestsTo("POST", "/orders").size(), 1);
      QCOMPARE(env.requestsTo("GET", "/carts/c-1").size(), 2);
      QVERIFY(env.errorToasts().contains(CheckoutController::kSaleNotChecked));
      QCOMPARE(env.counter->cartItems().size(), 1);
      QVERIFY(env.checkout->hasUnconfirmedSale());
    }
  }

  // A second call while the first runs returns nothing at once and sends nothing; a refused
  // order leaves the cart and clears the busy flag.
  void oneOrderPerSale() {
    CheckoutTestEnv env(checkoutNoSavedCarts());
    env.server.on("POST", kCheckoutBase + "/orders").reply(201, checkoutOrderReply()).delay(300ms);
    env.counter->addToCart(checkoutVariant(31, 80), checkoutProduct());
    env.checkout->setAmountPaidText(QStringLiteral("100"));
    TaskOutcome<std::optional<Order>> first;
    auto running = captureTask(env.checkout->placeOrder(&env.view), &first);
    QVERIFY(env.checkout->isPlacingOrder());
    QVERIFY(!env.checkout->canPlaceOrder());
    const auto second = awaitTask(env.checkout->placeOrder(&env.view), 50ms);
    QVERIFY(second.finished);
    QVERIFY(!second.value.value_or(std::nullopt));
    QTRY_VERIFY(first.finished);
    QVERIFY(first.value.value_or(std::nullopt));
    QCOMPARE(env.requestsTo("POST", "/orders").size(), 1);

    env.server.on("POST", kCheckoutBase + "/orders").reply(422, Json{{"message", "Out of stock"}});
    env.counter->addToCart(checkoutVariant(31, 80), checkoutProduct());
    QVERIFY(!awaitTask(env.checkout->placeOrder(&env.view)).value.value_or(std::nullopt));
    QVERIFY(!env.checkout->isPlacingOrder());
    QCOMPARE(env.counter->cartItems().size(), 1);
    QVERIFY(env.errorToasts().contains(QStringLiteral("Out of stock")));
  }

  // The server took the order but refuses both the DELETE and the empty PUT: the order is still
  // returned, a warning shows, and the local cart is emptied so it cannot be sold twice.
  void cleanUpFailureStillShowsOrder() {
    CheckoutTestEnv env;  // saved carts on
    env.server.on("DELETE", kCheckoutBase + "/carts/active").reply(500, Json{{"message", "Down"}});
    env.server.on("PUT", kCheckoutBase + "/carts/active").reply(500, Json{{"message", "Down"}});
    env.server.on("POST", kCheckoutBase + "/orders").reply(201, checkoutOrderReply());
    env.counter->addToCart(checkoutVariant(31, 80), checkoutProduct());
    env.checkout->setAmountPaidText(QStringLiteral("80"));
    const auto outcome = awaitTask(env.checkout->placeOrder(&env.view));
    QVERIFY(outcome.finished && !outcome.error);
    const std::optional<Order> order = outcome.value.value_or(std::nullopt);
    QVERIFY(order);
    QCOMPARE(order->reference.value_or(QString()), QStringLiteral("ORD-501"));
    QCOMPARE(env.requestsTo("DELETE", "/carts/active").size(), 1);
    QVERIFY(env.counter->cartItems().isEmpty());
    QVERIFY(env.errorToasts().contains(
        QStringLiteral("The order was placed, but the saved cart could not be cleared.")));
    QVERIFY(!env.checkout->isPlacingOrder());
    QCOMPARE(env.requestsTo("POST", "/orders").size(), 1);
  }

  // The store's list is kept as sent (a disabled method too, in its order); "Cash" stays chosen
  // over another default, and the reference rule follows the list.
  void loadPaymentMethods() {
    CheckoutTestEnv env(checkoutNoSavedCarts());
    const Json methods = Json::array({
        Json{{"id", 1}, {"code", "GCash"}, {"label", "GCash"}, {"requires_reference", true}, {"is_default", true}},
        Json{{"id", 2}, {"code", "Card"}, {"label", "Card"}, {"is_enabled", false}},
        Json{{"id", 3}, {"code", "Cash"}, {"label", "Cash"}}});
    env.server.on("GET", kCheckoutBase + "/settings").reply(200, Json{{"data", Json{{"payment_methods", methods}}}});
    QCOMPARE(env.checkout->paymentMethodList().size(), 1);  // the one "Cash" method before a load
    (void)awaitTask(env.checkout->loadPaymentMethods(&env.view));
    QStringList codes;
    for (const StorePaymentMethod& method : env.checkout->storePaymentMethods()) codes << method.code;
    QCOMPARE(codes, (QStringList{"GCash", "Card", "Cash"}));
    QCOMPARE(env.checkout->paymentMethod(), QStringLiteral("Cash"));
    QVERIFY(!env.checkout->requiresReference());
    env.checkout->setPaymentMethod(QStringLiteral("GCash"));
    QVERIFY(env.checkout->requiresReference());
    env.checkout->setPaymentMethod(QStringLiteral("Bank"));
    QVERIFY(!env.checkout->selectedPaymentMethodOption());
    QVERIFY(env.checkout->requiresReference());
  }

  // Three changes within the debounce give one request after 400 ms of quiet, with the last text
  // trimmed; a blank text sends no keyword.
  void searchDebounce() {
    CheckoutTestEnv env(checkoutNoSavedCarts());
    env.server.on("POST", kCheckoutBase + "/customers/search")
        .reply(200, checkoutCustomerPage(Json::array({checkoutCustomerJson(1, QStringLiteral("Ana"))})));
    QElapsedTimer clock;
    env.checkout->onCustomerSearchChanged(&env.view, QStringLiteral("a"));
    QTest::qWait(100);
    env.checkout->onCustomerSearchChanged(&env.view, QStringLiteral("an"));
    QTest::qWait(100);
    clock.start();
    env.checkout->onCustomerSearchChanged(&env.view, QStringLiteral("  ana "));
    QTRY_COMPARE_WITH_TIMEOUT(env.requestsTo("POST", "/customers/search").size(), 1, 3000);
    QVERIFY2(clock.elapsed() >= 390, "the search went out before the debounce ended");
    QCOMPARE(QString::fromStdString(env.requestsTo("POST", "/customers/search").first().json().dump()),
             QStringLiteral(R"({"keyword":"ana","page":1,"limit":20})"));
    QTRY_VERIFY(!env.checkout->isLoadingCustomers());
    QCOMPARE(env.checkout->customers().size(), 1);
    QTest::qWait(500);
    QCOMPARE(env.requestsTo("POST", "/customers/search").size(), 1);

    TimingsOverride shortened([] {
      Timings quick = timings();
      quick.customerSearchDebounce = 20ms;
      return quick;
    }());
    env.checkout->onCustomerSearchChanged(&env.view, QStringLiteral("   "));
    QTRY_COMPARE(env.requestsTo("POST", "/customers/search").size(), 2);
    QCOMPARE(QString::fromStdString(env.requestsTo("POST", "/customers/search").last().json().dump()),
             QStringLiteral(R"({"page":1,"limit":20})"));
  }

  // An answer overtaken by a newer search is dropped, whatever the order of arrival; a failed
  // search keeps the list and ends the loading.
  void overtakenAndFailedSearches() {
    CheckoutTestEnv env(checkoutNoSavedCarts());
    env.server.on("POST", kCheckoutBase + "/customers/search", Json{{"keyword", "old"}})
        .reply(200, checkoutCustomerPage(Json::array({checkoutCustomerJson(1, QStringLiteral("Old"))})))
        .delay(300ms);
    env.server.on("POST", kCheckoutBase + "/customers/search", Json{{"keyword", "new"}})
        .reply(200, checkoutCustomerPage(Json::array({checkoutCustomerJson(2, QStringLiteral("New"))})));
    env.server.on("POST", kCheckoutBase + "/customers/search", Json{{"keyword", "bad"}})
        .reply(500, Json{{"message", "Down"}});
    TaskOutcome<QList<Customer>> old;
    auto running = captureTask(env.checkout->searchCustomers(&env.view, QStringLiteral("old")), &old);
    const auto fresh = awaitTask(env.checkout->searchCustomers(&env.view, QStringLiteral("new")));
    QCOMPARE(fresh.value.value_or(QList<Customer>()).size(), 1);
    QCOMPARE(env.checkout->customers().size(), 1);  // the returned copy leaves the list in place
    QVERIFY(!env.checkout->isLoadingCustomers());
    QTRY_VERIFY(old.finished);
    QCOMPARE(env.checkout->customers().size(), 1);
    QCOMPARE(env.checkout->customers().first().name.value_or(QString()), QStringLiteral("New"));

    (void)awaitTask(env.checkout->searchCustomers(&env.view, QStringLiteral("bad")));
    QVERIFY(!env.checkout->isLoadingCustomers());
    QCOMPARE(env.checkout->customers().first().name.value_or(QString()), QStringLiteral("New"));
  }

  // The creation body is trimmed with blanks left out; a refusal reaches the caller with the
  // server's message and no toast.
  void createCustomer() {
    CheckoutTestEnv env(checkoutNoSavedCarts());
    env.server.on("POST", kCheckoutBase + "/customers", Json{{"name", "Ana"}})
        .reply(201, Json{{"data", Json{{"customer", checkoutCustomerJson(9, QStringLiteral("Ana"))}}}});
    env.server.on("POST", kCheckoutBase + "/customers", Json{{"name", "Taken"}})
        .reply(422, Json{{"message", "The email has already been taken."}});
    env.server.on("POST", kCheckoutBase + "/customers", Json{{"name", "Ghost"}})
        .reply(201, Json{{"data", Json{{"customer", nullptr}}}, {"message", "Created"}});
    const auto made = awaitTask(env.checkout->createCustomer(&env.view, QStringLiteral("  Ana "),
                                                             QStringLiteral(" "), QStringLiteral(" 0917 ")));
    QVERIFY(made.value);
    QCOMPARE(made.value->id, Id::ofInteger(9));
    QCOMPARE(QString::fromStdString(env.requestsTo("POST", "/customers").first().json().dump()),
             QStringLiteral(R"({"name":"Ana","phone":"0917"})"));
    QVERIFY(env.checkout->customers().isEmpty());
    QVERIFY(!env.checkout->selectedCustomer());

    const auto refused = awaitTask(env.checkout->createCustomer(&env.view, QStringLiteral("Taken"),
                                                                QStringLiteral("a@b.co"), QString()));
    QVERIFY(refused.error);
    QCOMPARE(errorText(refused.error), QStringLiteral("The email has already been taken."));

    // Created as far as the status says, but no customer came back: a failure, not a customer
    // without an id (whose sale would go out as a walk-in).
    const auto empty = awaitTask(env.checkout->createCustomer(&env.view, QStringLiteral("Ghost"), QString(), QString()));
    QVERIFY(empty.error);
    QCOMPARE(errorText(empty.error), CounterApi::kNoCustomerReturned);
    QCOMPARE(env.errorToasts(), QStringList{});
  }
};

TAVORO_TEST_MAIN(TestCheckoutController)
#include "tst_checkout_controller.moc"
