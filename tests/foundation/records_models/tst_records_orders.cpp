// Orders, order lines, payments and customers as the server sends them.
#include <QtTest>

#include "records_test_util.h"
#include "shared/helpers/product_naming_helper.h"
#include "shared/helpers/stock_unit_helper.h"
#include "shared/models/customer_models.h"
#include "shared/models/order_models.h"
#include "test_registry.h"

using namespace tavoro;
using namespace records_test;

// Checks how orders, their lines, payments and customers decode from server JSON, what they write
// back, and which bad values make decoding throw. Each slot parses literal JSON with the
// records_test helpers and compares the decoded fields, which are mostly optionals, so absent and
// zero stay distinct. A slot ending in _data supplies rows to the slot of the same name, and Qt
// Test calls init() before each row. The state shared between tests is the brand switch that
// init() sets.
class TestRecordsOrders : public QObject {
  Q_OBJECT

private slots:
  // The switch is global and lineFullNameUnitAndWrittenKeys leaves it off, so without this reset
  // later name checks would depend on the order in which tests run.
  void init() { setShowBrandInItemName(true); }

  // Amounts arrive both as JSON numbers and as text, mixed within one order, and both must give
  // the same doubles.
  void orderDecodesAmountsWordsAndNested() {
    const Order o = Order::fromJson(parse(R"({
      "id": 41, "reference": "SO-41", "customer_id": "c9", "cashier_id": "u1", "store_id": "s-2",
      "amount": "140", "discount": 0, "tax": "10.5", "total": "150.50", "payment_received": 200,
      "change_amount": "49.50", "payment_method": "cash", "status": "completed",
      "discount_type": "Percentage", "discount_rate": "5", "discount_code": "HELLO",
      "created_at": "2024-05-01 08:00:00",
      "customer": {"id": "c9", "name": "Ana", "is_deleted": false},
      "cashier": {"id": "u1", "first_name": "Ben"},
      "items": [{"id": 1, "name": "Latte", "quantity": "2", "price": "70"}]})"));
    // An id keeps the form it came in: 41 is an integer that can be shown as text, while "s-2"
    // stays text.
    QCOMPARE(o.id.toText(), QStringLiteral("41"));
    QVERIFY(o.storeId.isText());
    QCOMPARE(*o.total, 150.5);
    QCOMPARE(*o.amount, 140.0);
    // A sent 0 is a present value, unlike sub_total and shipping_fee below, which are not in the
    // JSON and must stay empty.
    QCOMPARE(*o.discount, 0.0);
    QCOMPARE(*o.changeAmount, 49.5);
    QVERIFY(!o.subTotal && !o.shippingFee);
    QCOMPARE(*o.discountRate, 5.0);
    // Neither flag is sent at the order's own level, because the is_deleted above belongs to the
    // customer. Missing flags count as not set.
    QVERIFY(!o.isDeleted && !o.isPreOrder);
    // API timestamp: no zone means UTC.
    QCOMPARE(o.createdAt->toUTC(), QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC));
    QCOMPARE(*o.customer->name, QStringLiteral("Ana"));
    QCOMPARE(*o.cashier->firstName, QStringLiteral("Ben"));
    // QCOMPARE returns from the slot when it fails, so front() is not reached on an empty list.
    QCOMPARE(o.items->size(), size_t(1));
    QCOMPARE(*o.items->front().quantity, qint64(2));

