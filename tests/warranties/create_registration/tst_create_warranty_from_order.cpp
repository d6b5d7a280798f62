// Registering warranty items from order 15 of store 5: the pure line and body rules as tables, and
// `CreateWarrantyFromOrderController` against the fake server.
#include "screens/admin/warranties/create_registration/create_warranty_from_order_controller.h"

#include "app/services/user_messages.h"
#include "auth_test_env.h"
#include "support/api_test_env.h"
#include "support/await_task.h"
#include "support/fake_rest_server.h"
#include "test_registry.h"
#include "warranties/warranties_zone_fixture.h"
#include "widgets/shared/toaster.h"

#include <QTest>

#include <memory>

using namespace tavoro;
using namespace tavoro::test;

namespace {

using Ctrl = CreateWarrantyFromOrderController;

// Store 5 and order 15 are part of these paths. They have to match the signed-in store and the id
// given to the controller, or the fake server has no answer for the request.
const QByteArray kCwoOrder = "/admin/5/warranties/orders/15";
const QByteArray kCwoPolicies = "/admin/5/warranties/policies/search";
const QByteArray kCwoBulk = "/admin/5/warranties/registrations/bulk";

Json cwoOrder() {
  return Json{{"id", 15},
              {"reference", "ORD-15"},
              {"customer_id", "c-9"},
              {"created_at", "2026-01-31T10:00:00Z"},
              {"items", Json::array({Json{{"id", 101}, {"product_id", 7}, {"variant_id", 70}, {"product_name", "Kettle"},
                                          {"serial_number", " SN-1 "}, {"serial_number_id", 501}, {"quantity", 5}},
                                     Json{{"id", 102}, {"product_id", 8}, {"product_name", "Gone"}, {"is_returned", true}},
                                     Json{{"id", 103}, {"product_name", "Toaster"}, {"serial_number", "  "}}})}};
}

// Gold and Store are defaults, with the non-default Basic between them. Tests pick by position:
// at(1) is Basic and at(2) is Store, so the order here must stay.
Json cwoPolicies() {
  return Json::array({Json{{"id", 1}, {"name", "Gold"}, {"duration_value", 12}, {"duration_unit", "Month"},
                           {"coverage_type", "Manufacturer"}, {"is_default", true}},
                      Json{{"id", 2}, {"name", "Basic"}, {"duration_value", 30}, {"duration_unit", "Day"}},
                      Json{{"id", 3}, {"name", "Store"}, {"duration_value", 1}, {"duration_unit", "Year"},
                           {"coverage_type", "Store"}, {"is_default", true}}});
}

// One full page: the total is the number of rows given and there is no next page, so one request
// is enough to read the list.
Json cwoPage(const Json& rows) {
  return Json{{"data", Json{{"data", rows}, {"total", int(rows.size())}, {"page", 1}, {"last_page", 1},
                            {"limit", 100}, {"has_next_page", false}, {"has_previous_page", false}}}};
}
Json cwoOrderReply(const Json& order) { return Json{{"data", Json{{"order", order}}}}; }

QStringList cwoNames(const QList<WarrantyPolicy>& policies) {
  QStringList names;
  for (const WarrantyPolicy& policy : policies) names << policy.displayName();
  return names;
}

// Counts by path alone, whatever the method.
int cwoCount(const FakeRestServer& server, const QByteArray& path) {
  int count = 0;
  for (const RecordedRequest& request : server.requests()) count += request.path == path ? 1 : 0;
  return count;
}

// Returns the first bulk request only, so tests check the count when it matters. Without one the
// result is a null Json, and reading "registrations" from it fails loudly.
Json cwoBulkBody(const FakeRestServer& server) {
  for (const RecordedRequest& request : server.requests())
    if (request.path == kCwoBulk) return request.json();
  return Json();
}

// At file level because the sink set in init() captures nothing. init() empties it, so no message
// crosses from one test to the next.
QStringList cwoMessages;

// Error toasts of the page and the request layer's messages.
bool cwoToasted(const QString& message) {
  // Toasts count only when they are errors. Messages from the sink are stored without their kind,
  // so those match by text alone.
  for (const Toaster::Toast& toast : Toaster::history())
    if (toast.kind == Toaster::Kind::error && toast.message == message) return true;
  return cwoMessages.contains(message);
}

}  // namespace