    // No key is mandatory: an empty object decodes without throwing and leaves its optionals
    // empty.
    const Order bare = Order::fromJson(parse("{}"));
    QVERIFY(!bare.items && !bare.customer && !bare.total);
  }

  // Each row holds one wrong value, either in the order itself or deep inside a nested record. The
  // whole order must fail, not just the part that holds the fault.
  void orderFailsOnWrongTypes_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("unparsable total") << R"({"total":"N/A"})";
    // Empty text is not the same as an absent key: it is an amount that does not read, so it
    // throws.
    QTest::newRow("empty amount") << R"({"amount":""})";
    // Order flags take JSON booleans only. This is stricter than a line's is_completed, which also
    // accepts 1, "1" and "true".
    QTest::newRow("is_deleted as text") << R"({"is_deleted":"true"})";
    QTest::newRow("is_pre_order as number") << R"({"is_pre_order":1})";
    // An integer is refused here although id and store_id accept one, so the id fields do not
    // share a single rule.
    QTest::newRow("integer customer_id") << R"({"customer_id":12})";
    QTest::newRow("status as number") << R"({"status":3})";
    QTest::newRow("customer as id") << R"({"customer":5})";
    QTest::newRow("items as object") << R"({"items":{"id":1}})";
    // One bad element fails the list. It is not skipped, which would silently drop a line from the
    // order.
    QTest::newRow("items with a number") << R"({"items":[{"id":1},2]})";
    QTest::newRow("line price bad") << R"({"items":[{"price":"x"}]})";
    QTest::newRow("line date bad") << R"({"items":[{"created_at":"yesterday"}]})";
    // This fault sits three levels down, in the record from which a line takes its product name.
    QTest::newRow("nested product not object") << R"({"items":[{"item_variant":{"product":"Latte"}}]})";
    QTest::newRow("nested brand not object") << R"({"items":[{"item_product":{"brand":"Cafe"}}]})";
    QTest::newRow("customer flag bad") << R"({"customer":{"is_deleted":"no"}})";
    QTest::newRow("record not an object") << R"([1,2])";
  }
  void orderFailsOnWrongTypes() {
    QFETCH(QString, json);
    // Parsing happens outside the lambda, so a syntax slip in a row cannot pass for the type error
    // that decoding is expected to throw.
    const Json value = Json::parse(json.toStdString());
    QVERIFY(failsWithTypeError([&] { Order::fromJson(value); }));
  }

  void orderWritesListedKeysAndRoundTrips() {
    const Order o = Order::fromJson(parse(R"({
      "id": 41, "reference": "SO-41", "store_id": 3, "total": "150.50", "discount_code": "HELLO",
      "is_pre_order": true, "payment_status": "paid", "created_at": "2024-05-01T08:00:00+08:00",
      "customer": {"id": 1}, "cashier": {"id": 2}, "items": []})"));
    const Json written = o.toJson();
    // The list is compared in order and in full, so a key added to, removed from or moved in
    // toJson() needs the same change here. Fields without a value still get their key.
    QCOMPARE(keysOf(written),
             QStringList({"id", "reference", "customer_id", "cashier_id", "store_id", "amount", "discount",
                          "tax", "shipping_fee", "sub_total", "total", "payment_received", "change_amount",
                          "transaction_type", "payment_method", "payment_reference", "status", "currency",
                          "notes", "is_deleted", "discount_source", "discount_type", "discount_rate",
                          "is_pre_order", "payment_status", "created_at", "updated_at"}));
    // An absent value is written as null, so fromJson() has to read null as absent for the round
    // trip below to work.
    QVERIFY(written["customer_id"].is_null());
    const Order back = Order::fromJson(written);
    QCOMPARE(*back.total, 150.5);
    QCOMPARE(back.id, o.id);
    QVERIFY(back.isPreOrder);
    QCOMPARE(*back.paymentStatus, QStringLiteral("paid"));
    // QDateTime equality compares instants, so 08:00+08:00 matches 00:00 UTC whatever zone the
    // written text uses.
    QCOMPARE(*back.createdAt, *o.createdAt);
    // The source had a discount code, a customer, a cashier and an empty item list, but toJson()
    // writes none of them, so they are gone after a round trip.
    QVERIFY(!back.discountCode && !back.customer && !back.cashier && !back.items);

    Customer chosen;
    chosen.name = QStringLiteral("Walk-in");
    // copyWith() swaps in the customer and carries the other fields over, which the total checked
    // below stands for.
    const Order copy = back.copyWith(chosen);
    QCOMPARE(*copy.customer->name, QStringLiteral("Walk-in"));
    QCOMPARE(*copy.total, 150.5);
  }

  void linePriceQuantityAndFlags() {
    // unit_price is a fallback for a missing price, not for a zero one: a free line with price 0
    // and unit_price 25 must stay at 0.
    QCOMPARE(*OrderItem::fromJson(parse(R"({"price":0,"unit_price":25})")).price, 0.0);
    QCOMPARE(*OrderItem::fromJson(parse(R"({"unit_price":"25"})")).price, 25.0);
    QVERIFY(!OrderItem::fromJson(parse("{}")).price);
    // Fractions are cut off, not rounded: 3.7 gives 3 and "2.9" gives 2.
    QCOMPARE(*OrderItem::fromJson(parse(R"({"quantity":3.7})")).quantity, qint64(3));
    QCOMPARE(*OrderItem::fromJson(parse(R"({"quantity":"2.9"})")).quantity, qint64(2));
    // 1e300 is a valid double but far above the qint64 limit of about 9.2e18. The conversion would
    // be undefined, so the range has to be checked first and the value refused.
    QVERIFY(failsWithTypeError([] { OrderItem::fromJson(parse(R"({"quantity":"1e300"})")); }));

    const char* completedTrue[] = {R"({"is_completed":true})", R"({"is_completed":1})", R"({"is_completed":"1"})",
                                   R"({"is_completed":"true"})"};
    // The literal is passed as the message, so a failure inside the loop shows which form broke.
    for (const char* json : completedTrue) QVERIFY2(OrderItem::fromJson(parse(json)).isCompleted, json);
    // Any other form tested here reads as false without throwing, even an array. Text is matched
    // by case, so "TRUE" does not count.
    const char* completedFalse[] = {R"({"is_completed":"yes"})", R"({"is_completed":"TRUE"})",
                                    R"({"is_completed":0})", "{}", R"({"is_completed":[1]})"};
    for (const char* json : completedFalse) QVERIFY2(!OrderItem::fromJson(parse(json)).isCompleted, json);

    // With no flat serial keys, the nested object supplies both the id and the printed number.
    const OrderItem serial = OrderItem::fromJson(parse(R"({"serial_number_ref":{"id":77,"serial_number":"SN-1"}})"));
    QCOMPARE(serial.serialNumberId.toText(), QStringLiteral("77"));
    QCOMPARE(*serial.serialNumber, QStringLiteral("SN-1"));
  }

  // The first three result columns are stored fields, where "" also stands for an absent value.
  // The last two are worked out from those fields and the line name when asked for.
  void lineNameResolution_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("displayVariant");  // "<none>" for none
    QTest::newRow("nested variant") << R"({"item_variant":{"name":"Large","product":{"name":"Latte","brand":{"name":"Cafe"}}}})"
                                    << "Latte" << "Large" << "Cafe" << "Latte" << "Large";
    // With no variant sent, a line name that differs from the product name is taken as the
    // variant, and it is displayed unshortened.
    QTest::newRow("name differs from product") << R"({"product_name":"Latte","name":"Latte · Large"})"
                                               << "Latte" << "Latte · Large" << "" << "Latte" << "Latte · Large";
    // A variant equal to the title says nothing new, so the display falls back to the line name
    // and drops the leading "Latte · ", leaving "Large". The stored variant stays "Latte".
    QTest::newRow("variant equals title, prefix stripped")
        << R"({"product_name":"Latte","variant":"Latte","name":"Latte · Large"})"
        << "Latte" << "Latte" << "" << "Latte" << "Large";
    QTest::newRow("name equals product") << R"({"product_name":"Latte","name":"Latte"})"
                                         << "Latte" << "" << "" << "Latte" << "<none>";
    // Blank text counts as missing everywhere, and a line with no usable name shows a dash.
    QTest::newRow("only spaces") << R"({"product_name":"  ","name":"   ","variant":" "})"
                                 << "" << "" << "" << "—" << "<none>";
    QTest::newRow("flat keys win, trimmed") << R"({"product_name":" Soap ","brand":" Acme ","item_product":{"name":"X","brand":{"name":"Y"}}})"
                                            << "Soap" << "" << "Acme" << "Soap" << "<none>";
    QTest::newRow("item_product") << R"({"item_product":{"name":"Tea","brand":{"name":"Leaf"}},"name":"Tea"})"
                                  << "Tea" << "" << "Leaf" << "Tea" << "<none>";
    // Unlike the strict order fields, a wrong type under these keys does not throw: it is passed
    // over and the nested names are used.
    QTest::newRow("object under a flat key is no name")
        << R"({"product_name":{"id":1},"variant":{"id":2},"item_variant":{"name":"Large","product":{"name":"Latte"}}})"
        << "Latte" << "Large" << "" << "Latte" << "Large";
    // Without a product name there is nothing to compare the line name with, so it becomes the
    // title and not a variant.
    QTest::newRow("no product name keeps line name") << R"({"name":"Custom cake"})"
                                                     << "" << "" << "" << "Custom cake" << "<none>";
  }
  void lineNameResolution() {
    QFETCH(QString, json);
    QFETCH(QString, productName);
    QFETCH(QString, variant);
    QFETCH(QString, brand);
    QFETCH(QString, displayName);
    QFETCH(QString, displayVariant);
    const OrderItem item = OrderItem::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(item.productName.value_or(QString()), productName);
    QCOMPARE(item.variant.value_or(QString()), variant);
    QCOMPARE(item.brand.value_or(QString()), brand);
    QCOMPARE(item.displayName(), displayName);
    // The marker text keeps an empty optional apart from a variant that is present but blank.
    QCOMPARE(item.displayVariant().value_or(QStringLiteral("<none>")), displayVariant);
  }

  void lineFullNameUnitAndWrittenKeys() {
    const OrderItem item = OrderItem::fromJson(parse(R"({
      "id": 1, "order_id": 41, "name": "Latte · Large", "product_name": "Latte", "brand": "Cafe",
      "unit": {"name": "Pieces"}, "price": "70", "quantity": 2, "total": "140", "is_returned": true,
      "is_completed": 1, "created_at": "2024-05-01T08:00:00"})"));
    // Only the label is shortened; the stored unit name stays "Pieces", as the round trip below
    // shows.
    QCOMPARE(item.unitLabel(), QStringLiteral("pcs"));
    QCOMPARE(item.fullDisplayName(), QStringLiteral("Cafe Latte (Latte · Large)"));
    // The switch is read when the name is built, not when the line is decoded, so the same object
    // now gives a name without its brand.
    setShowBrandInItemName(false);
    QCOMPARE(item.fullDisplayName(), QStringLiteral("Latte (Latte · Large)"));

    const Json written = item.toJson();
    // The nested unit is flattened to unit_name, and the returned and completed flags have no key
    // here, so both read as false once the line is decoded again.
    QCOMPARE(keysOf(written),
             QStringList({"id", "order_id", "product_id", "variant_id", "stock_id", "serial_number_id", "sku",
                          "name", "description", "variant", "product_name", "brand", "unit_name",
                          "serial_number", "price", "quantity", "total", "is_deleted", "created_at",
                          "updated_at"}));
    const OrderItem back = OrderItem::fromJson(written);
    QCOMPARE(*back.unitName, QStringLiteral("Pieces"));
    // The variant was derived from the line name at first. It now comes back from its own written
    // key with the same value.
    QCOMPARE(*back.variant, *item.variant);
    QCOMPARE(*back.createdAt, *item.createdAt);
    QCOMPARE(*back.quantity, qint64(2));
    QVERIFY(!back.isReturned && !back.isCompleted);
  }

  void paymentTimeAndPayer() {
    // With no paid_at, the creation time stands in for it, and spaces around the timestamp are
    // ignored.
    const OrderPayment fromCreated = OrderPayment::fromJson(parse(R"({"amount":"50.5","created_at":" 2024-05-01T08:00:00Z "})"));
    QCOMPARE(fromCreated.amount, 50.5);
    QCOMPARE(fromCreated.paidAt->toUTC(), QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC));
    // Equal instants do not prove the zone, so this checks separately that the time was converted
    // to local time.
    QCOMPARE(fromCreated.paidAt->timeSpec(), Qt::LocalTime);
    // A paid_at that is present but unreadable leaves the time empty. It neither falls back to
    // created_at nor throws, unlike a bad date on an order line.
    const OrderPayment badPaidAt = OrderPayment::fromJson(parse(R"({"paid_at":"soon","created_at":"2024-05-01"})"));
    QVERIFY(!badPaidAt.paidAt);
    // The payer is joined from the name parts that exist, so a last name alone gets no leading
    // space.
    QCOMPARE(*OrderPayment::fromJson(parse(R"({"created_by":{"last_name":"Reyes"}})")).createdBy, QStringLiteral("Reyes"));
    QCOMPARE(*OrderPayment::fromJson(parse(R"({"created_by":{"first_name":"Ana","last_name":"Cruz"}})")).createdBy,
             QStringLiteral("Ana Cruz"));
    QVERIFY(!OrderPayment::fromJson(parse(R"({"created_by":"admin"})")).createdBy);
    QVERIFY(!OrderPayment::fromJson(parse(R"({"created_by":{}})")).createdBy);
    // Payments are lenient here: a blank method becomes absent, a number under notes becomes its
    // text, and a missing amount is 0.
    const OrderPayment junk = OrderPayment::fromJson(parse(R"({"payment_method":"  ","notes":5})"));
    QCOMPARE(junk.amount, 0.0);
    QVERIFY(!junk.paymentMethod);
    QCOMPARE(*junk.notes, QStringLiteral("5"));
    // A payment's amount that is there but does not read fails the payment, never reads as 0.
    for (const char* amount : {R"({"amount":"abc"})", R"({"amount":"NaN"})", R"({"amount":"1e309"})"})
      QVERIFY_THROWS_EXCEPTION(JsonTypeError, OrderPayment::fromJson(parse(amount)));
  }

  void customerFlagsCountsAndProfile() {
    // Membership has three states: null stays empty, the accepted true forms give true, and
    // anything else tried here, such as "yes", gives false.
    QCOMPARE(Customer::fromJson(parse(R"({"is_member":"1"})")).isMember, std::optional<bool>(true));
    QCOMPARE(Customer::fromJson(parse(R"({"is_member":true})")).isMember, std::optional<bool>(true));
    QCOMPARE(Customer::fromJson(parse(R"({"is_member":false})")).isMember, std::optional<bool>(false));
    QCOMPARE(Customer::fromJson(parse(R"({"is_member":"yes"})")).isMember, std::optional<bool>(false));
    QVERIFY(!Customer::fromJson(parse(R"({"is_member":null})")).isMember);
    QCOMPARE(*Customer::fromJson(parse(R"({"total_orders":"12"})")).totalOrders, qint64(12));
    // A count must be an integer or integer text. 12.0 is a JSON float, so it is left empty
    // without throwing.
    QVERIFY(!Customer::fromJson(parse(R"({"total_orders":12.0})")).totalOrders);
    QCOMPARE(*Customer::fromJson(parse(R"({"total_spent":"1200.5"})")).totalSpent, 1200.5);

    // A profile of the wrong type is dropped quietly, whereas a company of the wrong type, checked
    // below, fails the customer.
    QVERIFY(!Customer::fromJson(parse(R"({"orvel":"ana"})")).orvel);
    // The blank province is left out of the location, so no comma trails after "Cebu".
    const Customer c = Customer::fromJson(parse(R"({"orvel":{"username":"ana","city":"Cebu","province":" "}})"));
    QCOMPARE(*c.orvel->handle(), QStringLiteral("@ana"));
    QCOMPARE(*c.orvel->location(), QStringLiteral("Cebu"));
    // A non-object gives no profile at all, while an empty object gives a profile that has no
    // handle.
    QVERIFY(!CustomerOrvelProfile::fromJson(parse("[]")));
    QVERIFY(!CustomerOrvelProfile::fromJson(parse("{}"))->handle());
    // Equal city and province are both kept; the parts are joined without removing repeats.
    QCOMPARE(*CustomerOrvelProfile::fromJson(parse(R"({"city":"Cebu","province":"Cebu"})"))->location(),
             QStringLiteral("Cebu, Cebu"));

    QVERIFY(failsWithTypeError([] { Customer::fromJson(parse(R"({"name":5})")); }));
    QVERIFY(failsWithTypeError([] { Customer::fromJson(parse(R"({"company":"x"})")); }));
    // Month 13 and day 40 match the date pattern but name no real day, so the date must fail.
    QVERIFY(failsWithTypeError([] { Customer::fromJson(parse(R"({"created_at":"2024-13-40"})")); }));
  }

  void hostileValuesNeverEscapeTheTypeError() {
    // The sample fills the nested records the decoders descend into. When a model gains a nested
    // record, add it here so that its values are altered too.
    const Json order = parse(R"({"id":1,"reference":"SO","total":"5","is_deleted":false,"created_at":"2024-05-01",
      "customer":{"id":1,"name":"Ana","orvel":{"username":"ana"},"company":{"id":1,"company_settings":{}},
                  "user":{"id":2,"role":{"id":1},"store":{"id":3}}},
      "items":[{"id":1,"name":"Latte","price":"5","quantity":"1","unit":{"name":"Cup"},"serial_number_ref":{"id":2},
                "item_product":{"name":"Latte","brand":{"name":"Cafe"}},
                "item_variant":{"name":"L","product":{"name":"Latte","brand":{"name":"Cafe"}}}}]})");
    // The walk itself reports a decoder that throws anything but the type error.
    QVERIFY(!firstEscapingMutation(parse(R"({"a":{"b":1}})"), [](const Json& j) { j.at("a").at("b").get<int>(); }).isEmpty());
    // Empty text means no altered copy made the decoder throw anything but the type error.
    // Otherwise the comparison prints the returned text.
    QCOMPARE(firstEscapingMutation(order, [](const Json& j) { Order::fromJson(j); }), QString());
    const Json payment = parse(R"({"id":1,"amount":"5","paid_at":"2024-05-01","created_by":{"first_name":"A"}})");
    QCOMPARE(firstEscapingMutation(payment, [](const Json& j) { OrderPayment::fromJson(j); }), QString());
  }

  void customerWritesListedKeys() {
    const Customer c = Customer::fromJson(parse(R"({"id":9,"name":"Ana","total_orders":3,"total_spent":99.5,
      "is_member":"1","active_subscriptions":2,"is_deleted":false,"user_id":"u","created_at":"2024-01-02T03:04:05"})"));
    const Json written = c.toJson();
    // is_member and active_subscriptions were sent but are not in this list, so both are empty
    // after the round trip, while the order count and amount spent survive.
    QCOMPARE(keysOf(written), QStringList({"id", "code", "name", "email", "phone", "address", "note", "total_orders",
                                           "total_spent", "is_deleted", "user_id", "company_id", "created_at",
                                           "updated_at"}));
    const Customer back = Customer::fromJson(written);
    QCOMPARE(*back.totalOrders, qint64(3));
    QCOMPARE(*back.totalSpent, 99.5);
    QCOMPARE(*back.createdAt, *c.createdAt);
    QCOMPARE(back.userId, c.userId);
    QVERIFY(!back.isMember && !back.activeSubscriptions);
  }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it, as
// below, or its meta-object would be missing.
TAVORO_TEST_GUILESS_MAIN(TestRecordsOrders)
#include "tst_records_orders.moc"