class TstCreateWarrantyFromOrder : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each data row. The API base is set before the sign-in objects exist.
  // The two answers at the end are the normal case; a test that needs another one registers the
  // same route again, and the newer answer is the one expected.
  void init() {
    _server = std::make_unique<FakeRestServer>();
    QVERIFY(useApiBase(_server->apiUrl()));
    _env = std::make_unique<AuthTestEnv>();
    signInStoreAdmin(*_env);
    Toaster::clearHistory();
    cwoMessages.clear();
    UserMessages::connectSink([](UserMessages::Kind, const QString& text) { cwoMessages << text; });
    _context = std::make_unique<QObject>();
    _server->on("GET", kCwoOrder).reply(200, cwoOrderReply(cwoOrder()));
    _server->on("POST", kCwoPolicies).reply(200, cwoPage(cwoPolicies()));
  }
  // Takes things down in the reverse order of init(), with the server last. The controllers are
  // locals of the test functions and are already gone by then.
  void cleanup() {
    _context.reset();
    _env.reset();
    _server.reset();
    UserMessages::connectSink({});
    Toaster::clearHistory();
  }

  void linePrices_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("unit");
    QTest::addColumn<double>("total");
    // The price is taken as the unit price even where total over quantity would give 300 / 2 =
    // 150. The total stays 300 and is not worked out again as 40 x 2.
    QTest::newRow("price wins") << R"({"price":40,"quantity":2,"total":300})" << 40.0 << 300.0;
    // A price of 0 counts as no price when a quantity is there: 300 / 5 = 60.
    QTest::newRow("price 0: total over quantity") << R"({"price":0,"total":300,"quantity":5})" << 60.0 << 300.0;
    QTest::newRow("no price: total over quantity") << R"({"total":90,"quantity":3})" << 30.0 << 90.0;
    // With neither quantity nor total, the total is 25 x 1.
    QTest::newRow("no quantity counts 1") << R"({"price":25})" << 25.0 << 25.0;
    // A quantity of 0 must not be divided by, so the unit price stays 0 and the total keeps its
    // 50.
    QTest::newRow("quantity 0 keeps price 0") << R"({"price":0,"total":50,"quantity":0})" << 0.0 << 50.0;
    QTest::newRow("nothing") << R"({})" << 0.0 << 0.0;
  }
  void linePrices() {
    QFETCH(QString, line);
    QFETCH(double, unit);
    QFETCH(double, total);
    const OrderItem item = OrderItem::fromJson(Json::parse(line.toStdString()));
    QCOMPARE(Ctrl::unitPrice(item), unit);
    QCOMPARE(Ctrl::lineTotal(item), total);
  }

  // Orders × policies: key order and presence, the policy's own expiry, shared dates.
  void bulkBodies_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("policies");
    QTest::addColumn<QString>("expected");
    // One year from 2026-01-31 is 2027-01-31. One month runs over the end of February instead of
    // stopping there: day 31 is 3 days past the 28th, which gives 2026-03-03. Order and product
    // ids become text, while line, variant and serial ids stay as they came. A missing coverage
    // type is sent as null.
    QTest::newRow("serial keys, both policies in order")
        << R"({"id":15,"customer_id":"c-9","items":[{"id":101,"product_id":7,"variant_id":70,"product_name":"Kettle",
              "serial_number":" SN-1 ","serial_number_id":501,"quantity":5}]})"
        << R"([{"id":3,"duration_value":1,"duration_unit":"Year","coverage_type":"Store"},
              {"id":1,"duration_value":1,"duration_unit":"Month"}])"
        << R"([{"warranty_policy_id":"3","customer_id":"c-9","order_id":"15","order_item_id":101,"product_id":"7",
               "variant_id":70,"serial_number_id":501,"serial_number":"SN-1","product_name":"Kettle",
               "coverage_type":"Store","purchase_date":"2026-01-31","starts_at":"2026-01-31",
               "expires_at":"2027-01-31","status":"Active"},
              {"warranty_policy_id":"1","customer_id":"c-9","order_id":"15","order_item_id":101,"product_id":"7",
               "variant_id":70,"serial_number_id":501,"serial_number":"SN-1","product_name":"Kettle",
               "coverage_type":null,"purchase_date":"2026-01-31","starts_at":"2026-01-31",
               "expires_at":"2026-03-03","status":"Active"}])";
    // Missing ids are sent as null, but a blank serial number drops both serial keys altogether. A
    // line id that is text stays text, and a duration of 0 ends on the day it starts.
    QTest::newRow("walk-in, blank serial, no names, no duration")
        << R"({"items":[{"id":"L1","serial_number":"   "}]})"
        << R"([{"id":4,"duration_value":0,"duration_unit":"Month","coverage_type":"Extended"}])"
        << R"([{"warranty_policy_id":"4","customer_id":null,"order_id":null,"order_item_id":"L1","product_id":null,
               "variant_id":null,"product_name":"—","coverage_type":"Extended","purchase_date":"2026-01-31",
               "starts_at":"2026-01-31","expires_at":"2026-01-31","status":"Active"}])";
    // 30 days from 2026-01-31: 28 days reach February 28, two more reach March 2. Reading the unit
    // as months would end years later.
    QTest::newRow("unit missing counts days")
        << R"({"id":15,"items":[{"id":5,"product_name":"Fan"}]})" << R"([{"id":6,"duration_value":30}])"
        << R"([{"warranty_policy_id":"6","customer_id":null,"order_id":"15","order_item_id":5,"product_id":null,
               "variant_id":null,"product_name":"Fan","coverage_type":null,"purchase_date":"2026-01-31",
               "starts_at":"2026-01-31","expires_at":"2026-03-02","status":"Active"}])";
  }
  void bulkBodies() {
    QFETCH(QString, order);
    QFETCH(QString, policies);
    QFETCH(QString, expected);
    const Order parsed = Order::fromJson(Json::parse(order.toStdString()));
    QList<WarrantyPolicy> chosen;
    for (const Json& policy : Json::parse(policies.toStdString())) chosen << WarrantyPolicy::fromJson(policy);
    // Takes the value out of an optional, so each row's order needs an "items" key.
    const std::vector<OrderItem> lines = *parsed.items;
    // One list of policies per line, matched by position. Every row has one line, hence the 1; a
    // row with two lines would need two lists. The date is passed in, so the result does not
    // depend on today.
    const auto bodies = Ctrl::registrationBodies(parsed, lines, QList<QList<WarrantyPolicy>>(1, chosen),
                                                 QDate(2026, 1, 31));
    const Json expectedJson = Json::parse(expected.toStdString());
    // Both sides go through dump(), which drops the line breaks and indents of the expected text
    // and leaves keys, order and values to compare.
    QCOMPARE(Json(bodies).dump(), expectedJson.dump());
  }

  // The order, then the first 100 active policies by name; defaults copied onto every eligible
  // line; the submit sends one object per line and policy in one request, and answers true.
  void loadThenSubmitOneBulkRequest() {
    _server->on("POST", kCwoBulk).reply(200, Json{{"message", "Registered"}});
    Ctrl ctrl(QStringLiteral("15"));
    ctrl.bind(_context.get());
    QVERIFY(awaitTask(ctrl.loadOrder()).finished);
    // loadOrder() fetches the policies too, after the order, so the second recorded request is the
    // policy search.
    QCOMPARE(_server->requests().size(), 2);
    QCOMPARE(_server->requests().at(1).json().dump(), Ctrl::policiesBody().dump());
    QCOMPARE(Ctrl::policiesBody().dump(),
             std::string(R"({"keyword":"","page":1,"limit":100,"sort_by":"name","order_by":"ASC","filters":{"status":"Active"}})"));
    QCOMPARE(int(ctrl.items().size()), 2);  // the returned line has no row
    QCOMPARE(cwoNames(ctrl.coverage(0)), (QStringList{"Gold", "Store"}));
    QCOMPARE(cwoNames(ctrl.coverage(1)), (QStringList{"Gold", "Store"}));
    ctrl.setCoverage(1, {ctrl.policies().at(1)});
    const auto sent = awaitTask(ctrl.submit());
    QVERIFY(sent.finished);
    QVERIFY(*sent.value);
    QCOMPARE(cwoCount(*_server, kCwoBulk), 1);
    const Json list = cwoBulkBody(*_server).at("registrations");
    QCOMPARE(int(list.size()), 3);
    QCOMPARE(list.at(0).at("warranty_policy_id"), Json("1"));
    QCOMPARE(list.at(1).at("warranty_policy_id"), Json("3"));
    QCOMPARE(list.at(2).at("warranty_policy_id"), Json("2"));
    QCOMPARE(list.at(2).at("order_item_id"), Json(103));
    QVERIFY(!list.at(2).contains("serial_number"));
    // Gold runs 12 months from the order's day, 2026-01-31.
    QCOMPARE(list.at(0).at("expires_at"), Json("2027-01-31"));
    QVERIFY(!ctrl.isSubmitting());
  }

  // The registration day is the order's calendar day in company time, not converted again.
  void companyDayStartsTheWarranty() {
    // The sign-in made by init() goes first, because the fixture brings its own with a company
    // time zone. cleanup() later resets an empty pointer, which does nothing.
    _env.reset();
    WarrantiesZoneFixture zone(QStringLiteral("Asia/Singapore"));
    // The new session needs its store chosen again, since the request paths contain the 5.
    zone.env.auth().setSelectedStore(Store::fromJson(Json{{"id", 5}, {"name", "Main Branch"}}), false);
    Json order = cwoOrder();
    // Singapore is 8 hours ahead of UTC, so 20:00 on January 31 is 04:00 on February 1 there. The
    // UTC day would give a start one day too early.
    order["created_at"] = "2026-01-31T20:00:00Z";
    _server->on("GET", kCwoOrder).reply(200, cwoOrderReply(order));
    _server->on("POST", kCwoBulk).reply(200, Json{{"message", "Registered"}});
    Ctrl ctrl(QStringLiteral("15"));
    ctrl.bind(_context.get());
    QVERIFY(awaitTask(ctrl.loadOrder()).finished);
    QVERIFY(*awaitTask(ctrl.submit()).value);
    const Json first = cwoBulkBody(*_server).at("registrations").at(0);
    QCOMPARE(first.at("purchase_date"), Json("2026-02-01"));
    QCOMPARE(first.at("starts_at"), Json("2026-02-01"));
    QCOMPARE(first.at("expires_at"), Json("2027-02-01"));
  }

  // Each load fails on its own with its text, and "Retry" (a new load) clears it.
  void loadErrorsAndRetry_data() {
    QTest::addColumn<int>("orderStatus");
    QTest::addColumn<bool>("orderInReply");
    QTest::addColumn<int>("policyStatus");
    QTest::addColumn<QString>("orderError");
    QTest::addColumn<QString>("policyError");
    // With a status of 500 the reply is just the "Down" message, so the second column has no
    // effect in this row.
    QTest::newRow("order failed") << 500 << true << 200 << Ctrl::kOrderFailed << QString();
    QTest::newRow("no order") << 200 << false << 200 << Ctrl::kOrderNotFound << QString();
    QTest::newRow("policies failed") << 200 << true << 500 << QString() << Ctrl::kPoliciesFailed;
  }
  void loadErrorsAndRetry() {
    QFETCH(int, orderStatus);
    QFETCH(bool, orderInReply);
    QFETCH(int, policyStatus);
    QFETCH(QString, orderError);
    QFETCH(QString, policyError);
    const Json orderReply = orderInReply ? cwoOrderReply(cwoOrder()) : Json{{"data", Json::object()}};
    _server->on("GET", kCwoOrder).reply(orderStatus, orderStatus == 200 ? orderReply : Json{{"message", "Down"}});
    _server->on("POST", kCwoPolicies)
        .reply(policyStatus, policyStatus == 200 ? cwoPage(cwoPolicies()) : Json{{"message", "Down"}});
    Ctrl ctrl(QStringLiteral("15"));
    ctrl.bind(_context.get());
    QVERIFY(awaitTask(ctrl.loadOrder()).finished);
    QVERIFY(!ctrl.isLoadingOrder());
    // An absent error reads as an empty string here, which is how the tables write "no error".
    QCOMPARE(ctrl.orderError().value_or(QString()), orderError);
    QCOMPARE(ctrl.policiesError().value_or(QString()), policyError);
    // The policies are asked for only once an order has arrived: 1 request if it did, 0 if the
    // order failed or was not in the reply.
    QCOMPARE(cwoCount(*_server, kCwoPolicies), orderError.isEmpty() ? 1 : 0);

    _server->on("GET", kCwoOrder).reply(200, cwoOrderReply(cwoOrder()));
    _server->on("POST", kCwoPolicies).reply(200, cwoPage(cwoPolicies()));
    // When only the policies failed, the order is kept and loadPolicies() alone repairs the state.
    // After an order error the whole load has to run again.
    if (orderError.isEmpty())
      QVERIFY(awaitTask(ctrl.loadPolicies()).finished);
    else
      QVERIFY(awaitTask(ctrl.loadOrder()).finished);
    QVERIFY(!ctrl.orderError() && !ctrl.policiesError());
    // The defaults must reach the lines on either road, including a retry that loaded the policies
    // alone.
    QCOMPARE(cwoNames(ctrl.coverage(0)), (QStringList{"Gold", "Store"}));
  }

  // A missing id sends nothing (an empty path segment would address the order list) and reads as
  // no order, with "Retry".
  void emptyOrderIdSendsNothing() {
    // The braces matter: with QString() in their place, this line would declare a function and not
    // a controller.
    Ctrl ctrl(QString{});
    ctrl.bind(_context.get());
    QVERIFY(awaitTask(ctrl.loadOrder()).finished);
    QCOMPARE(_server->requests().size(), 0);
    QCOMPARE(ctrl.orderError(), std::optional<QString>(Ctrl::kOrderNotFound));
  }

  // Reloading the policies puts every line back on the defaults.
  void policyReloadResetsChoices() {
    Ctrl ctrl(QStringLiteral("15"));
    ctrl.bind(_context.get());
    QVERIFY(awaitTask(ctrl.loadOrder()).finished);
    // Store before Basic is the reverse of their order in the list, so the check below shows that
    // a choice keeps the order it was given.
    ctrl.setCoverage(0, {ctrl.policies().at(2), ctrl.policies().at(1)});
    // An emptied line is reset as well; an empty choice is not remembered as a wish for no
    // coverage.
    ctrl.setCoverage(1, {});
    QCOMPARE(cwoNames(ctrl.coverage(0)), (QStringList{"Store", "Basic"}));
    QVERIFY(awaitTask(ctrl.loadPolicies()).finished);
    QCOMPARE(cwoNames(ctrl.coverage(0)), (QStringList{"Gold", "Store"}));
    QCOMPARE(cwoNames(ctrl.coverage(1)), (QStringList{"Gold", "Store"}));
  }

  // Nothing chosen anywhere: the toast and no request.
  void emptySubmitSendsNothing() {
    Ctrl ctrl(QStringLiteral("15"));
    ctrl.bind(_context.get());
    QVERIFY(awaitTask(ctrl.loadOrder()).finished);
    ctrl.setCoverage(0, {});
    ctrl.setCoverage(1, {});
    // The load has already sent its two requests, so the check is that the number does not grow,
    // not that it is 0.
    const int before = int(_server->requests().size());
    const auto sent = awaitTask(ctrl.submit());
    QVERIFY(!*sent.value);
    QCOMPARE(int(_server->requests().size()), before);
    QVERIFY(cwoToasted(Ctrl::kNothingChosen));
    QVERIFY(!ctrl.isSubmitting());
  }

  // A refused bulk request: the server's toast, then the page's; every choice kept.
  void bulkFailureKeepsChoices() {
    // Two messages are expected for one failure: the server's reason and the page's own text.
    // Neither may replace the other.
    _server->on("POST", kCwoBulk).reply(422, Json{{"message", "Serial taken"}});
    Ctrl ctrl(QStringLiteral("15"));
    ctrl.bind(_context.get());
    QVERIFY(awaitTask(ctrl.loadOrder()).finished);
    // Changes one line and leaves the other on the defaults, so the checks at the end cover a
    // choice made by hand and one filled in by the load.
    ctrl.setCoverage(1, {ctrl.policies().at(1)});
    const auto sent = awaitTask(ctrl.submit());
    QVERIFY(!*sent.value);
    QVERIFY(cwoToasted(QStringLiteral("Serial taken")));
    QVERIFY(cwoToasted(Ctrl::kRegisterFailed));
    QVERIFY(!ctrl.isSubmitting());
    QCOMPARE(cwoNames(ctrl.coverage(0)), (QStringList{"Gold", "Store"}));
    QCOMPARE(cwoNames(ctrl.coverage(1)), (QStringList{"Basic"}));
  }

  // A slow first policy answer arriving after a newer one does not replace it.
  void onlyNewestPolicyAnswerKept() {
    Ctrl ctrl(QStringLiteral("15"));
    ctrl.bind(_context.get());
    QVERIFY(awaitTask(ctrl.loadOrder()).finished);
    _server->on("POST", kCwoPolicies).reply(200, cwoPage(Json::array({Json{{"id", 9}, {"name", "Old"}}})))
        .delay(std::chrono::milliseconds(300));
    // A QCoro task starts running when it is called, so the request goes out now although nothing
    // waits for it yet.
    auto slow = ctrl.loadPolicies();
    // Lets the slow request reach the server and be matched with the delayed answer. If the route
    // changed before that, both loads would get the new list and the test would prove nothing.
    QTest::qWait(50);
    _server->on("POST", kCwoPolicies).reply(200, cwoPage(cwoPolicies()));
    QVERIFY(awaitTask(ctrl.loadPolicies()).finished);
    // The task is awaited to its end so that the old answer has really come in, about 250 ms after
    // the newer load began. Checked earlier, the list would look right even if the late answer
    // replaced it. A task can only be moved, hence std::move.
    QVERIFY(awaitTask(std::move(slow)).finished);
    QCOMPARE(cwoNames(ctrl.policies()), (QStringList{"Gold", "Basic", "Store"}));
    // The dropped answer must not leave the loading state switched on either.
    QVERIFY(!ctrl.isLoadingPolicies());
  }

 private:
  std::unique_ptr<FakeRestServer> _server;
  std::unique_ptr<AuthTestEnv> _env;
  std::unique_ptr<QObject> _context;
};

TAVORO_TEST_MAIN(TstCreateWarrantyFromOrder)
#include "tst_create_warranty_from_order.moc"
